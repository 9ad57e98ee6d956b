/*
 * Checks how JSON templates become object trees, and how live trees are cloned. Loading checks the
 * structure, instantiating converts the values, and components wake only after fields and
 * references are set. Most tests write small templates into a temporary resource folder; the
 * sample test reads the built resources instead. A small registered component records what it saw
 * on waking, and failures are judged by the engine log and by the absence of leftover root
 * objects. The last test covers name and type conflicts in the component registry.
 */
#include <gtest/gtest.h>

#include "build/build_settings.h"
#include "platform/animation/bone_follower.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/resources/paths.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using engine::Object;
using engine::Templates;

namespace {

// Notes what its fields held when it woke, to show that fields and
// references are in place before any component wakes.
struct Probe : engine::Component {
  int number = 0;
  engine::Ref<Object> other;
  std::vector<engine::Ref<engine::Image>> images;
  // Points out of the cloned tree in the cloning test, where such a reference must be kept and not
  // rewired.
  engine::Ref<Object> outside;
  JSON_FIELDS_BEGIN(Probe)
  JSON_FIELD(number)
  JSON_FIELD(other)
  JSON_FIELD(images)
  JSON_FIELD(outside)
  JSON_FIELDS_END

  int numberAtAwake = -1;
  std::string otherAtAwake;
  // Counts the calls, since waking twice would be as wrong as not waking at all.
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    numberAtAwake = number;
    otherAtAwake = other ? other->name() : "(none)";
  }
};
// Registration lets templates name the type and lets live objects that carry it be copied.
ENGINE_REGISTER_COMPONENT(Probe);

// Not registered: cannot be copied.
struct Unlisted : engine::Component {};

class TemplateTest : public testing_support::EngineTest {
 protected:
  // The atlas is filled in memory, so sprite names resolve without any picture files.
  void SetUp() override {
    auto atlas = std::make_shared<engine::MemorySpriteAtlas>();
    for (const char* name : {"panel", "btn_close", "row_bg", "icon_coin"}) {
      auto s = std::make_shared<engine::Sprite>();
      s->name = name;
      s->rect = {0, 0, 64, 64};
      atlas->Add(s);
    }
    engine::SpriteAtlases::Register("common", atlas);
  }
  // The build's resource folder, made from content/ by the content pipeline.
  void UseContentFolder() {
    engine::Paths::SetResourcesPath(std::filesystem::path(build_settings::kBinaryDir) / "resources");
  }
  // Templates then come from files the test writes itself, such as "T/Probe.json" for the path
  // "T/Probe".
  void UseTempFolder() { engine::Paths::SetResourcesPath(dir_.path()); }

  testing_support::TempDir dir_;
};

// Fetches a component by object path, where an empty path means the root itself. A missing object
// or component fails the test with the path in the message and gives null.
template <class T>
T* Get(Object* root, const std::string& path) {
  Object* o = path.empty() ? root : root->Find(path);
  EXPECT_NE(o, nullptr) << path;
  T* t = o ? o->GetComponent<T>() : nullptr;
  EXPECT_NE(t, nullptr) << path;
  return t;
}

