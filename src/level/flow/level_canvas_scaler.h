#pragma once

#include "foundation/singleton/singleton_once.h"
#include "platform/json/record.h"

namespace GamePlay {

// The factor by which the floor is scaled to the screen's aspect:
// (screen width / height) / (widthDefault / heightDefault).
class LevelCanvasScaler : public SingletonOnce<LevelCanvasScaler> {
 public:
  float widthDefault = 1080;
  float heightDefault = 1920;
  float scaleSize = 1;

  JSON_FIELDS_BEGIN(LevelCanvasScaler)
  JSON_FIELD(widthDefault)
  JSON_FIELD(heightDefault)
  JSON_FIELDS_END

  float GetScaleSize() const { return scaleSize; }
  // The factor of the scaler of the run, 1 without one.
  static float Current();

 protected:
  void Awake() override;
  void Start() override { Compute(); }

 private:
  void Compute();
};

}  // namespace GamePlay
