#include "platform/animation/skeleton_graphic.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace engine {

bool AnimationState::Check(int track, const std::string& name, const AnimationData** found) const {
  if (track < 0 || track >= kTrackCount) {
    Log::Error("Animation track " + std::to_string(track) + " does not exist.");
    return false;
  }
  *found = data_ ? data_->FindAnimation(name) : nullptr;
  if (!*found) {
    Log::Error("Animation not found: " + name);
    return false;
  }
  return true;
}

const TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const AnimationData* a = nullptr;
  if (!Check(track, name, &a)) return nullptr;
  auto t = static_cast<size_t>(track);
  queued_[t].clear();
  current_[t] = TrackEntry{a->name, a->duration, loop, 0, 0};
  return &*current_[t];
}

const TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const AnimationData* a = nullptr;
  if (!Check(track, name, &a)) return nullptr;
  auto t = static_cast<size_t>(track);
  if (!current_[t]) {
    current_[t] = TrackEntry{a->name, a->duration, loop, 0, 0};
    return &*current_[t];
  }
  const TrackEntry& before = queued_[t].empty() ? *current_[t] : queued_[t].back();
  queued_[t].push_back(TrackEntry{a->name, a->duration, loop, 0, delay > 0 ? delay : before.duration});
  return &queued_[t].back();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= kTrackCount) return;
  current_[static_cast<size_t>(track)].reset();
  queued_[static_cast<size_t>(track)].clear();
}

void AnimationState::ClearTracks() {
  for (int t = 0; t < kTrackCount; ++t) ClearTrack(t);
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= kTrackCount) return nullptr;
  const auto& c = current_[static_cast<size_t>(track)];
  return c ? &*c : nullptr;
}

void AnimationState::Update(float seconds) {
  for (size_t t = 0; t < current_.size(); ++t) {
    float left = seconds;
    while (current_[t]) {
      TrackEntry& e = *current_[t];
      auto& queue = queued_[t];
      if (queue.empty() || e.trackTime + left < queue.front().delay) {
        e.trackTime += left;
        if (!e.loop && e.trackTime > e.duration) e.trackTime = e.duration;
        break;
      }
      // The next entry takes over; what is left of the step plays on it.
      left -= std::max(0.0f, queue.front().delay - e.trackTime);
      current_[t] = queue.front();
      queue.pop_front();
    }
  }
}

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  Initialize(false);
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (overwrite || !data_) data_ = skeletonDataAsset.empty() ? nullptr : SkeletonData::Load(skeletonDataAsset);
  state_ = AnimationState(data_);
  flipX_ = initialFlipX;
  if (data_ && !startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Update() {
  if (freeze || !data_) return;
  state_.Update(static_cast<float>(Time::deltaTime()) * timeScale);
}

float SkeletonGraphic::AnimationDuration(const std::string& name) const {
  const AnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
  if (!a) {
    Log::Error("Animation not found: " + name);
    return 0;
  }
  return a->duration;
}

std::optional<Vector2> SkeletonGraphic::BonePosition(const std::string& bone) const {
  const BoneData* b = data_ ? data_->FindBone(bone) : nullptr;
  if (!b) return std::nullopt;
  return Vector2{flipX_ ? -b->x : b->x, b->y};
}

void SkeletonGraphic::Describe(DrawItem& item) const {
  item.kind = DrawItem::Kind::Skeleton;
  const TrackEntry* e = state_.GetCurrent(0);
  item.animation = e ? e->animation : std::string();
}

}  // namespace engine
