#pragma once

#include <string>

#include "level/visuals/resource_file.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace GamePlay {

// Drives the skeletal graphic of its object's resource component.
class SkeletonAnimator : public engine::Component {
 public:
  engine::Ref<ResourceFile> resourceFile;

  JSON_FIELDS_BEGIN(SkeletonAnimator)
  JSON_FIELD(resourceFile)
  JSON_FIELDS_END

  // Plays `name` stretched (or shrunk) to last `seconds`.
  void PlayAnim(const std::string& name, float seconds);
  // Plays `name` at the time scale already set.
  void SetAnim(const std::string& name);
  void Pause();
  void UnPause();
  std::string GetCurrentAnim() const;

 protected:
  void OnEnable() override;

 private:
  engine::SkeletonGraphic* Graphic() const;
};

}  // namespace GamePlay