TEST_F(TemplateTest, SampleInstantiatesToTheExpectedTree) {
  UseContentFolder();
  Object* parent = engine::NewObject("PopupCanvas");
  parent->AddComponent<engine::Canvas>();
  Object* popup = Templates::Instantiate("Prefabs/Samples/SampleTemplate", parent);
  // The message shows the first logged error, which usually tells why the template failed. It
  // tests for an empty list because front() needs at least one element.
  ASSERT_NE(popup, nullptr) << (log().Errors().empty() ? "" : log().Errors().front());
  // The streamed text is evaluated only when the check fails, and then the list has a first
  // element.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
  EXPECT_EQ(popup->parent(), parent);
  EXPECT_EQ(popup->name(), "SampleTemplate");

  auto* canvas = Get<engine::Canvas>(popup, "");
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingLayerName, "UILayer");
  EXPECT_EQ(canvas->sortingOrder, 3);

  // References to objects and components, by id and by path into a subtree.
  auto* backdropButton = Get<engine::Button>(popup, "Backdrop");
  // Compares addresses, so the reference must lead to the very Image on this object and not to an
  // equal one.
  EXPECT_EQ(backdropButton->targetGraphic.get(), Get<engine::Image>(popup, "Backdrop"));
  auto* scroll = Get<engine::ScrollRect>(popup, "Root/List");
  EXPECT_EQ(scroll->content.get(), popup->Find("Root/List/Viewport/Content"));
  EXPECT_EQ(scroll->viewport.get(), popup->Find("Root/List/Viewport"));
  EXPECT_FALSE(scroll->horizontal);

  // Sprites by atlas and name; enumerations by name; colours; materials.
  EXPECT_EQ(Get<engine::Image>(popup, "Root")->sprite->name, "panel");
  EXPECT_EQ(Get<engine::Image>(popup, "Root")->type, engine::ImageType::Sliced);
  auto* title = Get<engine::Text>(popup, "Root/Title");
  EXPECT_EQ(title->text, "notice");
  EXPECT_EQ(title->alignment, engine::TextAnchor::MiddleCenter);
  // The alpha is the byte value 230 scaled to the range 0 to 1, about 0.902.
  EXPECT_EQ(Get<engine::Image>(popup, "Backdrop")->color, (engine::Color{0, 0, 0, 230 / 255.0f}));
  auto* timer = Get<engine::Image>(popup, "Root/Timer");
  EXPECT_EQ(timer->fillMethod, engine::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(timer->fillAmount, 0.25f);
  ASSERT_TRUE(timer->material);
  EXPECT_FLOAT_EQ(timer->material->GetFloat("_Softness"), 0.5f);
  EXPECT_EQ(timer->material->GetVector("_Tint"), (engine::Vector4{1, 0.5f, 0, 1}));

  // Rects as written.
  auto* close = popup->Find("Root/BtnClose")->rectTransform();
  // Both anchors lie on the parent's top right corner, so the negative position moves the button
  // inwards from there.
  EXPECT_EQ(close->anchorMin(), (engine::Vector2{1, 1}));
  EXPECT_EQ(close->anchoredPosition(), (engine::Vector2{-10, -10}));
  EXPECT_EQ(close->sizeDelta(), (engine::Vector2{80, 80}));

  // The nested template, renamed, inactive, its rect overridden, its own
  // references wired inside it.
  Object* row = popup->Find("Root/List/RowTemplate");
  // Find has to reach inactive objects too, as this row is switched off and serves as a pattern
  // for the list.
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->activeSelf());
  EXPECT_EQ(row->rectTransform()->sizeDelta().y, 120);
  // The nested template's references lead to its own parts, although it has been placed inside
  // another tree.
  EXPECT_EQ(Get<engine::Button>(row, "")->targetGraphic.get(), Get<engine::Image>(row, ""));
  EXPECT_EQ(Get<engine::Image>(row, "Icon")->sprite->name, "icon_coin");
  auto* list = Get<engine::RecyclingList>(popup, "Root/List");
  ASSERT_EQ(list->itemTemplates.size(), 1u);
  EXPECT_EQ(list->itemTemplates[0].get(), row);

  // Components woke after everything was wired; a disabled one stays off.
  auto* follower = Get<engine::BoneFollower>(popup, "Root/Character/HeldItem");
  EXPECT_EQ(follower->skeletonGraphic.get(), Get<engine::SkeletonGraphic>(popup, "Root/Character"));
  // Track 0 already has an animation although no frame has run since the instantiation.
  EXPECT_EQ(Get<engine::SkeletonGraphic>(popup, "Root/Character")->animationState().GetCurrent(0)->animation,
            "animation");
  EXPECT_FALSE(Get<engine::Image>(popup, "Root/Character/HeldItem")->enabled());
  Object* sparkle = popup->Find("Root/Sparkle");
  EXPECT_FALSE(sparkle->activeSelf());
  EXPECT_FLOAT_EQ(sparkle->transform()->localAngle(), 15);
  EXPECT_EQ(sparkle->transform()->localPosition(), (engine::Vector3{0, 420, -1}));
}

