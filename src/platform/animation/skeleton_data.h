#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record.h"

namespace engine {

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds
  JSON_FIELDS_BEGIN(AnimationData)
  JSON_FIELD(name)
  JSON_FIELD(duration)
  JSON_FIELDS_END
};

// A bone of the set-up pose, in the skeleton's local space.
struct BoneData {
  std::string name;
  float x = 0;
  float y = 0;
  JSON_FIELDS_BEGIN(BoneData)
  JSON_FIELD(name)
  JSON_FIELD(x)
  JSON_FIELD(y)
  JSON_FIELDS_END
};

// What the game knows of a character's or object's skeleton: its named
// animations with their durations (game logic is timed by them) and its
// named bones. A JSON resource:
//   {"animations": [{"name": "Idle", "duration": 1.2}], "bones": [{"name": "hand_l", "x": -20, "y": 35}]}
struct SkeletonData {
  std::vector<AnimationData> animations;
  std::vector<BoneData> bones;
  JSON_FIELDS_BEGIN(SkeletonData)
  JSON_FIELD(animations)
  JSON_FIELD(bones)
  JSON_FIELDS_END

  const AnimationData* FindAnimation(std::string_view name) const;
  const BoneData* FindBone(std::string_view name) const;

  // The skeleton of a built-in resource path, read once per run; nothing and
  // one log line when it is missing or malformed (an empty or repeated
  // name, a negative or non-finite duration).
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
  // Reads a skeleton from JSON text; nothing and the reason in `error`.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string* error);
};

}  // namespace engine
