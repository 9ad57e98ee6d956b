/*
 * Carries a popup from creation to removal. PopupManager calls Init and then OnShow, and Start
 * binds the buttons on the first frame. A tap goes through a virtual click method to
 * OnHideAnimation, whose end calls SetHideCallBack; that leaves the table through ClosePopups,
 * which marks the popup closed, and then runs the hide callback. The hiding and closed flags keep
 * late taps and finished tweens from repeating any of this.
 */
#include "screens/popups/ui_popup.h"

#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/popups/popup_manager.h"

ENGINE_REGISTER_COMPONENT(UIPopup);

namespace {

engine::Image* BackdropImage(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? b->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void UIPopup::Awake() {
  canvas = GetComponent<engine::Canvas>();
  // A popup without a root keeps this opacity, because OnShowAnimation returns before it touches
  // the backdrop.
  if (engine::Image* image = BackdropImage(btnOutSide)) image->color.a = 0.9f;
}

void UIPopup::Start() {
  if (engine::Button* b = btnOutSide.get()) b->onClick.AddListener(engine::Action<>(this, &UIPopup::ClickOutSide));
  // OnShow has already run by now, so a subclass can clear bindCloseButton from there.
  if (engine::Button* b = btnClose.get(); b && bindCloseButton)
    b->onClick.AddListener(engine::Action<>(this, &UIPopup::ClickClose));
  // Called last, so a subclass can add to or replace the listeners bound above.
  InitEvents();
}

void UIPopup::OnDestroy() {
  // This also drops listeners that subclasses put on these two buttons.
  if (engine::Button* b = btnOutSide.get()) b->onClick.RemoveAllListeners();
  if (engine::Button* b = btnClose.get()) b->onClick.RemoveAllListeners();
}

void UIPopup::OnShow() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // The counter starts at 2, so if nothing else has moved it the first popup gets 3 and the next
  // 4, which draws the later one on top.
  int order = ++PopupManager::sortingOrder.get();
  if (engine::Canvas* c = canvas.get()) {
    c->overrideSorting = true;
    c->sortingLayerName = "UILayer";
    c->sortingOrder = order;
  }
  OnShowAnimation();
  AudioManager::Instance()->PlayAudio(AudioConstant::Open_Popup);
}

void UIPopup::Init(std::string name, std::any arguments, std::function<void()> onHide, std::function<void()> onShow,
                   std::string suffix) {
  popupName = std::move(name);
  args = std::move(arguments);
  hideCallBack = std::move(onHide);
  showCallBack = std::move(onShow);
  suffixName = std::move(suffix);
}

void UIPopup::OnClickBtnOutSide() { OnHideAnimation(); }

void UIPopup::OnClickBtnClose() { OnHideAnimation(); }

void UIPopup::OnShowAnimation() {
  engine::Object* body = root.get();
  // Without a root there is no show animation, so SetShowCallBack, which runs at its end, is not
  // reached.
  if (!body) return;
  body->transform()->set_localScale({0.8f, 0.8f, 1});
  // The body grows from 0.8 to 1.03, dips to 0.99 and settles at 1, in 0.45 s altogether. The
  // completion step holds a Ref, so it does nothing once the popup is gone.
  engine::Tweens::NewSequence(this)
      .Append(engine::Tweens::Scale(body, {1.03f, 1.03f, 1}, 0.15))
      .Append(engine::Tweens::Scale(body, {0.99f, 0.99f, 1}, 0.15))
      .Append(engine::Tweens::Scale(body, {1, 1, 1}, 0.15))
      .OnComplete([self = engine::Ref<UIPopup>(this)] {
        if (UIPopup* p = self.get()) p->SetShowCallBack();
      });
  if (engine::Image* image = BackdropImage(btnOutSide)) {
    image->color = {0, 0, 0, 0.3f};
    engine::Tweens::Fade(image, 0.85f, 0.2).SetUpdate(true);
  }
}

void UIPopup::OnHideAnimation() {
  // One close per popup: a second request while the hide runs (or after the
  // popup was closed) starts nothing, so the hide callback runs once.
  if (hiding_ || closed_) return;
  hiding_ = true;
  AudioManager::Instance()->PlayAudio(AudioConstant::Close_Popup);
  if (engine::Image* image = BackdropImage(btnOutSide)) {
    // The fade-in lasts 0.2 s, so an early close could overlap it; without the kill two tweens
    // would drive the same alpha.
    engine::Tweens::Kill(image);
    engine::Tweens::Fade(image, 0, 0.15).SetUpdate(true);
  }
  engine::Object* body = root.get();
  if (!body) {
    // With no body to animate, the popup closes within this call.
    SetHideCallBack();
    return;
  }
  engine::Tweens::NewSequence(this)
      .Append(engine::Tweens::Scale(body, {1.05f, 1.05f, 1}, 0.1))
      .Append(engine::Tweens::Scale(body, {0.9f, 0.9f, 1}, 0.1))
      .OnComplete([self = engine::Ref<UIPopup>(this)] {
        if (UIPopup* p = self.get()) p->SetHideCallBack();
      });
}

void UIPopup::SetHideCallBack() {
  if (closed_) return;
  // The suffix is already joined to the name, hence the empty last argument. Passing this protects
  // a newer popup that has taken the key.
  PopupManager::Instance()->ClosePopups(popupName + suffixName, this, "");
  // The popup has left the table by now, so the callback can open another under the same key.
  if (hideCallBack) {
    auto callBack = hideCallBack;  // the callback may open a popup that outlives this one
    callBack();
  }
}

void UIPopup::SetShowCallBack() {
  if (closed_) return;
  if (showCallBack) showCallBack();
}

// Goes straight to ClosePopups and so bypasses SetHideCallBack, where the hide callback is run.
void UIPopup::Release() { PopupManager::Instance()->ClosePopups(popupName + suffixName, this, ""); }

void UIPopup::MarkClosed() {
  closed_ = true;
  // Set here too, so that a popup closed without animation also ignores later taps and hide
  // requests.
  hiding_ = true;
  engine::Tweens::Kill(this);
  if (engine::Object* body = root.get()) engine::Tweens::Kill(body);
  if (engine::Image* image = BackdropImage(btnOutSide)) engine::Tweens::Kill(image);
  if (gameObject()->activeInHierarchy()) StopAllCoroutines();
}
