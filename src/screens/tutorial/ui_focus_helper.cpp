/*
 * Cuts holes into a cover image by writing centres and sizes into its mask material, and puts a
 * frame and a pointing hand on them. AddOneFocus picks a shader that fits the holes, then Place
 * stores the hole's actions and MoveHole converts the position and writes the shape, at once or
 * after a delay. The last centre and size written are remembered, so that ChangeShader can carry a
 * hole over to another shader. Taps come back from FocusActionHandle or the background button and
 * are looked up in tables keyed by the focus type.
 */
#include "screens/tutorial/ui_focus_helper.h"

#include <iterator>

#include "foundation/utils/behaviour_extensions.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/graphics/mask_shape.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(UIFocusHelper);

namespace {

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Limits the upper end only; zero and negative sizes pass unchanged.
float Clamped(float value, const char* message) {
  if (value <= UIFocusHelper::kMaxHoleSize) return value;
  engine::Log::Error(message + engine::ToText(value));
  return UIFocusHelper::kMaxHoleSize;
}

}  // namespace

void UIFocusHelper::Start() { StartUp(); }

// Also called by the methods that open, move or hide a focus, since another component's Start can
// reach them before this one's. The flag makes later calls do nothing.
void UIFocusHelper::StartUp() {
  if (startedUp_) return;
  startedUp_ = true;
  if (engine::Image* cover = _coverImage.get()) {
    cover->GetMaterial();
    _material = cover->material;
    // -1 means no alpha was configured, so the cover's own one becomes the value that ShowBlur and
    // AddOneFocus restore.
    if (defaultAlpha == -1) defaultAlpha = cover->color.a;
  }
  PreloadShader();
  Show(rootNode.get(), false);
  // Comes after the material is fetched, because clearing the mask slots needs it.
  ResetView();
  if (engine::Button* button = btnBackground.get())
    button->onClick.AddListener([self = engine::Ref<UIFocusHelper>(this)] {
      if (UIFocusHelper* helper = self.get()) helper->OnClickBackground();
    });
}

// Looked up once here; ChangeShader then picks from these by type.
void UIFocusHelper::PreloadShader() {
  shaderNone = engine::Shader::Find(UIFocusShapes::ShaderName(UIFocusShaderType::NONE));
  shaderCircle = engine::Shader::Find(UIFocusShapes::ShaderName(UIFocusShaderType::Circle));
  shaderRect = engine::Shader::Find(UIFocusShapes::ShaderName(UIFocusShaderType::Rect));
  shaderCircleRect = engine::Shader::Find(UIFocusShapes::ShaderName(UIFocusShaderType::Circle_Rect));
  shaderTwoCircle = engine::Shader::Find(UIFocusShapes::ShaderName(UIFocusShaderType::TwoCircle));
  shaderFull = engine::Shader::Find(UIFocusShapes::ShaderName(UIFocusShaderType::Full));
}

void UIFocusHelper::SetCoverAlpha(float alpha) { UIUtils::SetAlpha(_coverImage.get(), alpha); }

