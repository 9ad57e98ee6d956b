/*
 * Presents delivered upgrades one after another as gifts from a box, then waits for one tap that
 * announces them all. InitData takes an item, marks it claimed and starts ShowAnimCollect, which
 * leads to Reveal; Reveal goes back to InitData for the next item or shows the claim button. The
 * tap announces the collected items and looks for new deliveries, and Finish ends the popup when
 * there are none. Items wait in `datas` until shown and in `claimed` until announced. Every
 * delayed step holds a Ref, so it does nothing once the popup is gone.
 */
#include "map/upgrade/upgrade_claim_controller.h"

#include <string>

#include "map/upgrade/upgrade_actions.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(UpgradeClaimController);

namespace {

constexpr double kFirstUnbox = 2.84;  // from the box opening to the first item
constexpr double kNextUnbox = 0.84;
constexpr double kBetweenItems = 0.5;

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// True means that `finish` now belongs to the popup. False means it was not taken, and the caller
// has to continue by itself.
bool UpgradeClaimController::Open(int hotelId, std::function<void()> finish) {
  std::vector<UpgradeData> list = UpgradeUtils::GetListItemsNeedClaim(hotelId);
  if (list.empty()) return false;
  AtlasPtr atlas = GamePlay::ResourceManager::Instance()->GetCurrentUpgradeAtlas();
  bool opened = false;
  // The lambda captures locals by reference and `opened` is read right after the call, so this
  // depends on OpenPopup running it before returning.
  PopupManager::Instance()->OpenPopup(UIConstants::UIUpgradeClaim, [&](UIPopup* popup) {
    auto* claim = dynamic_cast<UpgradeClaimController*>(popup);
    if (!claim) return;
    opened = true;
    claim->Init(std::move(list), std::move(finish), hotelId, atlas);
  });
  return opened;
}

// `next` runs in every case: when the claim popup finishes, or at once if nothing is due, the
// atlas is missing or the popup did not open.
void UpgradeClaimController::ShowDeliveredThen(int hotelId, std::function<void()> next) {
  if (!UpgradeUtils::GetListItemsNeedClaim(hotelId).empty()) {
    if (!GamePlay::ResourceManager::Instance()->GetCurrentUpgradeAtlas()) {
      engine::Log::Error("upgradeAtlas is NULL");
    } else {
      // Open takes `next` only when the popup opened.
      std::function<void()> handed = next;
      // A copy is handed over because Open may move from its argument; `next` itself must stay
      // callable for the line below.
      if (Open(hotelId, std::move(handed))) return;
    }
  }
  if (next) next();
}

void UpgradeClaimController::Awake() {
  UIPopup::Awake();
  instance = engine::Ref<UpgradeClaimController>(this);
}

void UpgradeClaimController::InitEvents() {
  if (engine::Button* b = btnClaim.get())
    b->onClick.AddListener(engine::Action<>(this, &UpgradeClaimController::OnClickBtnClaim));
}

// The hotel and atlas must be set before InitData, which marks items of that hotel and draws the
// first picture.
void UpgradeClaimController::Init(std::vector<UpgradeData> list, std::function<void()> finish, int hotel,
                                  AtlasPtr atlas) {
  datas = std::move(list);
  onFinish = std::move(finish);
  mapId = hotel;
  upgradeAtlas = std::move(atlas);
  InitData();
}

void UpgradeClaimController::InitData() {
  if (finished) return;
  // Refilled only when empty. After a claim tap this picks up deliveries that came due while the
  // animation ran, and they are shown in the same popup.
  if (datas.empty()) datas = UpgradeUtils::GetListItemsNeedClaim(mapId);
  while (!datas.empty()) {
    // Items come off the end: for a list A, B the box gives B first, then A, and they are
    // announced in that order too.
    UpgradeData next = datas.back();
    datas.pop_back();
    // Saved as claimed the moment it is shown, so quitting during the
    // animation keeps it. One claimed elsewhere meanwhile is skipped.
    if (UpgradeActions::MarkClaimed(mapId, next.id).kind != UpgradeOutcome::Kind::Done) continue;
    currentData = next;
    claimed.push_back(next);
    // For the first item the picture can be set now, as the panel is about to be hidden. For later
    // ones it waits until the box has reopened, otherwise the item still on view would change too
    // early.
    if (!isShowClaim) SetImgItem();
    ShowAnimCollect();
    return;
  }
  // Nothing was shown since the last announcement, so there is nothing to tap for. If something
  // was shown but the rest of the list had been claimed elsewhere, the button comes up instead.
  if (claimed.empty()) {
    Finish();
    return;
  }
  ShowClaimButton();
}

void UpgradeClaimController::ShowClaimButton() {
  waitingClaim = true;
  if (engine::Button* b = btnClaim.get())
    b->gameObject()->SetActive(true);
  else
    OnClickBtnClaim();  // a template without the button still hands everything over
}

// The first item plays the long opening: the car drives in for 0.5 seconds, then the box opens for
// 2.84, so Reveal comes after 3.34. Later items replay the short box animation and appear after
// 0.84.
void UpgradeClaimController::ShowAnimCollect() {
  if (engine::Button* b = btnClaim.get()) b->gameObject()->SetActive(false);
  engine::Ref<UpgradeClaimController> self(this);
  engine::Object* box = boxObject ? boxObject->gameObject() : nullptr;
  if (!isShowClaim) {
    isShowClaim = true;
    Show(panelObject.get(), false);
    Show(box, false);
    if (engine::Image* car = imgCar.get()) {
      engine::Object* carObject = car->gameObject();
      UIUtils::SetAlpha(car, 0.2f);
      engine::Tweens::Fade(car, 1, 0.5);
      carObject->transform()->set_localPosition(carStartPos);
      carObject->transform()->set_localScale({0.7f, 0.7f, 1});
      engine::Tweens::Scale(carObject, {1, 1, 1}, 0.3);
      engine::Tweens::LocalMove(carObject, carEndPos, 0.5).SetEase(engine::Ease::OutBack);
    }
    AudioManager::Instance()->PlayAudio(AudioConstant::Car);
    // The box stays hidden until the car has arrived. The wait for the first item is started
    // inside this callback, so it counts from the opening and not from the start.
    engine::Tweens::DelayedCall(this, 0.5, [self] {
      UpgradeClaimController* popup = self.get();
      if (!popup) return;
      if (engine::SkeletonGraphic* skeleton = popup->boxObject.get()) {
        skeleton->gameObject()->SetActive(true);
        skeleton->animationState().SetAnimation(0, "unbox", false);
      }
      engine::Tweens::DelayedCall(popup, kFirstUnbox, [self] {
        if (UpgradeClaimController* p = self.get()) p->Reveal(true);
      });
    });
    return;
  }
  if (engine::SkeletonGraphic* skeleton = boxObject.get()) skeleton->animationState().SetAnimation(0, "unbox2", false);
  engine::Tweens::DelayedCall(this, kNextUnbox, [self] {
    UpgradeClaimController* popup = self.get();
    if (!popup) return;
    popup->SetImgItem();
    popup->Reveal(false);
  });
}

// Shows the panel with a short bounce of the picture. The three scale steps take 0.45 seconds, and
// without a picture an equal pause keeps the timing the same.
void UpgradeClaimController::Reveal(bool withSound) {
  if (withSound) AudioManager::Instance()->PlayAudio(AudioConstant::Open_Small_Gift);
  // The last item leaves the box idling in a loop, since no further opening will replace the
  // animation.
  if (datas.empty())
    if (engine::SkeletonGraphic* skeleton = boxObject.get()) skeleton->animationState().SetAnimation(0, "idle", true);
  Show(panelObject.get(), true);
  if (engine::Object* light = flare.get()) {
    light->SetActive(false);  // restarts its effect
    light->SetActive(true);
  }
  engine::Ref<UpgradeClaimController> self(this);
  engine::Sequence sequence = engine::Tweens::NewSequence(this);
  if (engine::Image* picture = imgItem.get()) {
    engine::Object* target = picture->gameObject();
    sequence.Append(engine::Tweens::Scale(target, {0.8f, 0.8f, 1}, 0.15))
        .Append(engine::Tweens::Scale(target, {0.65f, 0.65f, 1}, 0.15))
        .Append(engine::Tweens::Scale(target, {0.7f, 0.7f, 1}, 0.15));
  } else {
    sequence.AppendInterval(0.45);
  }
  sequence.OnComplete([self] {
    UpgradeClaimController* popup = self.get();
    if (!popup) return;
    if (popup->datas.empty()) {
      popup->ShowClaimButton();
      return;
    }
    // From one item to the next takes 0.45 for the bounce, 0.5 here and 0.84 for the box, 1.79
    // seconds in all.
    engine::Tweens::DelayedCall(popup, kBetweenItems, [self] {
      if (UpgradeClaimController* p = self.get()) p->InitData();
    });
  });
}

// The name's key is built from hotel and item: hotel 2, item 5 gives "Upgrade/upgr_2_5". Without
// an atlas or an image name the sprite is cleared, so the previous item's picture does not remain.
void UpgradeClaimController::SetImgItem() {
  if (engine::Text* label = txtName.get())
    label->text =
        I18nExtension::GetTextI18n("Upgrade/upgr_" + std::to_string(mapId) + "_" + std::to_string(currentData.id));
  engine::Image* picture = imgItem.get();
  if (!picture) return;
  picture->sprite = upgradeAtlas && currentData.img ? upgradeAtlas->GetSprite(*currentData.img) : nullptr;
  if (engine::RectTransform* rect = picture->gameObject()->rectTransform()) {
    rect->set_sizeDelta({currentData.iconWidth, currentData.iconHeight});
    rect->set_anchoredPosition({currentData.iconPosX, currentData.iconPosY});
  }
}

// waitingClaim is true only while the button is offered, so a second tap, or one during an
// animation, announces nothing twice.
void UpgradeClaimController::OnClickBtnClaim() {
  if (finished || !waitingClaim) return;
  waitingClaim = false;
  Announce();
  InitData();
}

// The list is emptied before any event goes out, so a listener that closes this popup finds
// nothing left to announce again.
void UpgradeClaimController::Announce() {
  std::vector<UpgradeData> done = std::move(claimed);
  claimed.clear();
  for (const UpgradeData& row : done) UpgradeActions::AnnounceClaimed(mapId, row);
}

// Also reached by closing early. Items already shown were saved as claimed and still get their
// announcement here; those left in `datas` were never marked, so they stay due for a later visit.
void UpgradeClaimController::Finish() {
  if (finished) return;
  finished = true;
  waitingClaim = false;
  Announce();
  // Moved out before the call, so the popup no longer holds the callback while it runs, and
  // `finished` already turns away a nested Finish.
  std::function<void()> finish = std::move(onFinish);
  onFinish = nullptr;
  if (finish) finish();
  engine::Tweens::Kill(this);  // no step of the hand-over runs after this
  OnHideAnimation();
}

void UpgradeClaimController::OnClickBtnClose() { Finish(); }

// A tap beside the popup counts as closing it, with the same announcements and callback.
void UpgradeClaimController::OnClickBtnOutSide() { Finish(); }
