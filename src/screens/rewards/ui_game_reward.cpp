/*
 * Shows a box of rewards, revealing them one after another, and lets the player dismiss it.
 * SetUIData comes first: it stores the data, creates the item views, saves the rewards at once and
 * schedules InitEvent, which arms the claim button after the items have had their turn. Claiming
 * therefore saves nothing; it announces the changes, hides the content and, after a pause, runs
 * onClaim and destroys the box. The delayed steps hold a Ref and do nothing if the box is gone.
 */
#include "screens/rewards/ui_game_reward.h"

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/utils/game_utils_rewards.h"
#include "platform/engine/engine.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(UIGameReward);

namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

bool NonEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }

}  // namespace

void UIGameReward::SetUIData(const UIRewardBoxData& data, AnalyticsParams analytic) {
  // Copied because the header texts and onClaim are read later, when the caller's data may be
  // gone.
  _data = data;
  Show(txtTap, false);
  if (engine::GridLayoutGroup* g = grid.get()) {
    g->constraint = engine::GridConstraint::FixedColumnCount;
    g->constraintCount = data.numRewardInRow;
  }
  if (engine::Canvas* c = canvas.get()) {
    c->overrideSorting = true;
    c->sortingOrder = PopupManager::GetSortingLayer(1);
    c->sortingLayerName = data.sortingLayer;
  }
  TopBarManager::Instance()->ShowTopBarCoinGem(false, data.hotelId);

  RewardBoxItem* prototype = itemTemplate.get();
  for (size_t i = 0; i < data.rewards.size(); ++i) {
    const GameRewardItem& reward = data.rewards[i];
    // A reward of zero or less gets no view but still uses up its index, leaving a gap in the
    // timing.
    if (reward.number <= 0 || !prototype) continue;
    engine::Object* copy = engine::Instantiate(prototype->gameObject(), root.get());
    auto* view = copy ? copy->GetComponent<RewardBoxItem>() : nullptr;
    if (!view) continue;
    UIUtils::Reset(copy->transform());
    // With a wait of 1 s and a step of 0.5 s, the third reward (i = 2) appears at 2 s.
    view->SetData(reward, timeWaitBoxOpen + delayShowPerItem * static_cast<float>(i));
    copy->SetActive(true);
  }
  // Saving does not wait for the claim. The whole list is passed, including entries that got no
  // view.
  if (!data.rewards.empty()) GameUtils::SaveListGameRewardItem(data.rewards, false, &analytic);
  UpdateText();

  // One step after the last item: three rewards appear at steps 0, 1 and 2, and the button is
  // armed at step 3.
  double armAfter = timeWaitBoxOpen + delayShowPerItem * static_cast<double>(data.rewards.size());
  engine::Tweens::DelayedCall(
      this, armAfter,
      [self = engine::Ref<UIGameReward>(this)] {
        if (UIGameReward* box = self.get()) box->InitEvent();
      },
      true);
}

// Each header is shown on its own terms, and the shared root if either has text. An empty string
// counts as no header.
void UIGameReward::UpdateText() {
  bool first = NonEmpty(_data.headerText1);
  bool second = NonEmpty(_data.headerText2);
  Show(textRoot, first || second);
  if (engine::Text* t = txtText1.get()) {
    t->gameObject()->SetActive(first);
    if (first) t->text = *_data.headerText1;
  }
  if (engine::Text* t = txtText2.get()) {
    t->gameObject()->SetActive(second);
    if (second) t->text = *_data.headerText2;
  }
}

void UIGameReward::InitEvent() {
  Show(txtTap, true);
  // InitEvent runs again if SetUIData is called again; the flag keeps one listener, so one click
  // stays one claim.
  if (engine::Button* b = btnClaim.get(); b && !claimBound_) {
    b->onClick.AddListener(engine::Action<>(this, &UIGameReward::OnClickBtnClaim));
    claimBound_ = true;
  }
  AudioManager::Instance()->PlayAudio(AudioConstant::Open_Gift);
}

void UIGameReward::OnClickBtnClaim() {
  // The rewards were saved in SetUIData, but the change events are fired only now, all five
  // whatever the box held.
  EventManager::Fire(GemChangeEvent{});
  EventManager::Fire(BoostChangeEvent{});
  EventManager::Fire(HeartChangeEvent{});
  EventManager::Fire(CoinChangeEvent{});
  EventManager::Fire(UnLimitHeartEvent{});
  Show(rootObject, false);
  // Blocks a second click during the 1.2 s pause, which would schedule onClaim twice.
  if (engine::Button* b = btnClaim.get()) b->interactable = false;
  engine::Tweens::DelayedCall(
      this, 1.2,
      [self = engine::Ref<UIGameReward>(this)] {
        UIGameReward* box = self.get();
        if (!box) return;
        if (engine::Button* b = box->btnClaim.get()) b->interactable = true;
        TopBarManager::Instance()->UpdateTopBarConfig();
        // Called through a local copy, because onClaim may destroy the box and _data with it.
        if (auto onClaim = box->_data.onClaim) onClaim();
        // Looked up again in case onClaim has already destroyed the box.
        if (UIGameReward* still = self.get()) engine::Destroy(still->gameObject());
      },
      true);
}
