#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record.h"

namespace engine {

// Keys of a bone's timeline: a value at a time (seconds from the start of
// the animation); between keys the value goes linearly, before the first
// and after the last it holds.
struct TranslateKey {
  float time = 0;
  float x = 0;
  float y = 0;
  JSON_FIELDS_BEGIN(TranslateKey)
  JSON_FIELD(time)
  JSON_FIELD(x)
  JSON_FIELD(y)
  JSON_FIELDS_END
};

struct RotateKey {
  float time = 0;
  float angle = 0;  // degrees, counter-clockwise
  JSON_FIELDS_BEGIN(RotateKey)
  JSON_FIELD(time)
  JSON_FIELD(angle)
  JSON_FIELDS_END
};

struct ScaleKey {
  float time = 0;
  float x = 1;
  float y = 1;
  JSON_FIELDS_BEGIN(ScaleKey)
  JSON_FIELD(time)
  JSON_FIELD(x)
  JSON_FIELD(y)
  JSON_FIELDS_END
};

// How an animation moves one bone: offsets added to its set-up position and
// angle, and a factor on its scale.
struct BoneTimeline {
  std::string bone;
  std::vector<TranslateKey> translate;
  std::vector<RotateKey> rotate;
  std::vector<ScaleKey> scale;
  JSON_FIELDS_BEGIN(BoneTimeline)
  JSON_FIELD(bone)
  JSON_FIELD(translate)
  JSON_FIELD(rotate)
  JSON_FIELD(scale)
  JSON_FIELDS_END
};

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds; game logic is timed by it
  std::vector<BoneTimeline> bones;
  JSON_FIELDS_BEGIN(AnimationData)
  JSON_FIELD(name)
  JSON_FIELD(duration)
  JSON_FIELD(bones)
  JSON_FIELDS_END
};

// A bone of the set-up pose: its position and angle in its parent's space
// (the skeleton's, for a bone without parent). A parent comes before its
// children.
struct BoneData {
  std::string name;
  std::string parent;
  float x = 0;
  float y = 0;
  float rotation = 0;  // degrees
  JSON_FIELDS_BEGIN(BoneData)
  JSON_FIELD(name)
  JSON_FIELD(parent)
  JSON_FIELD(x)
  JSON_FIELD(y)
  JSON_FIELD(rotation)
  JSON_FIELDS_END
};

// A picture attached to a bone: a sprite of an atlas with its pivot at
// (x, y) of the bone's space, turned by `rotation`. Parts draw in list
// order, the first at the back; one sprite pixel is one unit at 100 pixels
// per unit.
struct PartData {
  std::string bone;
  std::string atlas;
  std::string sprite;
  float x = 0;
  float y = 0;
  float rotation = 0;  // degrees
  float scaleX = 1;
  float scaleY = 1;
  JSON_FIELDS_BEGIN(PartData)
  JSON_FIELD(bone)
  JSON_FIELD(atlas)
  JSON_FIELD(sprite)
  JSON_FIELD(x)
  JSON_FIELD(y)
  JSON_FIELD(rotation)
  JSON_FIELD(scaleX)
  JSON_FIELD(scaleY)
  JSON_FIELDS_END
};

// A character's or object's skeleton: its named animations with their
// durations (game logic is timed by them) and the keys that move its bones,
// its bones, and the part sprites drawn on them. A JSON resource:
//   {"animations": [{"name": "Idle", "duration": 1.2,
//                    "bones": [{"bone": "body", "scale": [{"time": 0.6, "y": 1.04}]}]}],
//    "bones": [{"name": "body", "x": 0, "y": 40}, {"name": "hand_l", "parent": "body", "x": -20, "y": 35}],
//    "parts": [{"bone": "body", "atlas": "guests", "sprite": "body_1"}]}
struct SkeletonData {
  std::vector<AnimationData> animations;
  std::vector<BoneData> bones;
  std::vector<PartData> parts;
  JSON_FIELDS_BEGIN(SkeletonData)
  JSON_FIELD(animations)
  JSON_FIELD(bones)
  JSON_FIELD(parts)
  JSON_FIELDS_END

  const AnimationData* FindAnimation(std::string_view name) const;
  const BoneData* FindBone(std::string_view name) const;
  // The bone's index in `bones`, or -1.
  int BoneIndex(std::string_view name) const;

  // The skeleton of a built-in resource path, read once per run; nothing and
  // one log line when it is missing or malformed.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
  // Reads a skeleton from JSON text; nothing and the reason in `error` for
  // an empty or repeated name, a negative or non-finite duration or value, a
  // parent that is not an earlier bone, a part or timeline of an unknown
  // bone, a part without sprite, or keys out of time order or outside their
  // animation.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string* error);
};

}  // namespace engine