TEST_F(TemplateTest, FieldsAndReferencesAreSetBeforeAnyComponentWakes) {
  UseTempFolder();
  // The child named by "b" comes later in the text than the reference to it, so references can
  // only be resolved once the whole tree exists. The two image entries name the same Image, once
  // by its object's id and once by its own.
  dir_.Write("T/Probe.json", R"({"name": "A", "components": [
      {"type": "Probe", "fields": {"number": 7, "other": {"ref": "b"}, "images": [{"ref": "b"}, {"ref": "img"}]}}],
    "children": [{"name": "B", "id": "b", "components": [{"type": "Image", "id": "img"}]}]})");
  Object* a = Templates::Instantiate("T/Probe");
  ASSERT_NE(a, nullptr);
  auto* probe = a->GetComponent<Probe>();
  // One wake for one instantiation. By then number was 7 and the reference to B could already be
  // followed.
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->numberAtAwake, 7);
  EXPECT_EQ(probe->otherAtAwake, "B");
  ASSERT_EQ(probe->images.size(), 2u);
  EXPECT_EQ(probe->images[0].get(), probe->images[1].get()) << "an object id names its component of the field's type";
}

// A rect sits on its anchors even where the parent's pivot is off centre (a
// bar anchored at its bottom edge, its fill stretched inside it).
TEST_F(TemplateTest, ARectSitsOnItsAnchorsUnderAParentPivotedOffCentre) {
  UseTempFolder();
  // The bar is 800 by 50 with its pivot at the middle of the bottom edge, so it spans x -400 to
  // 400 and y 0 to 50. The fill stretches over it and is 10 smaller each way, 790 by 40 about the
  // centre (0, 25). That gives the corners (-395, 5) and (395, 45). Placed about the parent's
  // pivot instead, it would span y -20 to 20.
  dir_.Write("T/Bar.json", R"({"name": "Bar", "rect": {"pivot": [0.5, 0], "sizeDelta": [800, 50]},
    "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]}}]})");
  Object* bar = Templates::Instantiate("T/Bar");
  ASSERT_NE(bar, nullptr);
  engine::Vector3 corners[4];
  bar->Find("Fill")->rectTransform()->GetWorldCorners(corners);
  // Corner 0 is the bottom left and corner 2 the top right, which together fix the whole
  // rectangle.
  EXPECT_EQ(corners[0], (engine::Vector3{-395, 5, 0}));
  EXPECT_EQ(corners[2], (engine::Vector3{395, 45, 0}));
}

TEST_F(TemplateTest, MalformedTemplatesFailWithOneLogLine) {
  UseTempFolder();
  // Each case holds a title for the trace, the template's text and a part of the error it must
  // cause.
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // The errors name the place as a path from the root, such as R.components[0] or R/C. A child
  // without a name appears as GameObject. The case that nests itself relies on every text being
  // written to T/Bad.
  const Case cases[] = {
      {"unknown component", R"({"name": "R", "components": [{"type": "Nope"}]})",
       "unknown component type 'Nope' at R.components[0]"},
      {"unknown field", R"({"name": "R", "components": [{"type": "Text", "fields": {"txt": "a"}}]})",
       "unknown field 'R.components[0].Text.txt'"},
      {"unknown field of a nested record",
       R"({"name": "R", "components": [{"type": "Image", "fields": {"material": {"shadr": "UI/Default"}}}]})",
       "unknown field 'R.components[0].Image.material.shadr'"},
      {"unknown object key", R"js({"name": "R", "script": "run()"})js", "unknown key 'script' at R"},
      {"repeated id", R"({"name": "R", "id": "x", "children": [{"name": "C", "id": "x"}]})",
       "the id 'x' at R/C is used twice"},
      {"reference to an unknown id",
       R"({"name": "R", "components": [{"type": "Button", "fields": {"targetGraphic": {"ref": "nobody"}}}]})",
       "names the unknown id 'nobody'"},
      {"missing nested template", R"({"name": "R", "children": [{"template": "T/Missing"}]})",
       "the nested template 'T/Missing' at R/GameObject is missing or broken"},
      {"template that nests itself", R"({"name": "R", "children": [{"template": "T/Bad"}]})", "includes itself"},
      {"transform and rect at once", R"({"name": "R", "transform": {}, "rect": {}})",
       "has both a transform and a rect"},
      {"bad vector", R"({"name": "R", "rect": {"pivot": [0.5]}})", "Error converting value [0.5] to [x, y]"},
      {"not JSON", R"({"name": )", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the path T/Bad, so each one starts with a restarted engine and an empty log.
    // Otherwise the count of one error below would mix the cases.
    Restart();
    log().Clear();
    dir_.Write("T/Bad.json", c.text);
    EXPECT_EQ(Templates::Load("T/Bad"), nullptr);
    // The second attempt on the broken template also gives null but adds no log line of its own.
    EXPECT_EQ(Templates::Instantiate("T/Bad"), nullptr);
    auto errors = log().Errors();
    ASSERT_EQ(errors.size(), 1u) << "one line for the load; the instantiation then finds nothing to make";
    EXPECT_NE(errors[0].find("Template 'T/Bad' couldn't be loaded: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_TRUE(eng().AllRootObjects().empty()) << "nothing is left behind";
  }
}

TEST_F(TemplateTest, ValuesThatDoNotConvertFailTheInstantiationAndLeaveNothing) {
  UseTempFolder();
  // The field fontSize exists, so the structure passes on loading. Its value "big" is not
  // converted to a number until the template is instantiated, which is where the failure belongs.
  dir_.Write("T/Value.json", R"({"name": "R", "children": [{"name": "C", "components": [
      {"type": "Text", "fields": {"fontSize": "big"}}]}]})");
  ASSERT_NE(Templates::Load("T/Value"), nullptr) << "the structure is sound";
  EXPECT_EQ(Templates::Instantiate("T/Value"), nullptr);
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_NE(log().Errors()[0].find("Template 'T/Value' couldn't be instantiated: "), std::string::npos);
  // The path leads through the objects to the component and the field, so the bad value can be
  // found in a large template.
  EXPECT_NE(log().Errors()[0].find("R/C.Text.fontSize"), std::string::npos) << log().Errors()[0];
  // R and C may already have been made when the conversion fails, so they must be removed again.
  EXPECT_TRUE(eng().AllRootObjects().empty());

  // A missing path is nothing, without a log line.
  log().Clear();
  // A top-level path that does not exist is a quiet null, so a caller can simply ask. A missing
  // nested template, by contrast, is an error in the table above.
  EXPECT_EQ(Templates::Load("T/Nothing"), nullptr);
  EXPECT_TRUE(log().Errors().empty());
}

