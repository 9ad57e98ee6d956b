/*
 * Checks how terms become text: the lookup by language, the filling of {[NAME]} placeholders, and
 * labels that follow a language change. The fixture writes a small terms file into a temporary
 * resources folder and fixes the system locale. Tests then go through I18nExtension directly or
 * load a template whose I18nText binds its label. Binding a label also stores its parameters,
 * which a later rebinding or language change uses again.
 */
#include <gtest/gtest.h>

#include "platform/i18n/label_localizer.h"
#include "platform/i18n/system_locale.h"
#include "platform/resources/paths.h"
#include "platform/templates/templates.h"
#include "platform/ui/text.h"
#include "screens/localization/i18n_extension.h"
#include "screens/localization/i18n_text.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

// Each term lists its texts in the order of the languages array, English first. The empty strings
// are deliberate: they stand for a missing translation.
constexpr const char* kTerms = R"json({
  "languages": [{"name": "English", "code": "en"}, {"name": "Vietnamese", "code": "vi"}],
  "terms": {
    "notice": ["Notice", "Thông báo"],
    "Booster/unlock_at": ["Unlocks at level {[LEVEL]} of {[HOTEL_NAME]}", "Mở ở màn {[LEVEL]} của {[HOTEL_NAME]}"],
    "twice": ["{[N]} and {[N]} again", ""],
    "chain": ["{[A]}|{[B]}", ""],
    "empty_in_english": ["", "Chỉ tiếng Việt"],
    "level": ["Level {[LEVEL]}", "Màn {[LEVEL]}"]
  }
})json";

class I18nTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The old path is kept for TearDown, since it is shared by the whole process. The locale is
    // fixed so that the tests start in English on any machine.
    saved_ = engine::Paths::ResourcesPath();
    engine::Paths::SetResourcesPath(dir_.path());
    dir_.Write("localization/terms.json", kTerms);
    engine::SystemLocale::Set("en_US");
  }
  void TearDown() override {
    // The base class tears down first, while the temporary resources path is still set.
    EngineTest::TearDown();
    engine::SystemLocale::Set(std::nullopt);
    engine::Paths::SetResourcesPath(saved_);
  }
  engine::Text* Label(const std::string& text = "") {
    auto* t = engine::NewObject("Label")->AddComponent<engine::Text>();
    t->text = text;
    return t;
  }

  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(I18nTest, PlaceholderTable) {
  struct Case {
    const char* name;
    const char* term;
    std::optional<I18nParams> params;
    const char* expected;
  };
  // Parameters are applied one after another in the order given. With A first, "{[A]}|{[B]}"
  // becomes "{[B]}|{[B]}" and then "b|b"; with B first it becomes "{[A]}|b" and then "{[B]}|b", as
  // B is not applied again. A term that is not found is returned untouched, even if it contains a
  // placeholder.
  const Case cases[] = {
      {"no parameters", "notice", std::nullopt, "Notice"},
      {"an empty map", "Booster/unlock_at", I18nParams{}, "Unlocks at level {[LEVEL]} of {[HOTEL_NAME]}"},
      {"every parameter filled", "Booster/unlock_at", I18nParams{{"LEVEL", "7"}, {"HOTEL_NAME", "Sunny Bay"}},
       "Unlocks at level 7 of Sunny Bay"},
      {"the same placeholder twice", "twice", I18nParams{{"N", "3"}}, "3 and 3 again"},
      {"a name the text lacks", "notice", I18nParams{{"LEVEL", "7"}}, "Notice"},
      {"an empty value removes the placeholder", "level", I18nParams{{"LEVEL", ""}}, "Level "},
      {"insertion order", "chain", I18nParams{{"A", "{[B]}"}, {"B", "b"}}, "b|b"},
      {"insertion order, reversed", "chain", I18nParams{{"B", "b"}, {"A", "{[B]}"}}, "{[B]}|b"},
      {"a missing term with parameters stays as it is", "Missing/{[LEVEL]}", I18nParams{{"LEVEL", "7"}},
       "Missing/{[LEVEL]}"},
      {"an empty translation gives the term", "empty_in_english", I18nParams{{"X", "1"}}, "empty_in_english"},
  };
  for (const Case& c : cases) EXPECT_EQ(I18nExtension::GetTextI18n(c.term, c.params), c.expected) << c.name;
}