void UIFocusHelper::AddOneFocus(UIFocusType type, engine::Vector3 center, engine::Vector2 size, bool isShowImage,
                                UIFocusHandAnim handIndex, FocusAction OnClickBackgroundCallback,
                                FocusAction OnClickFocusCallback, FocusAction OnDoubleClickFocusCallback,
                                FocusAction OnclickSkipAllCallback, UIFocusHandDirection handDirection,
                                float delayCircleTime) {
  StartUp();
  SetCoverAlpha(defaultAlpha);
  // The new type is combined with the shader in use, so holes already open are taken into account.
  ChangeShader(UIFocusShapes::Combine(currentShaderType, type));
  // No size given and none remembered: there is nothing to cut.
  if (size == engine::Vector2{} && currentShaderSize == engine::Vector2{}) ChangeShader(UIFocusShaderType::NONE);
  // Has to follow the shader change: switching to Full runs ResetView, which hides the root.
  Show(rootNode.get(), true);
  // Only a move made after this call may override the placement below.
  changedOldPosAndSize = false;
  // One placement can wait at a time; a newer call drops the older one together with its actions.
  StopCoroutine(pendingPlacement_);
  pendingPlacement_ = {};

  Placement p{type, center, size, isShowImage, handIndex, handDirection};
  // With a delay, the shader, cover alpha and root have changed by now, while the hole, frame,
  // hand and actions wait for Place.
  if (delayCircleTime == 0) {
    Place(p, std::move(OnClickBackgroundCallback), std::move(OnClickFocusCallback),
          std::move(OnDoubleClickFocusCallback), std::move(OnclickSkipAllCallback));
    return;
  }
  // The routine belongs to this component and ends with it.
  pendingPlacement_ = BehaviourExtensions::InvokeSafe(
      this,
      [this, p, bg = std::move(OnClickBackgroundCallback), focus = std::move(OnClickFocusCallback),
       dbl = std::move(OnDoubleClickFocusCallback),
       skip = std::move(OnclickSkipAllCallback)] { Place(p, bg, focus, dbl, skip); },
      delayCircleTime);
}

void UIFocusHelper::SetFocusOne(UIFocusType type, engine::Vector3 center, engine::Vector2 size, bool isShowImage,
                                UIFocusHandAnim handIndex, FocusAction OnClickBackgroundCallback,
                                FocusAction OnClickFocusCallback, FocusAction OnDoubleClickFocusCallback,
                                FocusAction OnclickSkipAllCallback, UIFocusHandDirection handDirection,
                                float delayCircleTime) {
  StartUp();
  // ResetView leaves the shader type alone, so it is set to NONE here; otherwise AddOneFocus would
  // combine the new hole with the old type.
  ChangeShader(UIFocusShaderType::NONE);
  ResetView();
  AddOneFocus(type, center, size, isShowImage, handIndex, std::move(OnClickBackgroundCallback),
              std::move(OnClickFocusCallback), std::move(OnDoubleClickFocusCallback), std::move(OnclickSkipAllCallback),
              handDirection, delayCircleTime);
}

void UIFocusHelper::Place(const Placement& p, FocusAction background, FocusAction focus, FocusAction doubleTap,
                          FocusAction skipAll) {
  // The same number is the focusIndex that a frame sends back on a tap. A second hole of the same
  // type replaces the first one's actions.
  const int key = static_cast<int>(p.type);
  m_OnClickBackgroundCallbacks[key] = std::move(background);
  m_OnClickFocusCallbacks[key] = std::move(focus);
  m_OnDoubleClickFocusCallbacks[key] = std::move(doubleTap);
  m_OnclickSkipAllCallbacks[key] = std::move(skipAll);
  // Fetched again so that the writes go to the material the cover uses now.
  if (engine::Image* cover = _coverImage.get()) _material = cover->material;
  // ChangeOldFocusPositionSize ran during the delay. The hole already stands at the newer place,
  // so only the actions are stored and the older position is discarded.
  if (changedOldPosAndSize) {
    changedOldPosAndSize = false;
    pendingPlacement_ = {};
    return;
  }
  MoveHole(p, true);
  pendingPlacement_ = {};
}

