/*
 * Maintains the object tree: an object sits in one owning list, its parent's children or its
 * scene's roots, and moves by being taken out of one list and inserted into another. Changes of
 * flag or parent compare the effective active state before and after, and the engine is told only
 * when it differs. Attaching a component hands it to the object, registers it with the engine and
 * wakes it if the object is active.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), transform_(std::make_unique<Transform>(this)) {}

Transform* Object::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  if (!replacement) return transform_.get();
  // Copied while the old transform still exists; the assignment below destroys it, so pointers to
  // it must not be kept.
  replacement->CopyFrom(*transform_);
  transform_ = std::move(replacement);
  return transform_.get();
}

Object::~Object() {
  // Children first, then components, so that nothing outlives what holds it.
  children_.clear();
  components_.clear();
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both readings are false, so the flag changes without any propagation.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now && !destroying_)
    if (Engine* e = Engine::Current()) e->Propagate(this, now);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Scene* Object::scene() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

std::vector<std::unique_ptr<Object>>& Object::Container() { return parent_ ? parent_->children_ : scene_->roots_; }

// The object must be in its container. The returned pointer is its sole owner, so dropping it
// would destroy the object.
std::unique_ptr<Object> Object::Detach() {
  auto& list = Container();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  list.erase(it);
  return self;
}

void Object::SetParent(Object* newParent, int siblingIndex) {
  if (destroying_ || newParent == parent_) {
    if (newParent == parent_ && siblingIndex >= 0) SetSiblingIndex(siblingIndex);
    return;
  }
  for (Object* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot make object '" + name_ + "' a child of itself or of its own descendant.");
      return;
    }
  }
  bool was = activeInHierarchy();
  // Read while parent_ still leads to the old root, since scene_ is set on roots only.
  Scene* sc = scene();
  std::unique_ptr<Object> self = Detach();
  parent_ = newParent;
  scene_ = newParent ? nullptr : sc;
  auto& list = Container();
  size_t at = siblingIndex < 0 || static_cast<size_t>(siblingIndex) > list.size() ? list.size()
                                                                                  : static_cast<size_t>(siblingIndex);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  bool now = activeInHierarchy();
  if (was != now)
    if (Engine* e = Engine::Current()) e->Propagate(this, now);
}

int Object::GetSiblingIndex() const {
  const auto& list = const_cast<Object*>(this)->Container();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = Container();
  int current = GetSiblingIndex();
  if (current < 0) return;
  std::unique_ptr<Object> self = std::move(list[static_cast<size_t>(current)]);
  list.erase(list.begin() + current);
  // The index counts positions after removal: in [A, B, C], moving A to 1 gives [B, A, C].
  // Negative or too large means last.
  size_t at = index < 0 || static_cast<size_t>(index) > list.size() ? list.size() : static_cast<size_t>(index);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Follows the first child with a matching name at each level and doesn't try a later sibling of
// the same name if the rest of the path fails. An empty path gives null, while "Panel/" gives
// Panel because nothing remains after the slash.
Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Object*>(current);
}

Object* Object::CreateChild(std::string name) {
  Engine& e = Engine::Get();
  Object* child = e.CreateObject(std::move(name));
  child->SetParent(this);
  return child;
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  Engine& e = Engine::Get();
  e.RegisterComponent(c);
  // Awake runs with the owner and component list already set, so it can look up its siblings. It
  // may also disable or destroy the component or deactivate the object, hence the second check
  // before enabling.
  if (!destroying_ && activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->destroying_ && activeInHierarchy()) e.EnableComponent(c);
  }
  return c;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<Object*> Scene::GetRootGameObjects() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