// A template read before its atlas has loaded shows the atlas's picture once
// it comes; a sprite its atlas lacks is logged, at once or when the atlas comes.
TEST_F(TemplateTest, SpritesOfAnAtlasNotLoadedYetTakeTheirPicturesWhenItComes) {
  UseTempFolder();
  // Both images name an atlas that is not registered yet. It will turn out to have "star" but not
  // "gone".
  dir_.Write("T/Sprite.json", R"({"name": "R", "children": [
      {"name": "Early", "components": [{"type": "Image", "fields": {"sprite": {"atlas": "late", "sprite": "star"}}}]},
      {"name": "Wrong", "components": [{"type": "Image", "fields": {"sprite": {"atlas": "late", "sprite": "gone"}}}]}]})");
  Object* r = Templates::Instantiate("T/Sprite");
  ASSERT_NE(r, nullptr);
  // A reference to the component's own pointer, so the checks after the atlas arrives see what the
  // Image holds then.
  const auto& early = r->Find("Early")->GetComponent<engine::Image>()->sprite;
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->texture, nullptr) << "no picture before the atlas comes";
  // The wrong name cannot be reported yet, because nothing is known about the atlas's contents.
  EXPECT_TRUE(log().Errors().empty());

  auto atlas = std::make_shared<engine::MemorySpriteAtlas>();
  auto star = std::make_shared<engine::Sprite>();
  star->name = "star";
  star->texture = std::make_shared<engine::Texture>();
  star->rect = {1, 2, 30, 40};
  atlas->Add(star);
  // Registering the atlas fills in the waiting sprites at once: the checks that follow run no
  // frame in between.
  engine::SpriteAtlases::Register("late", atlas);
  EXPECT_EQ(early->texture, star->texture);
  // The rectangle must come over with the texture, or the image would show the wrong part of the
  // picture.
  EXPECT_EQ(early->rect.width, 30);
  EXPECT_TRUE(log().Contains("Sprite 'gone' of atlas 'late' not found"));

  log().Clear();
  dir_.Write("T/Loaded.json", R"({"name": "L", "components": [
      {"type": "Image", "fields": {"sprite": {"atlas": "late", "sprite": "gone"}}}]})");
  Object* loaded = Templates::Instantiate("T/Loaded");
  ASSERT_NE(loaded, nullptr);
  // With the atlas present, a wrong name gives no sprite at all, unlike the empty one handed out
  // while the atlas is awaited. The instantiation itself still succeeds.
  EXPECT_EQ(loaded->GetComponent<engine::Image>()->sprite, nullptr) << "the atlas is here and lacks it";
  EXPECT_TRUE(log().Contains("Sprite 'gone' of atlas 'late' not found ("));
}

