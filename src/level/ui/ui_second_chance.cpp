/*
 * Builds a paid offer for a level about to end and settles it in one of two ways. InitData takes
 * the chosen pack and fills the texts, price, icon and reward views from
 * GamePlayManager::previousState, so that state must be set first. Start wires the buttons and a
 * timer that opens the panel if the player has not. Buying spends the gems, hands the rewards to
 * the level and clears the previous state; closing resumes the level and passes it to the lose
 * handling. Both share settled_, so one outcome excludes the other.
 */
#include "level/ui/ui_second_chance.h"

#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/tables/table_manager.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/effects/effect_manager.h"
#include "level/floor/customer_manager.h"
#include "level/floor/positon_check_manager.h"
#include "level/flow/level_staff.h"
#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "online/analytics/tracking_location.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/localization/i18n_extension.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_openers.h"

ENGINE_REGISTER_COMPONENT_AS("UISecondChance", GamePlay::UISecondChance);

namespace GamePlay {

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

// The reference points into the loaded table or, when the table or its data is missing, to a
// default config that lives as long as the program. The caller owns neither, so read the values at
// once instead of keeping the reference.
const SecondChanceConfig& Config() {
  static const SecondChanceConfig defaults;
  const std::shared_ptr<TableSecondChance> table = TableManager::Instance()->tableSecondChance;
  return table && table->datas ? *table->datas : defaults;
}

// The pack's title: the miss itself, else what the level ran out of.
std::string TitleTerm(int reason) {
  // Reasons 2, 3 and 4 keep their own title whatever the clock and the guests say. For the others
  // the clock is tested before the guests, so with both used up the title is pack_name9; with some
  // of both left, the reason's own number is used.
  if (reason == 2 || reason == 3 || reason == 4) return "SecondChance/pack_name" + std::to_string(reason);
  UiTopbarGameplay* bar = UiTopbarGameplay::Instance();
  if (bar && bar->GetTimeRemain() <= 0) return "SecondChance/pack_name9";
  GamePlayManager* level = GamePlayManager::Instance();
  if (level && level->currentLevelData.num_cus - GamePlayManager::dataCount->num_cus <= 0)
    return "SecondChance/pack_name10";
  return "SecondChance/pack_name" + std::to_string(reason);
}

// NotEnoughCoin has no case here: LoadIconFail deals with it before calling, since its sprite
// depends on the current hotel.
const char* FailIconName(GamePreviousState reason) {
  switch (reason) {
    case GamePreviousState::MissKey:
      return "missKey";
    case GamePreviousState::MissOrder:
      return "missOrder";
    case GamePreviousState::Trash:
      return "iconTrash";
    case GamePreviousState::NotEnoughLike:
      return "like";
    case GamePreviousState::NotEnoughSmile:
      return "smile";
    case GamePreviousState::NotEnoughKey:
      return "key";
    case GamePreviousState::NotEnoughMatchKey:
      return "match_key";
    default:
      return "";
  }
}

}  // namespace

void UISecondChance::Start() {
  UIPopup::Start();
  if (engine::Button* b = btnBuy.get()) b->onClick.AddListener(engine::Action<>(this, &UISecondChance::OnClickBtnBuy));
  if (engine::Button* b = btnOpenPopup.get())
    b->onClick.AddListener(engine::Action<>(this, &UISecondChance::OnClickBtnOpenPopup));
  DelayAutoShowPanel();
}

void UISecondChance::OnDestroy() {
  // The auto-show may still be waiting when the popup goes away, so it is ended first.
  tweenAutoShow.Kill();
  UIPopup::OnDestroy();
}

void UISecondChance::OnShow() {
  UIPopup::OnShow();
  TopBarManager::Instance()->ShowTopBarGem(false);
}

void UISecondChance::InitData(const RewardPackData& pack) {
  // LoadRewardItem below and ApplyPack after the purchase both read the stored pack, so the
  // rewards applied are the ones displayed.
  packData = pack;
  const int reason = static_cast<int>(GamePlayManager::previousState.get());
  SetLabel(txtContentFail, I18nExtension::GetTextI18n("SecondChance/reason_lose" + std::to_string(reason)));
  SetLabel(txtContentReward, I18nExtension::GetTextI18n(pack.contentReward.value_or("")));
  SetLabel(txtTitle, I18nExtension::GetTextI18n(TitleTerm(reason)));
  const SecondChanceConfig& config = Config();
  // A count of 1 gives the base price. With a base of 10 and a step of 5, counts of 1, 2 and 3
  // give 10, 15 and 20 gems.
  numGemNeeded = config.priceDefault + config.priceAddNextTime * (GamePlayManager::countTimeNSC.get() - 1);
  SetLabel(txtPrice, std::to_string(numGemNeeded));
  LoadIconFail();
  LoadRewardItem();
  AudioManager::Instance()->PlayAudio(AudioConstant::Second_Chance);
}

