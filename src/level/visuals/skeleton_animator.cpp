/*
 * Starts, freezes and reads animations on the skeletal graphic that the resource component refers
 * to. The graphic is looked up anew on each call through Graphic(), and without one the calls
 * change nothing.
 */
#include "level/visuals/skeleton_animator.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("SkeletonAnimator", GamePlay::SkeletonAnimator);

namespace GamePlay {

void SkeletonAnimator::OnEnable() {
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
}

engine::SkeletonGraphic* SkeletonAnimator::Graphic() const {
  const ResourceFile* resource = resourceFile.get();
  return resource ? resource->skeGraphic.get() : nullptr;
}

void SkeletonAnimator::PlayAnim(const std::string& name, float seconds) {
  engine::SkeletonGraphic* graphic = Graphic();
  if (!graphic) return;
  // Must be set before Initialize(true), which rebuilds the graphic from its starting animation.
  graphic->startingAnimation = name;
  const float duration = graphic->AnimationDuration(name);
  // A 2 second animation asked to last 4 gets a time scale of 0.5. If either time is not above 0
  // the old scale stays.
  if (seconds > 0 && duration > 0) graphic->timeScale = duration / seconds;
  graphic->Initialize(true);
}

void SkeletonAnimator::SetAnim(const std::string& name) {
  engine::SkeletonGraphic* graphic = Graphic();
  if (!graphic) return;
  graphic->startingAnimation = name;
  graphic->Initialize(true);
}

void SkeletonAnimator::Pause() {
  if (engine::SkeletonGraphic* graphic = Graphic()) graphic->freeze = true;
}

void SkeletonAnimator::UnPause() {
  if (engine::SkeletonGraphic* graphic = Graphic()) graphic->freeze = false;
}

std::string SkeletonAnimator::GetCurrentAnim() const {
  engine::SkeletonGraphic* graphic = Graphic();
  if (!graphic) return "";
  const engine::TrackEntry* entry = graphic->animationState().GetCurrent(0);
  // With nothing on track 0, the starting animation's name stands in.
  return entry ? entry->animation : graphic->startingAnimation;
}

}  // namespace GamePlay
