#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/invoke_scheduler.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace engine {

// The steps of one frame, in this fixed order:
//   Tasks           completions posted from other threads, in posting order
//   Start           pending Start calls
//   Update          Update of every started, enabled and active component
//   Timers          timed calls (Invoke, InvokeRepeating)
//   Routines        routines whose wait is over
//   Tweens          tweening systems (added through hooks)
//   EndOfFrame      routines waiting for the end of the frame
//   Destruction     deferred destruction, children first
//   SceneActivation scene loads progress and activate
// Hooks added for a step run after the step's own work.
enum class FrameStep { Tasks, Start, Update, Timers, Routines, Tweens, EndOfFrame, Destruction, SceneActivation };

struct EngineOptions {
  std::shared_ptr<IClock> clock;          // default: the steady clock
  std::shared_ptr<IWallClock> wallClock;  // default: the system clock
  double maximumDeltaTime = 1.0 / 3.0;    // cap of the game delta per frame
  int sceneLoadFrames = 3;                // frames a scene load takes to reach 0.9
  int screenWidth = 1080;
  int screenHeight = 1920;
};

// The headless engine: objects, components, lifecycle, scenes, the frame
// loop, routines and timed calls. One engine is current at a time; the game
// has one for the whole run, tests make one per test.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  static Engine& Get();  // the current engine; aborts when there is none
  // Changes with every engine made, so per-run state can tell runs apart.
  static uint64_t Epoch();

  // Runs one frame on the clock's current time.
  void Frame();

  const TimeState& time() const { return time_; }
  void setTimeScale(double scale) { time_.timeScale = scale; }
  IClock& clock() { return *clock_; }
  IWallClock& wallClock() { return *wallClock_; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // Objects
  Object* CreateObject(std::string name);
  void Destroy(Object* object);
  void Destroy(Component* component);
  // Destroys at once, with the usual callbacks (loaders use it to drop a
  // half-built, inactive object tree).
  void DestroyImmediate(Object* object);
  // Keeps the object's root alive across scene loads.
  void DontDestroyOnLoad(Object* object);
  bool IsDontDestroyOnLoad(const Object* object) const;
  // Roots of the active scene, then of the scene that survives loads.
  std::vector<Object*> AllRootObjects() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Object* root : AllRootObjects())
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* root : AllRootObjects())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  // An object by name among the active ones ("A/B" names a path from a root).
  Object* FindObject(std::string_view name) const;

  // Scenes
  using SceneBuilder = std::function<void()>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  // Starts an asynchronous load; nothing (and a log line) for an unknown name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at the next scene-activation step.
  void LoadScene(const std::string& name);
  // Unloads the active scene and builds `name` now (start-up and tests).
  bool LoadSceneImmediate(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_->name(); }
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int token);

  // Work for the main thread, from any thread; runs at the next Tasks step.
  void Post(std::function<void()> task);

  // Application notices, delivered to every enabled component on an active object.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  int AddFrameHook(FrameStep step, std::function<void()> hook);
  void RemoveFrameHook(int token);

  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }
  size_t liveComponentCount() const { return liveCount_; }

  // Per-engine state of an engine subsystem (tweens, input, interface
  // upkeep): made on first use, destroyed with the engine after its objects,
  // latest first.
  template <class T>
  T& Extension() {
    for (auto& [type, ptr] : extensions_)
      if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
    auto made = std::make_shared<T>(*this);
    T& ref = *made;
    extensions_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
  }
  template <class T>
  T* FindExtension() {
    for (auto& [type, ptr] : extensions_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
    return nullptr;
  }

 private:
  friend class Object;
  friend class Component;

  void UpdateTime();
  void RunTasks();
  void RunStarts();
  void RunUpdates();
  void RunDestruction();
  void RunSceneLoads();
  void RunHooks(FrameStep step);
  void ActivateScene(const std::string& name);

  // Lifecycle plumbing used by Object and Component.
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void Propagate(Object* o, bool nowActive);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyObjectNow(Object* o);
  void DestroyComponentNow(Component* c);
  void CallOnDestroy(Object* o);
  void CompactLive();
  template <class F>
  void ForEachLive(F&& f);

  std::shared_ptr<IClock> clock_;
  std::shared_ptr<IWallClock> wallClock_;
  TimeState time_;
  double startReal_ = 0;
  double lastReal_ = 0;
  int sceneLoadFrames_;
  int screenWidth_;
  int screenHeight_;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::map<std::string, SceneBuilder> builders_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoaded_;

  std::vector<Component*> live_;
  size_t liveCount_ = 0;
  size_t liveHoles_ = 0;
  int iterating_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;

  std::mutex tasksMutex_;
  std::vector<std::function<void()>> tasks_;

  struct Hook {
    int token;
    FrameStep step;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextToken_ = 1;

  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
  bool shuttingDown_ = false;
};

// Shortcuts on the current engine, as game code calls them.
Object* NewObject(std::string name);
void Destroy(Object* object);
void Destroy(Component* component);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Object* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  Engine* e = Engine::Current();
  return e ? e->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