TEST_F(I18nTest, ABoundLabelRetranslatesWhenTheLanguageChanges) {
  engine::Text* label = Label();
  I18nExtension::SetTextI18n(label, "Booster/unlock_at", I18nParams{{"LEVEL", "7"}, {"HOTEL_NAME", "Sunny Bay"}});
  EXPECT_EQ(label->text, "Unlocks at level 7 of Sunny Bay");
  EXPECT_EQ(I18nManager::Instance()->GetCurrentLanguage(), "English");
  I18nManager::Instance()->ChangeLanguage("Vietnamese");
  EXPECT_EQ(label->text, "Mở ở màn 7 của Sunny Bay");
  EXPECT_EQ(I18nManager::Instance()->GetCurrentLanguage(), "Vietnamese");

  // Rebinding to another term keeps the parameters already given.
  I18nExtension::SetTextI18n(label, "level");
  EXPECT_EQ(label->text, "Màn 7");
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(I18nTest, TextsThatAreNoTermsShowAsTheyAreAndUnbindTheLabel) {
  engine::Text* label = Label("old");
  I18nExtension::SetTextI18n(label, "notice");
  // The label is bound first, so this call has to undo a real binding and not just set a text.
  I18nExtension::SetTextI18n(label, "Ready text 42");
  EXPECT_EQ(label->text, "Ready text 42");
  EXPECT_EQ(log().Errors(), (std::vector<std::string>{"Term not Existed : Ready text 42"}));
  I18nManager::Instance()->ChangeLanguage("vi");
  EXPECT_EQ(label->text, "Ready text 42") << "the binder was removed, so the language change leaves it";
  // The component itself goes only with the next frame, though the label already stopped following
  // the language before it.
  Step();
  EXPECT_EQ(label->gameObject()->GetComponent<engine::LabelLocalizer>(), nullptr);

  log().Clear();
  engine::Text* other = Label("old");
  I18nExtension::SetTextI18n(other, "notice");
  I18nExtension::SetTextI18n(other, "");
  EXPECT_EQ(other->text, "");
  EXPECT_TRUE(log().Errors().empty()) << "no line for an empty term";
  // The language is Vietnamese at this point, so this is a real change that a label still bound
  // would answer with "Notice".
  I18nManager::Instance()->ChangeLanguage("English");
  EXPECT_EQ(other->text, "");
}

TEST_F(I18nTest, I18nTextInATemplateBindsItsLabelWithTheLastValueOfARepeatedName) {
  dir_.Write("T/Label.json", R"({"name": "Label", "components": [
      {"type": "Text"},
      {"type": "I18nText", "fields": {"key": "level", "i18n_params": [
          {"key": "LEVEL", "value": "3", "type": "INT"}, {"key": "LEVEL", "value": "4", "type": 2}]}}]})");
  engine::Object* o = engine::Templates::Instantiate("T/Label");
  ASSERT_NE(o, nullptr) << (log().Errors().empty() ? "" : log().Errors()[0]);
  Step();  // binds when it starts
  EXPECT_EQ(o->GetComponent<engine::Text>()->text, "Level 4");
  // A repeated name takes the value of its last entry, so A is 3; B shows that the type may be
  // left out.
  EXPECT_EQ(I18nText::ListToDict({{"A", "1", KVValueType::STRING}, {"B", "2"}, {"A", "3"}}),
            (I18nParams{{"A", "3"}, {"B", "2"}}));
}

}  // namespace
