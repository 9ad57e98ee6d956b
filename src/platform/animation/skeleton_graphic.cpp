/*
 * Plays animations on tracks and turns the resulting pose into screen corners for each part.
 * Initialize loads the data and sprites and starts a fresh AnimationState, Update advances it, and
 * BonePosition and Describe work the pose out of the tracks when asked. The pose knows nothing of
 * the flip: both readers negate x afterwards, so they must stay in step.
 */
#include "platform/animation/skeleton_graphic.h"

#include "platform/animation/skeleton_pose.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/ui/rect_transform.h"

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
  // The queue goes too, because its delays were measured on the entry being replaced.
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
  // The delay counts from the start of the entry before, not from now. With a 1.2 s entry before
  // it and `delay` 0, the new one gets 1.2.
  const TrackEntry& before = queued_[t].empty() ? *current_[t] : queued_[t].back();
  queued_[t].push_back(TrackEntry{a->name, a->duration, loop, 0, delay > 0 ? delay : before.duration});
  // This pointer holds only while the entry is queued: Update copies the entry into `current_` and
  // pops it.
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
    // One long step can pass through several entries. At 1.0 s played, a next delay of 1.2 and a
    // step of 0.5, 0.2 finishes the old entry and the new one starts with 0.3.
    while (current_[t]) {
      TrackEntry& e = *current_[t];
      auto& queue = queued_[t];
      if (queue.empty() || e.trackTime + left < queue.front().delay) {
        e.trackTime += left;
        // A one-shot stops exactly at its duration, which IsComplete tests; a looping entry counts
        // on, and the pose wraps its time.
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
  if (overwrite || !data_) {
    data_ = skeletonDataAsset.empty() ? nullptr : SkeletonData::Load(skeletonDataAsset);
    partSprites_.clear();
    for (const PartData& part : data_ ? data_->parts : std::vector<PartData>{}) {
      auto sprite = SpriteAtlases::FindSprite(part.atlas, part.sprite);
      if (!sprite)
        Log::Error("Sprite '" + part.sprite + "' of atlas '" + part.atlas + "' not found (" + skeletonDataAsset + ").");
      // A sprite that was not found is stored as null, because Describe pairs `partSprites_` with
      // the parts by index.
      partSprites_.push_back(std::move(sprite));
    }
  }
  // Must follow the loading, since the state looks names up in the data it is given here, and must
  // precede SetAnimation, which would otherwise be wiped.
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
  const int index = data_ ? data_->BoneIndex(bone) : -1;
  if (index < 0) return std::nullopt;
  const Vector2 p = PoseSkeleton(*data_, state_)[static_cast<size_t>(index)].position;
  return Vector2{flipX_ ? -p.x : p.x, p.y};
}

void SkeletonGraphic::Describe(DrawItem& item) const {
  item.kind = DrawItem::Kind::Skeleton;
  const TrackEntry* e = state_.GetCurrent(0);
  // Set before the early return, so a skeleton without parts still has its label.
  item.animation = e ? e->animation : std::string();
  if (!data_ || data_->parts.empty()) return;
  // The graphic's local space onto the screen through its rect's corners;
  // a rect without size maps one unit to one screen unit.
  Vector2 origin = item.corners[0], s{1, 0}, t{0, 1};
  if (const RectTransform* rt = gameObject()->rectTransform()) {
    const Rect r = rt->rect();
    if (r.width > 0 && r.height > 0) {
      // `s` and `t` are the screen steps of one local unit along x and y. With rect x -50, width
      // 100 and corners at 300 and 500, `s` is 2 and the local origin lands at 300 + 100 = 400.
      s = (item.corners[3] - item.corners[0]) / r.width;
      t = (item.corners[1] - item.corners[0]) / r.height;
      origin = item.corners[0] - s * r.x - t * r.y;
    }
  }
  auto toScreen = [&](Vector2 local) { return origin + s * (flipX_ ? -local.x : local.x) + t * local.y; };
  const std::vector<BonePose> pose = PoseSkeleton(*data_, state_);
  for (size_t i = 0; i < data_->parts.size(); ++i) {
    const PartData& part = data_->parts[i];
    const std::shared_ptr<const Sprite>& sprite = partSprites_[i];
    const BonePose& bone = pose[static_cast<size_t>(data_->BoneIndex(part.bone))];
    // The part's size in units: its sprite's pixels at 100 a unit.
    Vector2 size{64, 64}, pivot{0.5f, 0.5f};
    if (sprite) {
      // A sprite 128 pixels wide at 200 pixels per unit becomes 64 units. Without a sprite the
      // part keeps a centred 64 by 64 box.
      size = Vector2{sprite->rect.width, sprite->rect.height} * (100 / sprite->pixelsPerUnit);
      pivot = sprite->pivot;
    }
    size = Vector2::Scale(size, {part.scaleX, part.scaleY});
    // Only the bone's scale goes in here; the part's own scale is already in `size` and would
    // otherwise count twice.
    BonePose at{bone.Apply({part.x, part.y}), bone.rotation + part.rotation, bone.scale};
    // Puts the pivot at the part's zero point: a centred pivot and size 64 give -32 to 32.
    const Vector2 lo{-pivot.x * size.x, -pivot.y * size.y};
    const Vector2 hi{lo.x + size.x, lo.y + size.y};
    DrawPart drawn;
    drawn.name = part.sprite;
    drawn.sprite = sprite;
    drawn.corners[0] = toScreen(at.Apply(lo));
    drawn.corners[1] = toScreen(at.Apply({lo.x, hi.y}));
    drawn.corners[2] = toScreen(at.Apply(hi));
    drawn.corners[3] = toScreen(at.Apply({hi.x, lo.y}));
    item.parts.push_back(std::move(drawn));
  }
}

}  // namespace engine
