#include "level/flow/level_canvas_scaler.h"

#include "platform/engine/screen.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("LevelCanvasScaler", GamePlay::LevelCanvasScaler);

namespace GamePlay {

void LevelCanvasScaler::Awake() {
  SingletonOnce<LevelCanvasScaler>::Awake();
  // Also here, so a set-up before the first frame never scales the floor by nothing.
  Compute();
}

void LevelCanvasScaler::Compute() {
  const float height = static_cast<float>(engine::Screen::height());
  if (height <= 0 || heightDefault <= 0 || widthDefault <= 0) return;
  scaleSize = (static_cast<float>(engine::Screen::width()) / height) / (widthDefault / heightDefault);
}

float LevelCanvasScaler::Current() {
  const LevelCanvasScaler* scaler = Instance();
  return scaler ? scaler->GetScaleSize() : 1.0f;
}

}  // namespace GamePlay