void UIFocusHelper::MoveHole(const Placement& p, bool moveHand) {
  engine::Camera* camera = UICamera();
  engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, p.center);
  // Stays the plain screen point when there is no canvas to convert into.
  engine::Vector2 local = screen;
  if (engine::Canvas* canvas = FocusLayerFocusLayerCanvas())
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), screen, camera, &local);
  const engine::Vector4 holeCenter{local.x, local.y, 0, 0};

  // The slot picks which of the material's circles or rectangles this type writes to.
  const int slot = UIFocusShapes::Slot(p.type);
  if (UIFocusShapes::IsCircle(p.type)) {
    SetCenterCircle(slot, holeCenter);
    SetSizeCircle(slot, p.size.x, p.size.y);
  } else {
    SetCenterRect(slot, holeCenter);
    SetSizeRect(slot, p.size);
  }

  if (engine::Image* frame = Frame(p.type)) {
    if (p.isShowImage) {
      frame->transform()->set_localPosition({local.x, local.y, 0});
      // The frame is drawn larger than the size given: {100, 80} becomes 100 * 2.2 + 30 = 250 wide
      // and 80 * 2 + 30 = 190 high.
      if (engine::RectTransform* rt = frame->rectTransform())
        rt->set_sizeDelta({p.size.x * 2.2f + 30, p.size.y * 2 + 30});
      frame->gameObject()->SetActive(true);
    } else {
      frame->gameObject()->SetActive(false);
    }
  }

  // Leaves the hand exactly as it was, shown or hidden.
  if (!moveHand) return;
  // Both kinds of click show the same hand animation. NONE hides the hand, and any other value
  // leaves it unchanged.
  if (p.handIndex == UIFocusHandAnim::CLICK || p.handIndex == UIFocusHandAnim::DOUBLE_CLICK) {
    if (engine::Object* hand = handImg.get()) {
      hand->SetActive(true);
      hand->transform()->set_localPosition({local.x, local.y, 0});
    }
    OnSetHandDirection(p.handDirection);
    if (engine::SkeletonGraphic* skeleton = skeletonHand.get()) {
      skeleton->startingAnimation = "animation";
      skeleton->Initialize(false);
    }
  } else if (p.handIndex == UIFocusHandAnim::NONE) {
    Show(handImg.get(), false);
  }
}

// Moves a hole without touching the shader or the stored actions. The flag tells a placement still
// waiting to keep this position. NONE as handIndex leaves the hand alone here, whereas in
// AddOneFocus it hides it.
void UIFocusHelper::ChangeOldFocusPositionSize(UIFocusType type, engine::Vector3 center, engine::Vector2 size,
                                               bool isShowImage, UIFocusHandAnim handIndex,
                                               UIFocusHandDirection handDirection) {
  StartUp();
  if (engine::Image* cover = _coverImage.get()) _material = cover->material;
  changedOldPosAndSize = true;
  MoveHole({type, center, size, isShowImage, handIndex, handDirection}, handIndex != UIFocusHandAnim::NONE);
}

void UIFocusHelper::HideForcus() {
  StartUp();
  ResetView();
  Show(rootNode.get(), false);
}

// Just the cover turns transparent; holes, frames and actions stay in force.
void UIFocusHelper::HideBlur() { SetCoverAlpha(0); }

void UIFocusHelper::ShowBlur() { SetCoverAlpha(defaultAlpha); }

// True from the moment AddOneFocus is called, even while its hole still waits for the delay.
bool UIFocusHelper::IsActiveFocus() const {
  const engine::Object* root = rootNode.get();
  return root && root->activeSelf();
}

// Hides everything and empties the mask slots. The shader type and the remembered centre and size
// survive, so a caller that wants to start afresh must also change the shader.
void UIFocusHelper::ResetView() {
  // A placement still waiting would bring back a stale hole, frame and hand.
  StopCoroutine(pendingPlacement_);
  pendingPlacement_ = {};
  Show(rootNode.get(), false);
  for (const auto& frame : imgFocus)
    if (engine::Image* image = frame.get()) image->gameObject()->SetActive(false);
  Show(handImg.get(), false);
  if (!_material) return;
  for (int i = 0; i < engine::MaskParams::kSlots; ++i) {
    ResetViewCircle(i);
    ResetViewRect(i);
  }
  RemoveAllListener();
}