TEST_F(TemplateTest, CloningALiveObjectCopiesTheTreeAndRewiresInnerReferences) {
  Object* outside = engine::NewObject("Outside");
  Object* original = engine::NewObject("Original");
  // The original stays inactive while its fields are filled and is switched on once it is
  // complete.
  original->SetActive(false);
  auto* probe = original->AddComponent<Probe>();
  Object* child = original->CreateChild("Child");
  auto* image = child->AddComponent<engine::Image>();
  // Gives the image a material with a known value, so the copy can be checked for an equal value
  // in a separate material.
  image->GetMaterial().SetFloat("_X", 1);
  Object* hidden = original->CreateChild("Hidden");
  // An inactive child with a moved rect shows that the copy takes over both the active flag and
  // the layout.
  hidden->SetActive(false);
  engine::MakeRectTransform(hidden)->set_anchoredPosition({3, 4});
  probe->number = 5;
  probe->other = child;
  // The list holds a reference to a component, while other refers to an object. Both kinds must be
  // rewired, inside a vector as well as in a plain field.
  probe->images = {image};
  probe->outside = outside;
  original->SetActive(true);

  Object* holder = engine::NewObject("Holder");
  // The clone is placed under a parent, so it adds no root object of its own.
  Object* copy = engine::Instantiate(original, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), holder);
  auto* copyProbe = copy->GetComponent<Probe>();
  Object* copyChild = copy->Find("Child");
  ASSERT_NE(copyChild, nullptr);
  EXPECT_NE(copyChild, child);
  EXPECT_EQ(copyProbe->number, 5);
  EXPECT_EQ(copyProbe->other.get(), copyChild) << "a reference inside the tree goes to the copy";
  EXPECT_EQ(copyProbe->images[0].get(), copyChild->GetComponent<engine::Image>());
  EXPECT_EQ(copyProbe->outside.get(), outside) << "a reference outside the tree stays";
  EXPECT_EQ(copyProbe->otherAtAwake, "Child") << "wired before it woke";
  EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
  EXPECT_EQ(copy->Find("Hidden")->rectTransform()->anchoredPosition(), (engine::Vector2{3, 4}));
  auto* copyImage = copyChild->GetComponent<engine::Image>();
  // The pointers must differ while the value is equal, so a later change to one image's material
  // does not show on the other.
  ASSERT_NE(copyImage->material, image->material) << "each copy draws with a material of its own";
  EXPECT_FLOAT_EQ(copyImage->material->GetFloat("_X"), 1);
  // Rewiring must happen in the copy's fields alone.
  EXPECT_EQ(probe->other.get(), child) << "the original is unchanged";

  // One component that is not registered makes the whole copy fail. The copy is refused outright
  // instead of coming out with that component missing.
  original->AddComponent<Unlisted>();
  // Counted after the component is added and before the attempt, so an equal count afterwards
  // shows that no half-made copy remains.
  size_t roots = eng().AllRootObjects().size();
  EXPECT_EQ(engine::Instantiate(original), nullptr);
  EXPECT_TRUE(log().Contains("Couldn't copy 'Original': the component 'Unlisted' of 'Original' is not registered"));
  EXPECT_EQ(eng().AllRootObjects().size(), roots);
}

}  // namespace

namespace {

// A type of its own that takes a name already in use, to provoke the conflict of names.
struct SecondImage : engine::Component {};

TEST(ComponentRegistryDeathTest, ANameOrATypeRegisteredTwiceStopsWithBothNamed) {
  // In this style the death test starts the program afresh for the child process instead of just
  // forking, which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto& registry = engine::ComponentRegistry::Instance();
  // A new type under a used name is refused here, and a known type under a new name below. The
  // dots around the type names match any character, so the brackets need no escaping.
  EXPECT_DEATH(registry.Register<SecondImage>("Image"),
               "registration conflict: 'Image' .*SecondImage.* and 'Image' .engine::Image. share a name");
  EXPECT_DEATH(registry.Register<engine::Image>("Picture"), "'Picture' .engine::Image. and 'Image' .* share a type");
  // The registrations ran in child processes that died, so this process's registry must not know
  // the name.
  EXPECT_EQ(registry.Find("Picture"), nullptr);
}

}  // namespace
