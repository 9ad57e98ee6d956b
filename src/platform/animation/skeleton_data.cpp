/*
 * Turns JSON text into a checked, unchanging skeleton and shares it by resource path. Load answers
 * from the cache or reads the text and hands it to Parse, which converts it and runs Check; a
 * broken rule is thrown as Bad and comes back as the error text. Posing and drawing index bones
 * without further tests, so they depend on what Check proves: parents come before children, and
 * parts sit on known bones.
 */
#include "platform/animation/skeleton_data.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/engine/run_static.h"
#include "platform/resources/resource_provider.h"

namespace engine {

namespace {
RunStatic<std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>> gCache;
}

// The pointer leads into `animations`, so it is good only while this skeleton lives.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
  int i = BoneIndex(name);
  return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

int SkeletonData::BoneIndex(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

struct Bad {
  std::string why;
};

void Finite(std::initializer_list<float> values, const std::string& what) {
  for (float v : values)
    if (!std::isfinite(v)) throw Bad{what + " has a value that is not a finite number"};
}

template <class Key>
void CheckKeys(const std::vector<Key>& keys, const AnimationData& a, const std::string& what) {
  // Starting at 0 also refuses negative times. Equal times pass: 0, 0.5, 0.5 is accepted, while
  // 0.5, 0.4 throws.
  float last = 0;
  for (const Key& k : keys) {
    // The finite test is needed because a NaN time would pass both comparisons.
    if (!std::isfinite(k.time) || k.time < last || k.time > a.duration)
      throw Bad{what + " has a key out of time order or outside 0 to " + std::to_string(a.duration) + " s"};
    last = k.time;
  }
}

void Check(const SkeletonData& data) {
  std::set<std::string> seen;
  for (const auto& b : data.bones) {
    // Worked out before the bone's own name goes into `seen`, so a bone that names itself as
    // parent is refused, and so is a loop of parents.
    const bool parentKnown = b.parent.empty() || seen.count(b.parent);
    if (b.name.empty() || !parentKnown || !seen.insert(b.name).second)
      throw Bad{"bone '" + b.name + "' has an empty or repeated name or a parent that is not an earlier bone"};
    Finite({b.x, b.y, b.rotation}, "bone '" + b.name + "'");
  }
  for (const auto& p : data.parts) {
    if (!seen.count(p.bone)) throw Bad{"a part is on the unknown bone '" + p.bone + "'"};
    if (p.atlas.empty() || p.sprite.empty()) throw Bad{"a part on '" + p.bone + "' names no atlas and sprite"};
    Finite({p.x, p.y, p.rotation, p.scaleX, p.scaleY}, "the part '" + p.sprite + "'");
  }
  std::set<std::string> names;
  for (const auto& a : data.animations) {
    if (a.name.empty() || !names.insert(a.name).second)
      throw Bad{"animation name '" + a.name + "' is empty or repeated"};
    // A duration of 0 is allowed; CheckKeys then accepts only keys at time 0.
    if (!std::isfinite(a.duration) || a.duration < 0) throw Bad{"animation '" + a.name + "' has no valid duration"};
    for (const auto& t : a.bones) {
      const std::string what = "animation '" + a.name + "' on bone '" + t.bone + "'";
      if (!seen.count(t.bone)) throw Bad{what + ": no such bone"};
      CheckKeys(t.translate, a, what);
      CheckKeys(t.rotate, a, what);
      CheckKeys(t.scale, a, what);
      for (const auto& k : t.translate) Finite({k.x, k.y}, what);
      for (const auto& k : t.rotate) Finite({k.angle}, what);
      for (const auto& k : t.scale) Finite({k.x, k.y}, what);
    }
  }
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string* error) {
  SkeletonData data;
  try {
    auto read = json::FromText<SkeletonData>(text);
    if (!read) {
      *error = "the text is null";
      return nullptr;
    }
    data = std::move(*read);
    Check(data);
  } catch (const json::JsonError& e) {
    *error = e.what();
    return nullptr;
  } catch (const Bad& bad) {
    *error = bad.why;
    return nullptr;
  }
  return std::make_shared<const SkeletonData>(std::move(data));
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
  auto& cache = gCache.get();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = ResourceProvider::LoadText(path);
  if (!text) {
    Log::Error("Skeleton data '" + std::string(path) + "' is missing.");
    return nullptr;
  }
  std::string error;
  auto data = Parse(*text, &error);
  if (!data) {
    Log::Error("Skeleton data '" + std::string(path) + "' couldn't be read: " + error);
    return nullptr;
  }
  // Only a good skeleton is kept, so a missing or malformed one is read and logged again at the
  // next Load.
  cache.emplace(std::string(path), data);
  return data;
}

}  // namespace engine