void UIFocusHelper::ChangeShader(UIFocusShaderType toShaderType) {
  // The same type again returns early, which keeps the slots and the holes in them.
  if (!_material || toShaderType == currentShaderType) return;
  const engine::Shader* const shaders[] = {shaderNone,       shaderCircle,    shaderRect,
                                           shaderCircleRect, shaderTwoCircle, shaderFull};
  const auto index = static_cast<size_t>(toShaderType);
  const engine::Shader* shader = index < std::size(shaders) ? shaders[index] : nullptr;
  // Without a shader for the type, the material keeps its present one.
  if (shader) _material->set_shader(*shader);

  const UIFocusShaderType from = currentShaderType;
  switch (toShaderType) {
    case UIFocusShaderType::Circle:
      ResetViewCircle(0);
      break;
    case UIFocusShaderType::Rect:
      ResetViewRect(0);
      break;
    case UIFocusShaderType::Circle_Rect:
      ResetViewCircle(0);
      ResetViewRect(0);
      // The slots were just zeroed, so the hole already open is written back from the remembered
      // values. From Rect with size {100, 80}, rectangle 0 gets its centre and {100, 80} again,
      // and circle 0 stays empty for the new hole.
      if (from == UIFocusShaderType::Rect) {
        SetCenterRect(0, currentShaderCenter);
        SetSizeRect(0, currentShaderSize);
      } else if (from == UIFocusShaderType::Circle) {
        SetCenterCircle(0, currentShaderCenter);
        SetSizeCircle(0, currentShaderSize.x, currentShaderSize.y);
      }
      break;
    case UIFocusShaderType::TwoCircle:
      // The circle already open returns to slot 0.
      ResetViewCircle(0);
      if (from == UIFocusShaderType::Circle) {
        SetCenterCircle(0, currentShaderCenter);
        SetSizeCircle(0, currentShaderSize.x, currentShaderSize.y);
      }
      break;
    case UIFocusShaderType::Full:
      // Also cancels a waiting placement and hides the root, which AddOneFocus shows again
      // afterwards.
      ResetView();
      break;
    default:
      break;
  }
  currentShaderType = toShaderType;
}

// Must not clear currentShaderCenter or currentShaderSize: ChangeShader reads them right after
// this call to restore the hole. The same holds for ResetViewRect.
void UIFocusHelper::ResetViewCircle(int index) {
  if (!_material) return;
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kCircleSizeX, index), 0);
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kCircleSizeY, index), 0);
  _material->SetVector(engine::MaskParams::Slot(engine::MaskParams::kCircleCenter, index), {});
}

void UIFocusHelper::ResetViewRect(int index) {
  if (!_material) return;
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kRectSizeX, index), 0);
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kRectSizeY, index), 0);
  _material->SetVector(engine::MaskParams::Slot(engine::MaskParams::kRectCenter, index), {});
}

void UIFocusHelper::SetCenterCircle(int index, engine::Vector4 center) {
  if (!_material) return;
  _material->SetVector(engine::MaskParams::Slot(engine::MaskParams::kCircleCenter, index), center);
  // One remembered centre serves circles and rectangles alike, so it belongs to whichever was set
  // last.
  currentShaderCenter = center;
}

void UIFocusHelper::SetCenterRect(int index, engine::Vector4 center) {
  if (!_material) return;
  _material->SetVector(engine::MaskParams::Slot(engine::MaskParams::kRectCenter, index), center);
  currentShaderCenter = center;
}

void UIFocusHelper::SetSizeCircle(int index, float dimX, float dimY) {
  dimX = Clamped(dimX, "Set size dimX >500 : ");
  dimY = Clamped(dimY, "Set size dimY >500 : ");
  // The limited size is remembered, so carrying the hole over does not log the error a second
  // time.
  currentShaderSize = {dimX, dimY};
  if (!_material) return;
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kCircleSizeX, index), dimX);
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kCircleSizeY, index), dimY);
}

void UIFocusHelper::SetSizeRect(int index, engine::Vector2 size) {
  size.x = Clamped(size.x, "Set size size.x >500 : ");
  size.y = Clamped(size.y, "Set size size.y >500 : ");
  currentShaderSize = size;
  if (!_material) return;
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kRectSizeX, index), size.x);
  _material->SetFloat(engine::MaskParams::Slot(engine::MaskParams::kRectSizeY, index), size.y);
}

