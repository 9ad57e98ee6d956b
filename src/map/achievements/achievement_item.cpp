/*
 * Draws one achievement row and carries out its claim. Init reads the player's progress and shows
 * either the completed look or the open step with its goal, reward and score. A click on the claim
 * button opens the double reward popup, whose two answers both lead to Claim. Claim pays through
 * AchievementManager and then calls Init again, so that the row moves on to the next step.
 */
#include "map/achievements/achievement_item.h"

#include <algorithm>
#include <string>

#include "foundation/data/data_manager.h"
#include "map/achievements/achievement_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/effect_util.h"
#include "screens/rewards/ui_double_reward.h"

ENGINE_REGISTER_COMPONENT(AchievementItem);

namespace {

const std::string kClaimX2Placement = "ClaimX2Achievement";

// An empty reference is skipped, so a row may lack some of its parts.
void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

void AchievementItem::Awake() {
  if (engine::Button* b = btnClaim.get())
    b->onClick.AddListener(engine::Action<>(this, &AchievementItem::OnClickBtnClaim));
}

void AchievementItem::Init(const AchievementData& data) {
  currentData = data;
  std::shared_ptr<AchievementModel> model = DataManager::Get()->achievement.GetModel(data.id);
  // The count of claimed steps is also the zero-based index of the open one: with 2 claimed, stars
  // 0 and 1 show and goals[2] is open.
  currentStep = model->cls;
  const int steps = static_cast<int>(data.goals.size());
  for (size_t i = 0; i < listStar.size(); ++i) Show(listStar[i], static_cast<int>(i) < currentStep);

  I18nParams params;
  params.insert_or_assign("HOTEL_NAME", I18nExtension::GetTextI18n("hotel" + std::to_string(data.hotelId)));
  SetText(txtTitle, I18nExtension::GetTextI18n("Achievement/title_achi" + std::to_string(data.id), params));
  const bool upgrades = data.type == AchievementType::CountUpgrade;
  const std::string maxText = upgrades ? I18nExtension::GetTextI18n("Achievement/max") : "";
  const std::string contentKey = "Achievement/content_achi" + std::to_string(data.id);

  // No goal means that no step is open. Both branches set the background, the groups and the
  // button, because a recycled row may still show the other state.
  const std::optional<int> goal = AchievementManager::StepGoal(data, currentStep);
  if (!goal) {
    if (engine::Image* bg = imgBg.get()) bg->sprite = bgCompleted;
    Show(groupCompleted, true);
    Show(groupProcess, false);
    Show(groupReward, false);
    if (engine::Button* b = btnClaim.get()) b->gameObject()->SetActive(false);
    // The completed text names the last goal: with 3 goals and 3 steps claimed this is index 2.
    // With no goals it is -1, and the text gets an empty goal.
    const int last = std::min(currentStep, steps) - 1;
    params.insert_or_assign("GOAL", upgrades ? maxText : last >= 0 ? std::to_string(data.goals[last]) : "");
    SetText(txtContent, I18nExtension::GetTextI18n(contentKey, params));
    return;
  }

  Show(groupProcess, false);  // restarted, so its show effects play again
  Show(groupProcess, true);
  Show(groupReward, true);
  Show(groupCompleted, false);
  if (engine::Image* bg = imgBg.get()) bg->sprite = bgNormal;
  // For upgrade counts the last step shows the "max" text instead of a number: of 3 steps, step
  // index 2 does, while index 1 still shows its goal.
  params.insert_or_assign("GOAL",
                          upgrades && currentStep == steps - 1 ? maxText : std::to_string(data.goals[currentStep]));
  SetText(txtContent, I18nExtension::GetTextI18n(contentKey, params));

  // Rewards may be missing or fewer than the goals. The pointer is then null, the text is emptied
  // and the icon hidden.
  const GameRewardItem* reward =
      data.rewards && currentStep < static_cast<int>(data.rewards->size()) ? &(*data.rewards)[currentStep] : nullptr;
  SetText(txtReward, reward ? std::to_string(reward->number) : "");
  if (RewardItem* icon = rewardIcon.get()) {
    icon->gameObject()->SetActive(reward != nullptr);
    if (reward) icon->SetData(*reward);
  }

  // The button shows once the score reaches the goal, so 10 of 10 is enough.
  if (engine::Button* b = btnClaim.get()) b->gameObject()->SetActive(model->score >= *goal);
  // A goal of 0 is complete at once: a full bar instead of a fraction.
  if (engine::Image* bar = imgProcess.get())
    bar->set_fillAmount(*goal > 0 ? static_cast<float>(model->score) / static_cast<float>(*goal) : 1.f);
  SetText(txtScore, std::to_string(model->score) + "/" + std::to_string(*goal));
}

void AchievementItem::OnClickBtnClaim() {
  engine::Ref<AchievementItem> self(this);
  // The achievement and step are copied at the click, because the list may give this row another
  // entry while the popup is open.
  const AchievementData data = currentData;
  const int step = currentStep;
  PopupManager::Instance()->OpenPopup(UIConstants::UIDoubleReward, [self, data, step](UIPopup* popup) {
    auto* offer = dynamic_cast<UIDoubleReward*>(popup);
    if (!offer) return;
    // The first callback claims doubled, the second plainly.
    offer->InitData([self, data, step] { Claim(self, data, step, true); },
                    [self, data, step] { Claim(self, data, step, false); }, kClaimX2Placement);
  });
}

void AchievementItem::ShowReward() { Claim(engine::Ref<AchievementItem>(this), currentData, currentStep, false); }

void AchievementItem::ShowRewardX2() { Claim(engine::Ref<AchievementItem>(this), currentData, currentStep, true); }

// Static, with the row passed as a checked reference, so that it can run when the row no longer
// exists.
void AchievementItem::Claim(engine::Ref<AchievementItem> row, const AchievementData& data, int step, bool doubled) {
  // The credit does not depend on the row: a row recycled or gone meanwhile
  // still pays what was claimed.
  std::optional<GameRewardItem> paid = AchievementManager::ClaimStep(data, step, doubled);
  AchievementItem* item = row.get();
  // After the payment, a row that is gone or now shows another achievement is left alone.
  if (!item || item->currentData.id != data.id) return;
  // When ClaimStep returns nothing, no reward flies, but the row is still redrawn below.
  if (paid)
    EffectUtil::CreatRewardFlySimple(*paid, item->transform(),
                                     item->groupReward ? item->groupReward->transform() : nullptr);
  // Init reads the model again, which brings the stars, goal and button up to date after the
  // claim.
  item->Init(item->currentData);
}
