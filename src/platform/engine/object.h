#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;
class Engine;
class RectTransform;

// A named engine object: its own active flag, a parent and ordered children,
// a transform, and an ordered list of components. Objects own their children,
// transform and components; everything else refers to them through Ref
// handles.
class Object final : public Entity {
 public:
  ~Object() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return parent_; }
  Object* root();
  // Moves this object under `newParent` (nothing: to the root of the scene
  // of its current root), at `siblingIndex` or last.
  void SetParent(Object* newParent, int siblingIndex = -1);
  size_t childCount() const { return children_.size(); }
  Object* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // A descendant by a path of child names ("Panel/Button"), active or not.
  Object* Find(std::string_view path) const;
  // Creates a new active child named `name`.
  Object* CreateChild(std::string name);

  Scene* scene() const;
  bool isDestroying() const { return destroying_; }

  // Every object has a transform; interface objects have a rect transform.
  Transform* transform() const { return transform_.get(); }
  // The rect transform, or nothing for a plain transform.
  RectTransform* rectTransform() const;
  // Replaces the transform by `replacement`, which takes the local values of
  // the old one (an object becomes an interface object this way).
  Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds an already built component (templates and registries build them).
  Component* AttachComponent(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then the children depth-first; inactive objects are
  // skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Scene;
  explicit Object(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  std::unique_ptr<Object> Detach();
  std::vector<std::unique_ptr<Object>>& Container();

  std::string name_;
  bool activeSelf_ = true;
  bool destroying_ = false;     // its destruction has begun
  bool destroyQueued_ = false;  // Destroy was called; it happens at the end of the frame
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_ ? object_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_ ? object_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
