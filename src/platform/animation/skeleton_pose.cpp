/*
 * Works out a pose in two passes and keeps nothing between calls. The tracks first write each
 * bone's local move into `moved`, then the bones are joined to their parents in list order.
 */
#include "platform/animation/skeleton_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/animation/skeleton_graphic.h"

namespace engine {

namespace {

// Counter-clockwise with y up: 90 degrees turns (1, 0) into (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The keys' value at `time`: linear between keys, held outside them.
template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float time, Value (*value)(const Key&)) {
  // `keys` must not be empty; PoseSkeleton tests that before each call.
  if (time <= keys.front().time) return value(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    const float f = span > 0 ? (time - a.time) / span : 1;
    // Keys of 0 at 0 s and 10 at 0.5 s give 4 at 0.2 s, as `f` is 0.4.
    return value(a) + (value(b) - value(a)) * f;
  }
  return value(keys.back());
}

Vector2 Offset(const TranslateKey& k) { return {k.x, k.y}; }
Vector2 Factor(const ScaleKey& k) { return {k.x, k.y}; }
float Angle(const RotateKey& k) { return k.angle; }

// What the tracks add to one bone; the defaults leave the set-up pose unchanged.
struct Local {
  Vector2 offset;
  float rotation = 0;
  Vector2 scale{1, 1};
};

}  // namespace

Vector2 BonePose::Apply(Vector2 local) const {
  // The order matters: scale along the bone's own axes, then turn, then move.
  return position + Rotate({local.x * scale.x, local.y * scale.y}, rotation);
}

std::vector<BonePose> PoseSkeleton(const SkeletonData& data, const AnimationState& state) {
  std::vector<Local> moved(data.bones.size());
  for (int track = 0; track < AnimationState::kTrackCount; ++track) {
    const TrackEntry* entry = state.GetCurrent(track);
    const AnimationData* animation = entry ? data.FindAnimation(entry->animation) : nullptr;
    if (!animation) continue;
    float time = entry->trackTime;
    // 2.7 s into a 1.2 s loop is 0.3 s. A duration of 0 is kept from fmod, which would give NaN.
    if (entry->loop) time = animation->duration > 0 ? std::fmod(time, animation->duration) : 0;
    time = std::min(time, animation->duration);
    for (const BoneTimeline& timeline : animation->bones) {
      const int bone = data.BoneIndex(timeline.bone);
      if (bone < 0) continue;
      Local& local = moved[static_cast<size_t>(bone)];
      // Replaced, not added, and per kind: a later track with only rotate keys leaves an earlier
      // track's offset and scale in place.
      if (!timeline.translate.empty()) local.offset = Sample(timeline.translate, time, &Offset);
      if (!timeline.rotate.empty()) local.rotation = Sample(timeline.rotate, time, &Angle);
      if (!timeline.scale.empty()) local.scale = Sample(timeline.scale, time, &Factor);
    }
  }
  std::vector<BonePose> pose(data.bones.size());
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& bone = data.bones[i];
    const Local& local = moved[i];
    const Vector2 at{bone.x + local.offset.x, bone.y + local.offset.y};
    const int parent = bone.parent.empty() ? -1 : data.BoneIndex(bone.parent);
    if (parent < 0) {
      pose[i] = {at, bone.rotation + local.rotation, local.scale};
    } else {
      // Already final, because parents come earlier in the list.
      const BonePose& p = pose[static_cast<size_t>(parent)];
      // With the parent at (0, 40) and scaled 1.04 in y, a child at (-20, 35) lands at (-20,
      // 76.4).
      pose[i] = {p.Apply(at),
                 p.rotation + bone.rotation + local.rotation,
                 {p.scale.x * local.scale.x, p.scale.y * local.scale.y}};
    }
  }
  return pose;
}

}  // namespace engine
