#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// A loaded scene: its root objects in creation order.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  std::vector<Object*> GetRootGameObjects() const;

 private:
  friend class Object;
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

// One asynchronous scene load. Its progress climbs over a few frames to 0.9
// and holds there until activation is allowed; the activation then happens in
// the scene-activation step of a frame, after which it is done (progress 1).
class AsyncOperation {
 public:
  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  bool allowSceneActivation = true;
  // Runs once, right after the scene was activated and the loaded notice sent.
  void OnCompleted(std::function<void()> action) { completed_.push_back(std::move(action)); }

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0;
  int steps_ = 0;
  bool isDone_ = false;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
