#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/core/math.h"
#include "platform/ui/graphic.h"

namespace engine {

// One animation playing on a track.
struct TrackEntry {
  std::string animation;
  float duration = 0;
  bool loop = false;
  float trackTime = 0;  // seconds played
  float delay = 0;      // queued: starts once the previous entry has played this long
  // A one-shot animation that has played to its end (it holds its last pose).
  bool IsComplete() const { return !loop && trackTime >= duration; }
};

// The animations of a skeleton on tracks 0 to 2. Track 0 carries the body's
// animation, tracks 1 and 2 extra animations mixed over it.
class AnimationState {
 public:
  static constexpr int kTrackCount = 3;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

  // Plays `name` on `track` from its start, dropping what was queued there.
  // An unknown animation or track logs and changes nothing.
  const TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Queues `name` after the track's current entry: once it has played
  // `delay` seconds, or its whole duration when `delay` is 0 or less; at once
  // on an empty track.
  const TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  const TrackEntry* GetCurrent(int track) const;

  void Update(float seconds);

 private:
  bool Check(int track, const std::string& name, const AnimationData** found) const;
  std::shared_ptr<const SkeletonData> data_;
  std::array<std::optional<TrackEntry>, kTrackCount> current_;
  std::array<std::deque<TrackEntry>, kTrackCount> queued_;
};

// Stand-in of a skeletal animation runtime: a graphic that plays named
// animations of its skeleton data on tracks, for exactly their durations.
// The animations move the bones by their keys; the part sprites drawn on the
// bones follow, and the horizontal flip mirrors them. A skeleton without
// parts draws as a labelled placeholder (the animation on track 0).
class SkeletonGraphic : public Graphic {
 public:
  // The built-in resource path of the skeleton data.
  std::string skeletonDataAsset;
  std::string startingAnimation;
  bool startingLoop = false;
  bool initialFlipX = false;
  float timeScale = 1;
  // A frozen skeleton does not advance its animations.
  bool freeze = false;

  JSON_FIELDS_BEGIN(SkeletonGraphic)
  JSON_BASE(Graphic)
  JSON_FIELD(skeletonDataAsset)
  JSON_FIELD(startingAnimation)
  JSON_FIELD(startingLoop)
  JSON_FIELD(initialFlipX)
  JSON_FIELD(timeScale)
  JSON_FIELD(freeze)
  JSON_FIELDS_END

  // Rebuilds the skeleton: the data is read again when `overwrite` or not
  // yet read, the tracks are emptied, the flip is applied and the starting
  // animation starts from its beginning on track 0.
  void Initialize(bool overwrite);
  bool valid() const { return data_ != nullptr; }
  AnimationState& animationState() { return state_; }
  const SkeletonData* data() const { return data_.get(); }

  bool flipX() const { return flipX_; }
  // The duration of a named animation; 0 and a log line when it has none.
  float AnimationDuration(const std::string& name) const;
  // The bone's position in the graphic's local space in this frame's pose,
  // or nothing.
  std::optional<Vector2> BonePosition(const std::string& bone) const;
  // Puts the bones back in the set-up pose. The stand-in poses the bones
  // from the tracks every time it is asked, so nothing is kept to reset; the
  // tracks are not touched.
  void SetToSetupPose() {}

  void Describe(DrawItem& item) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<const SkeletonData> data_;
  // The sprites of the data's parts, looked up when the data is read.
  std::vector<std::shared_ptr<const Sprite>> partSprites_;
  AnimationState state_;
  bool flipX_ = false;
};

}  // namespace engine
