/*
 * Fills and draws one entry of the upgrade list. SetRows picks the rows around the stored level
 * out of the item's configuration, and UpdateUi then draws name, marks and dots from those rows
 * and from state, so both must be set before it runs. UpdatePoints and UpdateState refresh an
 * entry already built, without creating dots again. A click goes through OnSelect to the owning
 * controller, and the entry slides sideways.
 */
#include "map/upgrade/upgrade_item.h"

#include <string>

#include "map/upgrade/upgrade_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "screens/localization/i18n_extension.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(UpgradePoint);
ENGINE_REGISTER_COMPONENT(UpgradeItem);

namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace

void UpgradePoint::SetDot(bool active) {
  if (engine::Image* green = imgDotGreen.get()) green->gameObject()->SetActive(active);
  if (engine::Image* black = imgDotBlack.get()) black->gameObject()->SetActive(!active);
}

void UpgradeItem::Awake() {
  if (engine::Button* b = btnSelect.get()) b->onClick.AddListener(engine::Action<>(this, &UpgradeItem::OnSelect));
}

// With rows of levels 1, 2, 3 and level 2 stored, current is row 2, previous row 1, next and
// highest row 3. With level 7 stored, current, next and highest are all row 3. If a level occurs
// twice, its first row wins. An empty list returns early and leaves the four picked rows as they
// were.
void UpgradeItem::SetRows(std::vector<UpgradeData> rows, int level) {
  allUpgradeDatas = std::move(rows);
  if (allUpgradeDatas.empty()) return;
  size_t current = 0, highest = 0;
  bool found = false;
  for (size_t i = 0; i < allUpgradeDatas.size(); ++i) {
    if (!found && allUpgradeDatas[i].level == level) {
      current = i;
      found = true;
    }
    if (allUpgradeDatas[i].level > allUpgradeDatas[highest].level) highest = i;
  }
  // A stored level the configuration has no row for (a save from a longer
  // configuration) shows as the top row, so nothing can be bought past it.
  if (!found) current = highest;
  currentData = allUpgradeDatas[current];
  maxData = allUpgradeDatas[highest];
  // Taken by position, unlike nextData, which is looked up by level, so it relies on the rows'
  // file order. The first row is its own predecessor.
  prevData = current > 0 ? allUpgradeDatas[current - 1] : currentData;
  nextData = currentData;
  if (currentData.level < maxData.level)
    for (const UpgradeData& row : allUpgradeDatas)
      if (row.level == currentData.level + 1) {
        nextData = row;
        break;
      }
}

void UpgradeItem::UpdateUi(int hotelId) {
  if (engine::Text* t = txtName.get())
    t->text =
        I18nExtension::GetTextI18n("Upgrade/upgr_" + std::to_string(hotelId) + "_" + std::to_string(currentData.id));
  if (UpgradePoint* dot = upgradePoint.get()) dot->gameObject()->SetActive(false);
  Show(lockRoot, state == Upgrade_State::Lock);
  Show(fullRoot, state == Upgrade_State::Full);
  InitUpgradePoints();
  UpdateState();
}

// Rebuilds the dots from the template. Level 1 has no dot, so a highest level of 5 gives four; at
// current level 3 the first two are green.
void UpgradeItem::InitUpgradePoints() {
  UpgradePoint* dotTemplate = upgradePoint.get();
  engine::Object* parent = ugpradePointRoot.get();
  if (!dotTemplate || !parent) return;
  for (const engine::Ref<UpgradePoint>& dot : upgradePoints)
    if (dot) {
      dot->gameObject()->SetActive(false);  // out of the row's layout before the end of the frame
      engine::Destroy(dot->gameObject());
    }
  upgradePoints.clear();
  for (int i = 1; i < maxData.level; ++i) {
    engine::Object* copy = engine::Instantiate(dotTemplate->gameObject(), parent);
    UpgradePoint* dot = copy ? copy->GetComponent<UpgradePoint>() : nullptr;
    if (!dot) continue;
    // The template itself stays hidden, so each copy has to be switched on.
    copy->SetActive(true);
    dot->SetDot(i < currentData.level);
    upgradePoints.emplace_back(dot);
  }
}

void UpgradeItem::UpdatePoints() {
  for (size_t i = 0; i < upgradePoints.size(); ++i)
    if (UpgradePoint* dot = upgradePoints[i].get()) dot->SetDot(static_cast<int>(i) + 1 < currentData.level);
}

// At level 3 the index is 1, the dot of level 3. Level 1 gives -1 and so no dot.
UpgradePoint* UpgradeItem::BlinkingDot() const {
  // Dot i stands for level i + 1: the level on its way is the stored one.
  const int index = currentData.level - 2;
  if (index < 0 || index >= static_cast<int>(upgradePoints.size())) return nullptr;
  return upgradePoints[index].get();
}

void UpgradeItem::UpdateState() {
  if (state == Upgrade_State::Count_Down)
    StartStarAnim();
  else
    StopStarAnim();
}

void UpgradeItem::StartStarAnim() {
  // UpdateState may run repeatedly during one countdown; this keeps a second endless fade from
  // starting on the dot.
  if (isPlayingStarAnim) return;
  UpgradePoint* dot = BlinkingDot();
  engine::Image* green = dot ? dot->imgDotGreen.get() : nullptr;
  if (!green) return;
  isPlayingStarAnim = true;
  tweenStarAnim = engine::Tweens::Fade(green, 0, 1).SetLoops(-1, engine::LoopType::Yoyo);
}

// Killing the fade can leave a dot half transparent, so the green images get their full alpha
// back.
void UpgradeItem::StopStarAnim() {
  tweenStarAnim.Kill();
  if (!isPlayingStarAnim) return;
  isPlayingStarAnim = false;
  for (const engine::Ref<UpgradePoint>& dot : upgradePoints)
    if (dot && dot->imgDotGreen) UIUtils::SetAlpha(dot->imgDotGreen.get(), 1.f);
}

void UpgradeItem::SetRecommend(bool on) { Show(recommedRoot, on); }

void UpgradeItem::OnSelect() {
  if (UpgradeController* owner = controller.get()) owner->OnSelectItem(this);
  if (engine::Object* root = rectRoot.get()) {
    // Only x is animated; the current y is passed back in so the entry keeps its height in the
    // list.
    engine::Vector2 at = root->rectTransform() ? root->rectTransform()->anchoredPosition() : engine::Vector2{};
    engine::Tweens::AnchorPos(root, {posXSelect, at.y}, 0.5);
  }
  if (engine::Image* select = imgSelect.get()) select->gameObject()->SetActive(true);
}

void UpgradeItem::OnDeSelect() {
  if (engine::Image* select = imgSelect.get()) select->gameObject()->SetActive(false);
  if (engine::Object* root = rectRoot.get()) {
    engine::Vector2 at = root->rectTransform() ? root->rectTransform()->anchoredPosition() : engine::Vector2{};
    engine::Tweens::AnchorPos(root, {postXDeselect, at.y}, 0.5);
  }
}
