/*
 * Runs a world of objects and components frame by frame and keeps ownership and lifecycle
 * callbacks in step. Scenes own root objects, which own their children and components, while live_
 * lists registered components by raw pointer for the update and notice loops. Activation goes
 * through Propagate, which wakes and enables components and queues them for Start; Destroy queues
 * removal for late in the frame. Callbacks can re-enter this code, so loops use snapshots, Refs or
 * re-read sizes, and state flags are set before the callback they describe. Other threads hand
 * work over through Post, whose queue has a lock.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/core/log.h"
#include "platform/engine/run_static.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
std::atomic<uint64_t> gEpoch{0};
constexpr size_t kNoIndex = static_cast<size_t>(-1);
}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? options.clock : std::make_shared<SteadyClock>()),
      wallClock_(options.wallClock ? options.wallClock : std::make_shared<SystemWallClock>()),
      sceneLoadFrames_(std::max(1, options.sceneLoadFrames)),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight),
      activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  if (gCurrent) {
    std::fputs("engine: a second engine was created while one is current\n", stderr);
    std::abort();
  }
  gCurrent = this;
  ++gEpoch;
  time_.maximumDeltaTime = options.maximumDeltaTime;
  startReal_ = clock_->Now();
  // Real time is kept relative to startReal_, so the first frame's delta covers the time since
  // construction.
  lastReal_ = 0;
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Components may create objects while they are torn down; a few passes
  // settle that, and whatever is left after them goes without callbacks.
  for (int pass = 0; pass < 16; ++pass) {
    bool any = false;
    for (Scene* sc : {activeScene_.get(), persistentScene_.get()}) {
      while (!sc->roots_.empty()) {
        any = true;
        // Destroying a root detaches it from its scene, which is what shortens the list and lets
        // this loop end.
        DestroyObjectNow(sc->roots_.back().get());
      }
    }
    if (!any) break;
  }
  routines_.Clear();
  invokes_.Clear();
  while (!extensions_.empty()) extensions_.pop_back();
  // Leftover objects are freed while this engine is still current, so component destructors can
  // still reach it to unregister.
  activeScene_.reset();
  persistentScene_.reset();
  gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

Engine& Engine::Get() {
  if (!gCurrent) {
    std::fputs("engine: no engine is current\n", stderr);
    std::abort();
  }
  return *gCurrent;
}

uint64_t Engine::Epoch() { return gEpoch.load(); }
uint64_t RunEpoch() { return gEpoch.load(); }

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame() {
  // Time is sampled once, before the steps, so they all see the same values within a frame.
  UpdateTime();
  RunTasks();
  RunHooks(FrameStep::Tasks);
  RunStarts();
  RunHooks(FrameStep::Start);
  RunUpdates();
  RunHooks(FrameStep::Update);
  invokes_.Tick(time_);
  RunHooks(FrameStep::Timers);
  routines_.Tick(time_, false);
  RunHooks(FrameStep::Routines);
  RunHooks(FrameStep::Tweens);
  routines_.Tick(time_, true);
  RunHooks(FrameStep::EndOfFrame);
  // Destruction comes before scene loading, so a Destroy call made by a scene builder waits for
  // the next frame.
  RunDestruction();
  RunHooks(FrameStep::Destruction);
  RunSceneLoads();
  RunHooks(FrameStep::SceneActivation);
}

void Engine::UpdateTime() {
  double real = clock_->Now() - startReal_;
  // A clock that steps backwards gives a delta of 0, and the next delta is measured from the
  // earlier reading.
  double delta = std::max(0.0, real - lastReal_);
  lastReal_ = real;
  // With a cap of 1/3 s and a time scale of 0.5, a 2 s stall adds 2 s to real time, 0.333 s to
  // unscaled time and 0.167 s to game time.
  double capped = std::min(delta, time_.maximumDeltaTime);
  ++time_.frameCount;
  time_.realtimeSinceStartup = real;
  time_.unscaledDeltaTime = capped;
  time_.unscaledTime += capped;
  time_.deltaTime = capped * time_.timeScale;
  time_.time += time_.deltaTime;
}

void Engine::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(tasksMutex_);
  tasks_.push_back(std::move(task));
}

void Engine::RunTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    // Swapping the queue out lets tasks run without the lock. A task can therefore call Post
    // without deadlocking, and what it posts runs in the next frame.
    tasks.swap(tasks_);
  }
  for (auto& t : tasks) {
    try {
      t();
    } catch (const std::exception& ex) {
      Log::Error(std::string("A main-thread task failed: ") + ex.what());
    }
  }
}

void Engine::RunStarts() {
  // The size is read again on each turn because a Start call may enable more components; those are
  // appended and started in this same step.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    // A component disabled before its turn is dropped here. As started_ is still false and
    // startQueued_ is now cleared, enabling it again puts it back in the queue.
    if (c->started_ || !c->enabledCalled_ || c->destroying_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::RunUpdates() {
  // While this counter is above zero CompactLive does nothing, so slots keep their positions even
  // if a callback starts another walk of the list.
  ++iterating_;
  // Components registered during the loop lie beyond n and wait for the next frame; ones destroyed
  // meanwhile have left a null slot.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->enabledCalled_ && !c->destroying_) c->Update();
  }
  --iterating_;
  CompactLive();
}

void Engine::RunHooks(FrameStep step) {
  if (hooks_.empty()) return;
  // Hooks are picked by token before any runs. One removed by an earlier hook is then not found
  // and is skipped, and one added meanwhile waits for the step's next run.
  std::vector<int> tokens;
  for (const Hook& h : hooks_)
    if (h.step == step) tokens.push_back(h.token);
  for (int token : tokens) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [token](const Hook& h) { return h.token == token; });
    if (it == hooks_.end()) continue;
    auto fn = it->fn;  // the hook may remove itself
    fn();
  }
}

int Engine::AddFrameHook(FrameStep step, std::function<void()> hook) {
  int token = nextToken_++;
  hooks_.push_back({token, step, std::move(hook)});
  return token;
}

void Engine::RemoveFrameHook(int token) {
  std::erase_if(hooks_, [token](const Hook& h) { return h.token == token; });
}

// ------------------------------------------------------------------ objects

Object* Engine::CreateObject(std::string name) {
  std::unique_ptr<Object> o(new Object(std::move(name)));
  Object* raw = o.get();
  raw->scene_ = activeScene_.get();
  // The active scene takes ownership of the new root; the caller gets a plain pointer that is
  // valid until the object is destroyed.
  activeScene_->roots_.push_back(std::move(o));
  return raw;
}

void Engine::Destroy(Object* object) {
  if (!object || object->destroyQueued_ || object->destroying_) return;
  object->destroyQueued_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  // Queued targets are held as Refs because something else may free them before the destruction
  // step, which skips empty ones.
  destroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || object->destroying_) return;
  DestroyObjectNow(object);
}

void Engine::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // The whole tree moves, since a scene owns roots: asking for a child also keeps its parents and
  // siblings.
  Object* root = object->root();
  if (root->scene_ == persistentScene_.get()) return;
  std::unique_ptr<Object> owned = root->Detach();
  root->scene_ = persistentScene_.get();
  persistentScene_->roots_.push_back(std::move(owned));
}

bool Engine::IsDontDestroyOnLoad(const Object* object) const {
  return object && object->scene() == persistentScene_.get();
}

std::vector<Object*> Engine::AllRootObjects() const {
  std::vector<Object*> out = activeScene_->GetRootGameObjects();
  for (Object* o : persistentScene_->GetRootGameObjects()) out.push_back(o);
  return out;
}

Object* Engine::FindObject(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Object* root : AllRootObjects()) {
      if (root->name() != head) continue;
      // For "A/B/C" the root must be named A and is asked for "B/C". If the result is missing or
      // inactive, the search goes on with the next root of that name.
      Object* found = root->Find(name.substr(slash + 1));
      if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
  }
  // Depth first, parent before children. An inactive object ends its branch, as nothing below it
  // can be active in the hierarchy.
  std::function<Object*(Object*)> walk = [&](Object* o) -> Object* {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (size_t i = 0; i < o->childCount(); ++i)
      if (Object* f = walk(o->GetChild(i))) return f;
    return nullptr;
  };
  for (Object* root : AllRootObjects())
    if (Object* f = walk(root)) return f;
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterComponent(Component* c) {
  c->liveIndex_ = live_.size();
  live_.push_back(c);
  ++liveCount_;
}

void Engine::UnregisterComponent(Component* c) {
  if (c->liveIndex_ == kNoIndex) return;
  // The slot is emptied rather than erased, because erasing would shift later components and make
  // their stored liveIndex_ wrong.
  live_[c->liveIndex_] = nullptr;
  c->liveIndex_ = kNoIndex;
  ++liveHoles_;
  --liveCount_;
}

void Engine::CompactLive() {
  // Compaction needs at least 64 holes making up at least half the list: 64 holes in 120 slots
  // qualify, 64 in 200 do not. Survivors keep their order, and so their update order.
  if (iterating_ > 0 || liveHoles_ * 2 < live_.size() || liveHoles_ < 64) return;
  std::vector<Component*> next;
  next.reserve(liveCount_);
  for (Component* c : live_)
    if (c) {
      c->liveIndex_ = next.size();
      next.push_back(c);
    }
  live_.swap(next);
  liveHoles_ = 0;
}

// Unlike RunUpdates this does not ask for started_, so a component that is enabled but still
// waiting for Start is notified too.
template <class F>
void Engine::ForEachLive(F&& f) {
  ++iterating_;
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]; c && c->enabledCalled_ && !c->destroying_) f(c);
  --iterating_;
  CompactLive();
}

void Engine::EnableComponent(Component* c) {
  if (c->enabledCalled_) return;
  c->enabledCalled_ = true;
  // startQueued_ keeps a component that is switched off and on again before the Start step from
  // being queued twice.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
  }
  c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

// Carries a change of activity down the tree, an object's own components before its children.
// Turning on runs Awake once, then OnEnable; turning off runs OnDisable and stops the component's
// routines, but timed calls stay scheduled.
void Engine::Propagate(Object* o, bool nowActive) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    // Tested again for each component, since the callback before it may have reversed the change;
    // going on would then deliver the wrong callbacks.
    if (o->activeInHierarchy() != nowActive || o->destroying_) return;  // a callback changed it again
    Component* c = o->components_[i].get();
    if (c->destroying_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have disabled the component or deactivated the object, so both are checked after
      // it.
      if (c->enabled_ && o->activeInHierarchy()) EnableComponent(c);
    } else {
      DisableComponent(c);
      routines_.StopAll(c);
    }
  }
  // Callbacks below may destroy, add or move children, so the walk uses Refs taken beforehand and
  // then checks that each child still belongs here.
  std::vector<Ref<Object>> children;
  children.reserve(o->children_.size());
  for (const auto& child : o->children_) children.emplace_back(child.get());
  for (const Ref<Object>& ref : children) {
    Object* child = ref.get();
    // A child switched off by itself was inactive before and stays so, hence nothing changes for
    // its branch.
    if (!child || child->parent_ != o || !child->activeSelf_) continue;
    if (child->activeInHierarchy() != nowActive) continue;
    Propagate(child, nowActive);
  }
}

void Engine::RunDestruction() {
  // OnDestroy may queue more work, which another pass picks up. The limit stops callbacks that
  // keep queueing from hanging the frame; what is left stays queued for the next one.
  for (int pass = 0; pass < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    std::vector<Ref<Object>> objects;
    objects.swap(destroyObjects_);
    for (const auto& ref : objects)
      if (Object* o = ref.get()) DestroyObjectNow(o);
  }
}

void Engine::DestroyObjectNow(Object* o) {
  if (o->destroying_) return;
  // Mark the whole subtree first, so that callbacks cannot re-activate or
  // re-parent what is going away.
  std::function<void(Object*)> mark = [&](Object* x) {
    x->destroying_ = true;
    for (auto& child : x->children_) mark(child.get());
  };
  bool wasActive = o->activeInHierarchy();
  mark(o);
  if (wasActive) {
    // OnDisable runs through the whole active subtree, parents first, before the first OnDestroy,
    // so OnDestroy callbacks find the subtree already disabled.
    std::function<void(Object*)> disable = [&](Object* x) {
      if (!x->activeInHierarchy()) return;
      for (size_t i = 0; i < x->components_.size(); ++i) DisableComponent(x->components_[i].get());
      for (size_t i = 0; i < x->children_.size(); ++i) disable(x->children_[i].get());
    };
    disable(o);
  }
  CallOnDestroy(o);
  // Detaching hands over ownership, so the reset frees the subtree after its callbacks have run
  // and no scene or parent still lists it.
  std::unique_ptr<Object> owned = o->Detach();
  owned.reset();
}

void Engine::CallOnDestroy(Object* o) {
  // Children go first, so a parent's OnDestroy runs after those of its descendants.
  for (size_t i = 0; i < o->children_.size(); ++i) CallOnDestroy(o->children_[i].get());
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    // No live slot means the component was already unregistered, so its OnDestroy is not run a
    // second time.
    if (c->liveIndex_ == kNoIndex) continue;
    routines_.StopAll(c);
    invokes_.Cancel(c);
    c->destroying_ = true;
    // OnDestroy pairs with Awake: components on an object that was never activated are removed
    // without it.
    if (c->awoken_) c->OnDestroy();
    UnregisterComponent(c);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  DisableComponent(c);
  routines_.StopAll(c);
  invokes_.Cancel(c);
  c->destroying_ = true;
  if (c->awoken_) c->OnDestroy();
  UnregisterComponent(c);
  Object* o = c->object_;
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Ownership is moved out before the erase, so the destructor runs at the end of this block,
    // when the list no longer holds the component.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
}

// ------------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  loads_.push_back(op);
  return op;
}

void Engine::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  if (!op) return;
  // Starting with the steps already complete lets the load activate at the next scene step, once
  // it is first in the queue.
  op->steps_ = sceneLoadFrames_;
  op->progress_ = 0.9f;
}

bool Engine::LoadSceneImmediate(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return false;
  }
  ActivateScene(name);
  return true;
}

void Engine::RunSceneLoads() {
  if (loads_.empty()) return;
  // Loads advance one at a time in request order, so one held back by allowSceneActivation also
  // holds up those behind it.
  std::shared_ptr<AsyncOperation> op = loads_.front();
  if (op->steps_ < sceneLoadFrames_) {
    ++op->steps_;
    // With 3 load frames progress goes 0.3, 0.6, 0.9. The last value is assigned directly, so
    // rounding cannot leave it just under the threshold tested below.
    op->progress_ = op->steps_ >= sceneLoadFrames_
                        ? 0.9f
                        : 0.9f * static_cast<float>(op->steps_) / static_cast<float>(sceneLoadFrames_);
  }
  if (op->progress_ < 0.9f || !op->allowSceneActivation) return;
  // Taken off the queue before activation, so loads requested by the scene builder or a listener
  // line up behind the rest; op keeps this one alive.
  loads_.erase(loads_.begin());
  ActivateScene(op->sceneName_);
  op->progress_ = 1.0f;
  op->isDone_ = true;
  auto completed = std::move(op->completed_);
  for (auto& fn : completed) fn();
}

void Engine::ActivateScene(const std::string& name) {
  std::unique_ptr<Scene> old = std::move(activeScene_);
  // The new scene is in place before the old objects go. Objects created by their OnDestroy
  // callbacks land in it and survive, instead of refilling the list being emptied.
  activeScene_ = std::make_unique<Scene>(name);
  while (!old->roots_.empty()) DestroyObjectNow(old->roots_.front().get());
  builders_[name]();
  auto listeners = sceneLoaded_;
  for (auto& [token, fn] : listeners) {
    // Listeners are called from a copy, so each is looked up again in case an earlier one removed
    // it. Ones added during the calls wait for the next activation.
    bool still =
        std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(), [t = token](const auto& p) { return p.first == t; });
    if (still) fn(name);
  }
}

int Engine::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  // Hooks and listeners draw from the same counter, so a token of one kind never matches an entry
  // of the other.
  int token = nextToken_++;
  sceneLoaded_.emplace_back(token, std::move(listener));
  return token;
}

void Engine::RemoveSceneLoadedListener(int token) {
  std::erase_if(sceneLoaded_, [token](const auto& p) { return p.first == token; });
}

// ------------------------------------------------------- application notices

void Engine::SendApplicationPause(bool paused) {
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- shortcuts

Object* NewObject(std::string name) { return Engine::Get().CreateObject(std::move(name)); }
void Destroy(Object* object) {
  // Without an engine this does nothing, so it can be called after the engine is gone, whereas
  // NewObject aborts then.
  if (Engine* e = Engine::Current()) e->Destroy(object);
}
void Destroy(Component* component) {
  if (Engine* e = Engine::Current()) e->Destroy(component);
}
void DestroyImmediate(Object* object) {
  if (Engine* e = Engine::Current()) e->DestroyImmediate(object);
}
void DontDestroyOnLoad(Object* object) {
  if (Engine* e = Engine::Current()) e->DontDestroyOnLoad(object);
}

// --------------------------------------------------------------------- time

double Time::time() { return Engine::Current() ? Engine::Current()->time().time : 0; }
double Time::deltaTime() { return Engine::Current() ? Engine::Current()->time().deltaTime : 0; }
double Time::unscaledTime() { return Engine::Current() ? Engine::Current()->time().unscaledTime : 0; }
double Time::unscaledDeltaTime() { return Engine::Current() ? Engine::Current()->time().unscaledDeltaTime : 0; }
double Time::realtimeSinceStartup() { return Engine::Current() ? Engine::Current()->time().realtimeSinceStartup : 0; }
int64_t Time::frameCount() { return Engine::Current() ? Engine::Current()->time().frameCount : 0; }
// Without an engine the scale reads 1, not 0 like the other values, so code that multiplies or
// divides by it still works.
double Time::timeScale() { return Engine::Current() ? Engine::Current()->time().timeScale : 1; }
void Time::setTimeScale(double scale) {
  if (Engine* e = Engine::Current()) e->setTimeScale(scale);
}

}  // namespace engine