// The signs mirror the hand and pick its side. TOP_LEFT gives -1 and -1: scale {-0.7, -0.7},
// position {-HAND_POS_DELTA_X, +HAND_POS_DELTA_Y}, up and to the left of the hole. An unknown
// direction leaves the hand as it was.
void UIFocusHelper::OnSetHandDirection(UIFocusHandDirection handDirection) {
  float sx = 0, sy = 0;
  switch (handDirection) {
    case UIFocusHandDirection::BOTTOM_RIGHT:
      sx = 1, sy = 1;
      break;
    case UIFocusHandDirection::BOTTOM_LEFT:
      sx = -1, sy = 1;
      break;
    case UIFocusHandDirection::TOP_LEFT:
      sx = -1, sy = -1;
      break;
    case UIFocusHandDirection::TOP_RIGHT:
      sx = 1, sy = -1;
      break;
    default:
      return;
  }
  engine::SkeletonGraphic* skeleton = skeletonHand.get();
  if (!skeleton) return;
  // Mirrored on an axis, the hand moves to that side of the hole (an upright
  // hand sits below it).
  skeleton->transform()->set_localScale({0.7f * sx, 0.7f * sy, 0});
  skeleton->transform()->set_localPosition({sx * HAND_POS_DELTA_X, -sy * HAND_POS_DELTA_Y, 0});
}

void UIFocusHelper::RemoveAllListener() {
  m_OnClickBackgroundCallbacks.clear();
  m_OnClickFocusCallbacks.clear();
  m_OnDoubleClickFocusCallbacks.clear();
  m_OnclickSkipAllCallbacks.clear();
}

// The point's x and y are taken as screen coordinates, without the camera projection that MoveHole
// does first. They come back unchanged when there is no canvas.
engine::Vector2 UIFocusHelper::WordToCanvasPos(engine::Canvas* canvas, engine::Vector3 world) {
  engine::Vector2 local{world.x, world.y};
  if (!canvas) return local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), {world.x, world.y},
                                                                   canvas->GetComponent<engine::Camera>(), &local);
  return local;
}

engine::Canvas* UIFocusHelper::FocusLayerFocusLayerCanvas() {
  // Searched for on first use, and again for as long as none is held.
  if (!_focusLayerCanvas) _focusLayerCanvas = GetComponentInParent<engine::Canvas>();
  return _focusLayerCanvas.get();
}

engine::Camera* UIFocusHelper::UICamera() {
  engine::Canvas* canvas = FocusLayerFocusLayerCanvas();
  return canvas ? canvas->worldCamera.get() : nullptr;
}

engine::Image* UIFocusHelper::Frame(UIFocusType type) const {
  // The frames must be listed in the order of the UIFocusType values. A negative value turns into
  // a huge index and so gives null, like one past the end.
  const auto index = static_cast<size_t>(type);
  return index < imgFocus.size() ? imgFocus[index].get() : nullptr;
}

void UIFocusHelper::OnClickBackground() {
  // Looked up key by key: an action may add or drop holes.
  for (int key = 0; key <= 5; ++key) {
    auto it = m_OnClickBackgroundCallbacks.find(key);
    if (it == m_OnClickBackgroundCallbacks.end() || !it->second) continue;
    // A copy, because the stored function may be erased while it runs.
    FocusAction action = it->second;
    action();
  }
}

void UIFocusHelper::InputClickController_OnSingleTap(int focusIndex) {
  auto it = m_OnClickFocusCallbacks.find(focusIndex);
  // A frame without a stored action ignores the tap.
  if (it == m_OnClickFocusCallbacks.end() || !it->second) return;
  FocusAction action = it->second;  // the action may reset the tables
  action();
}

void UIFocusHelper::InputClickController_OnDoubleTap(int focusIndex) {
  auto it = m_OnDoubleClickFocusCallbacks.find(focusIndex);
  // There is no fallback to the single-tap action, which FocusActionHandle has already cancelled
  // by now.
  if (it == m_OnDoubleClickFocusCallbacks.end() || !it->second) return;
  FocusAction action = it->second;
  action();
}
