#include "platform/animation/skeleton_data.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/engine/run_static.h"
#include "platform/resources/resource_provider.h"

namespace engine {

namespace {
RunStatic<std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>> gCache;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
  for (const auto& b : bones)
    if (b.name == name) return &b;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string* error) {
  SkeletonData data;
  try {
    auto read = json::FromText<SkeletonData>(text);
    if (!read) {
      *error = "the text is null";
      return nullptr;
    }
    data = std::move(*read);
  } catch (const json::JsonError& e) {
    *error = e.what();
    return nullptr;
  }
  std::set<std::string> seen;
  for (const auto& a : data.animations) {
    if (a.name.empty() || !seen.insert(a.name).second) {
      *error = "animation name '" + a.name + "' is empty or repeated";
      return nullptr;
    }
    if (!std::isfinite(a.duration) || a.duration < 0) {
      *error = "animation '" + a.name + "' has no valid duration";
      return nullptr;
    }
  }
  seen.clear();
  for (const auto& b : data.bones) {
    if (b.name.empty() || !seen.insert(b.name).second) {
      *error = "bone name '" + b.name + "' is empty or repeated";
      return nullptr;
    }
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
  cache.emplace(std::string(path), data);
  return data;
}

}  // namespace engine
