#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "screens/tutorial/ui_focus_types.h"

// The tutorials' screen-wide layer: a dimming cover with up to two focus
// holes cut into it (a mask material on the cover), a frame over each hole
// whose taps run that hole's actions, and a pointing hand at the hole added
// last. The cover takes every other tap (the background actions), so nothing
// under the overlay is reached while it is shown. Its content (canvas, cover
// with its button, six frames, the hand) comes from its template.
class UIFocusHelper : public SingletonPersistent<UIFocusHelper> {
 public:
  using FocusAction = std::function<void()>;

  static constexpr int HAND_POS_DELTA_X = 70;
  static constexpr int HAND_POS_DELTA_Y = 80;
  static constexpr float kMaxHoleSize = 500;

  std::shared_ptr<engine::Material> _material;  // the cover's, where shapes and holes are set
  engine::Ref<engine::Canvas> _focusLayerCanvas;
  std::vector<engine::Ref<engine::Image>> imgFocus;  // frames by UIFocusType value
  engine::Ref<engine::Object> handImg;
  engine::Ref<engine::SkeletonGraphic> skeletonHand;
  engine::Ref<engine::Object> rootNode;  // active exactly while the overlay is shown
  engine::Ref<engine::Image> _coverImage;
  engine::Ref<engine::Button> btnBackground;
  const engine::Shader* shaderNone = nullptr;
  const engine::Shader* shaderCircle = nullptr;
  const engine::Shader* shaderRect = nullptr;
  const engine::Shader* shaderCircleRect = nullptr;
  const engine::Shader* shaderTwoCircle = nullptr;
  const engine::Shader* shaderFull = nullptr;
  UIFocusShaderType currentShaderType = UIFocusShaderType::NONE;
  // The size and centre last written to any slot of either kind.
  engine::Vector2 currentShaderSize;
  engine::Vector4 currentShaderCenter;
  // By UIFocusType value; an entry may hold no action.
  std::map<int, FocusAction> m_OnClickBackgroundCallbacks;
  std::map<int, FocusAction> m_OnClickFocusCallbacks;
  std::map<int, FocusAction> m_OnDoubleClickFocusCallbacks;
  std::map<int, FocusAction> m_OnclickSkipAllCallbacks;  // kept and dropped, never run
  // The cover's dimming alpha; -1: the cover's own alpha when the overlay starts.
  float defaultAlpha = -1;
  // A hole was moved directly: the pending delayed placement must not move it back.
  bool changedOldPosAndSize = false;

  JSON_FIELDS_BEGIN(UIFocusHelper)
  JSON_FIELD(imgFocus)
  JSON_FIELD(handImg)
  JSON_FIELD(skeletonHand)
  JSON_FIELD(rootNode)
  JSON_FIELD(_coverImage)
  JSON_FIELD(btnBackground)
  JSON_FIELD(defaultAlpha)
  JSON_FIELDS_END

  // Adds one hole to the current shape and shows the overlay. With a delay
  // the dimmed cover shows at once and the hole, its frame, hand and actions
  // after `delayCircleTime` seconds of real time; a later call (or a hide)
  // cancels a placement still waiting. `center` is a world position, `size`
  // the hole's radii or half sizes in canvas units (at most 500).
  void AddOneFocus(UIFocusType type, engine::Vector3 center, engine::Vector2 size, bool isShowImage,
                   UIFocusHandAnim handIndex, FocusAction OnClickBackgroundCallback, FocusAction OnClickFocusCallback,
                   FocusAction OnDoubleClickFocusCallback, FocusAction OnclickSkipAllCallback,
                   UIFocusHandDirection handDirection = UIFocusHandDirection::BOTTOM_RIGHT, float delayCircleTime = 0);
  // One hole on a fresh shape.
  void SetFocusOne(UIFocusType type, engine::Vector3 center, engine::Vector2 size, bool isShowImage,
                   UIFocusHandAnim handIndex, FocusAction OnClickBackgroundCallback, FocusAction OnClickFocusCallback,
                   FocusAction OnDoubleClickFocusCallback, FocusAction OnclickSkipAllCallback,
                   UIFocusHandDirection handDirection = UIFocusHandDirection::BOTTOM_RIGHT, float delayCircleTime = 0);
  // Empties every hole and hides the overlay.
  void HideForcus();
  // No dimming; holes and taps stay as they are.
  void HideBlur();
  void ShowBlur();
  bool IsActiveFocus() const;
  // Moves the hole of `type` at once; actions and the shape stay. A hand
  // of NONE leaves the hand as it is.
  void ChangeOldFocusPositionSize(UIFocusType type, engine::Vector3 center, engine::Vector2 size, bool isShowImage,
                                  UIFocusHandAnim handIndex, UIFocusHandDirection handDirection);
  // Hides the overlay, its frames and hand, resets every slot and drops
  // every action; a placement still waiting is cancelled. The shape and the
  // remembered centre and size stay.
  void ResetView();
  // Moves the mask shape on, carrying the remembered hole into slot 0 of its
  // kind where the table asks; Full starts from a reset view.
  void ChangeShader(UIFocusShaderType toShaderType);
  void ResetViewCircle(int index);
  void ResetViewRect(int index);
  void SetCenterCircle(int index, engine::Vector4 center);
  void SetCenterRect(int index, engine::Vector4 center);
  // Sizes above 500 are logged and clamped.
  void SetSizeCircle(int index, float dimX, float dimY);
  void SetSizeRect(int index, engine::Vector2 size);
  void OnSetHandDirection(UIFocusHandDirection handDirection);
  void RemoveAllListener();
  void PreloadShader();

  // The local point of `canvas`'s rect under the screen point (world.x,
  // world.y), through the camera on the canvas's own object.
  static engine::Vector2 WordToCanvasPos(engine::Canvas* canvas, engine::Vector3 world);
  // The canvas that holds the overlay (found once among its parents).
  engine::Canvas* FocusLayerFocusLayerCanvas();
  engine::Camera* UICamera();

  // The background tap: the background actions in ascending key order.
  void OnClickBackground();
  // A frame's taps: the action stored under `focusIndex`, when there is one.
  void InputClickController_OnSingleTap(int focusIndex);
  void InputClickController_OnDoubleTap(int focusIndex);

 protected:
  void Start() override;

 private:
  struct Placement {
    UIFocusType type;
    engine::Vector3 center;
    engine::Vector2 size;
    bool isShowImage;
    UIFocusHandAnim handIndex;
    UIFocusHandDirection handDirection;
  };
  // Start-up, once: at start, or at the first operation before it.
  void StartUp();
  void Place(const Placement& p, FocusAction background, FocusAction focus, FocusAction doubleTap, FocusAction skipAll);
  // Centre conversion, slot writes and the frame; the hand when asked.
  void MoveHole(const Placement& p, bool moveHand);
  void SetCoverAlpha(float alpha);
  engine::Image* Frame(UIFocusType type) const;

  bool startedUp_ = false;
  engine::RoutineHandle pendingPlacement_;
};