void UISecondChance::LoadIconFail() {
  engine::Image* icon = iconFail.get();
  if (!icon) return;
  const GamePreviousState reason = GamePlayManager::previousState.get();
  if (reason == GamePreviousState::NotEnoughCoin) {
    icon->sprite = CommonResources::GetSpriteCommonAtlas("coin" + std::to_string(GamePlayManager::currentHotel.get()));
    return;
  }
  icon->sprite = ResourceManager::Instance()->GetSpriteCommon(FailIconName(reason));
}

// Pairs views with rewards by type. Views are only switched on here, so one without a matching
// reward keeps the hidden state it began with. A type that occurs twice in the pack calls SetData
// twice on the same view, the later reward last.
void UISecondChance::LoadRewardItem() {
  for (const engine::Ref<RewardItem>& ref : listRewardItem) {
    RewardItem* view = ref.get();
    if (!view) continue;
    for (const GameRewardItem& reward : packData.rewards) {
      if (reward.type != view->rewardType) continue;
      view->gameObject()->SetActive(true);
      view->SetData(reward);
    }
  }
}

void UISecondChance::DelayAutoShowPanel() {
  // Ending the earlier timer keeps a repeated call from leaving two of them.
  tweenAutoShow.Kill();
  engine::Ref<UISecondChance> self(this);
  tweenAutoShow = engine::Tweens::DelayedCall(this, kAutoShow, [self] {
    // The popup may be gone when the delay is over, so it is reached through the Ref and tested. A
    // panel the player has already opened is left alone.
    UISecondChance* offer = self.get();
    if (offer && offer->panelPopup && !offer->panelPopup->activeSelf()) offer->OnClickBtnOpenPopup();
  });
}

void UISecondChance::OnClickBtnOpenPopup() {
  if (engine::Object* panel = panelPopup.get()) panel->SetActive(true);
}

void UISecondChance::OnClickBtnBuy() {
  if (settled_ || isHiding()) return;
  // Compares with the price InitData put on the label, so the player is charged what was shown.
  // settled_ is still false on this path, which lets the player buy after a visit to the shop.
  if (CurrencyManager::GetGem() < numGemNeeded) {
    UIUtils::OpenShop(nullptr, false);
    return;
  }
  // Locks the offer before the gems go, so a second click can neither pay again nor turn into a
  // decline.
  settled_ = true;
  AnalyticsParams data{{"location", TrackingLocation::GamePlay}, {"change_type", "BUY_NSC"}};
  CurrencyManager::CostGem(numGemNeeded, &data);
  ApplyPack();
  GamePlayManager::showSecondChance = false;
  if (GamePlayManager* level = GamePlayManager::Instance()) level->ResetPreviousState();
  GameSupport::CountUsingNSC();
  // Calls the base close directly: with settled_ set, this class's own override would return at
  // once and leave the popup open.
  UIPopup::OnClickBtnClose();
  TopBarManager::Instance()->UpdateTopBarConfig();
}

void UISecondChance::ApplyPack() {
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  // The level runs again before the rewards are applied to it.
  level->UnPause();
  bool moreGuestsOrTime = false;
  int moreGuests = 0;
  for (const GameRewardItem& reward : packData.rewards) {
    switch (reward.type) {
      case RewardType::Genie:
        level->UsingGenie();
        break;
      case RewardType::NMC:
        level->AddCusBySecondChance(reward.number);
        moreGuests = reward.number;
        moreGuestsOrTime = true;
        break;
      case RewardType::NMT:
        level->AddTimeBySecondChance(reward.number);
        moreGuestsOrTime = true;
        break;
      case RewardType::Rocket:
        level->UsingRocket();
        if (EffectManager* effects = EffectManager::Instance()) effects->CreatAnimUsingMusic();
        break;
      case RewardType::SuperStaff:
        // The flag is tested and set before the staff are told, so a boost already active is not
        // started twice. This break leaves only the switch; the pack's remaining rewards still
        // apply.
        if (GamePlayManager::boostData->superStaff) break;
        GamePlayManager::boostData->superStaff = true;
        if (auto* player = StaffOf<PlayerController>(&CustomerManager::mainChar)) player->UsingStaffRuntime();
        if (auto* receptionist = StaffOf<ReceptionistController>(&CustomerManager::reception))
          receptionist->UsingStaffRuntime();
        break;
      default:
        break;
    }
  }
  // A pack with only a genie, rocket or staff boost is done here; extra guests or time also need
  // the steps below.
  if (!moreGuestsOrTime) return;
  // The added guests come off the count: 20 with a pack of 3 guests becomes 17. A pack with time
  // alone subtracts 0.
  level->countCusGoOut -= moreGuests;
  if (UiTopbarGameplay* bar = UiTopbarGameplay::Instance()) bar->CountDownCus();
  level->SpawnCustomer();
}

void UISecondChance::OnClickBtnClose() {
  // After a purchase settled_ is true, so a late close cannot lose the level just paid for.
  if (settled_ || isHiding()) return;
  settled_ = true;
  UIPopup::OnClickBtnClose();
  if (GamePlayManager* level = GamePlayManager::Instance()) {
    // Lifts the pause before the level is handed to the lose handling.
    level->UnPause();
    level->HandleGameLose();
  }
  TopBarManager::Instance()->UpdateTopBarConfig();
}

}  // namespace GamePlay
