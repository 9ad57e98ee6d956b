/*
 * Creates the event bus on demand and keeps its handler lists tidy. The first Instance call also
 * makes a helper object that survives scene loads; its frame updates trigger CleanUp, and its
 * scene listener triggers CheckHandlersOnLoad.
 */
#include "foundation/events/event_manager.h"

#include "foundation/events/event_helper.h"

namespace {
engine::RunStatic<std::unique_ptr<EventManager>> _instance{[] { return std::unique_ptr<EventManager>(); }};
}  // namespace

EventManager& EventManager::Instance() {
  auto& slot = _instance.get();
  if (!slot) {
    slot.reset(new EventManager());
    // The slot is filled first, so an Instance call made while the helper starts finds this bus
    // instead of building another.
    slot->AddHelper();
  }
  return *slot;
}

bool EventManager::Exists() { return static_cast<bool>(_instance.get()); }

void EventManager::AddHelper() {
  engine::Object* object = engine::NewObject("[EventHelper]");
  object->AddComponent<EventHelper>();
}

void EventManager::CheckHandlersOnLoad() {
  for (auto& [type, handler] : _handlers) handler->FixWatchers();
}

void EventManager::CleanUp() {
  for (auto& [type, handler] : _handlers) handler->CleanUp();
}

void EventHelper::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void EventHelper::OnEnable() {
  sceneLoadedToken_ = engine::Engine::Get().AddSceneLoadedListener(
      [](const std::string&) { EventManager::Instance().CheckHandlersOnLoad(); });
}

void EventHelper::OnDisable() {
  // The engine may already be gone when the helper is disabled.
  if (engine::Engine* e = engine::Engine::Current()) e->RemoveSceneLoadedListener(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void EventHelper::Update() { TryCleanUp(); }

void EventHelper::TryCleanUp() {
  // A frame either cleans or adds time: 9.99 plus 0.02 gives 10.01, and the next frame cleans and
  // restarts from 0.
  if (_cleanupTimer > EventManager::CleanUpInterval) {
    EventManager::Instance().CleanUp();
    _cleanupTimer = 0;
  } else {
    _cleanupTimer += static_cast<float>(engine::Time::deltaTime());
  }
}
