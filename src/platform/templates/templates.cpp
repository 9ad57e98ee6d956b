/*
 * Turns template text into checked JSON assets, builds object trees from them and copies live
 * trees. Parse runs Checker over the whole document before it makes an asset, so Builder can index
 * nodes without testing their structure again. Building and copying both take two passes: all
 * objects and components are made first, and only then are fields read or copied, because a field
 * may refer to something later in the tree. A new root stays inactive until it has its parent.
 * Load and Parse share gCache and gLoading, since checking a nested template loads it in turn.
 */
#include "platform/templates/templates.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_static.h"
#include "platform/resources/resource_provider.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/field_values.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

using json::Value;

// A null entry marks a template that failed to parse. The transparent std::less<> lets Load search
// with a string_view.
RunStatic<std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>>> gCache;
// The templates being parsed on this thread, outermost first; Checker searches it for cycles.
thread_local std::vector<std::string> gLoading;

const std::set<std::string> kObjectKeys{"name", "active", "id", "transform", "rect", "components", "children"};
// An entry that includes another template may rename, place, switch or identify it, but cannot add
// components or children.
const std::set<std::string> kNestedKeys{"template", "name", "active", "id", "transform", "rect"};
const std::set<std::string> kComponentKeys{"type", "id", "enabled", "fields"};
const std::set<std::string> kTransformKeys{"position", "scale", "angle"};
const std::set<std::string> kRectKeys{"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                      "sizeDelta", "scale",     "angle", "z"};

// Thrown by Checker and caught in Parse, which takes the text as the error message.
struct Failure {
  std::string text;
};

// Also called on nodes that are not checked yet, hence the test that the name is a string.
std::string NodeName(const Value& node) {
  if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
  return "GameObject";
}

// ------------------------------------------------------------------ checks

class Checker {
 public:
  // Checks one node and everything below it, and throws at the first fault. `where` is a path of
  // names for the messages, such as "Menu/Panel/Title".
  void Node(const Value& node, const std::string& where) {
    if (!node.is_object()) Fail(where + " is not an object");
    bool nested = node.contains("template");
    const auto& allowed = nested ? kNestedKeys : kObjectKeys;
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!allowed.count(it.key())) Fail("unknown key '" + it.key() + "' at " + where);
    if (node.contains("name") && !node["name"].is_string()) Fail("the name at " + where + " is not a text");
    if (node.contains("active") && !node["active"].is_boolean()) Fail("'active' at " + where + " is not true or false");
    Id(node, where);
    if (node.contains("transform") && node.contains("rect")) Fail(where + " has both a transform and a rect");
    if (node.contains("transform")) Placement(node["transform"], kTransformKeys, where + ".transform");
    if (node.contains("rect")) Placement(node["rect"], kRectKeys, where + ".rect");
    if (nested) {
      if (!node["template"].is_string()) Fail("the template path at " + where + " is not a text");
      std::string path = node["template"].get<std::string>();
      // Must come before Load, which caches a template only after parsing it, so a cycle would
      // otherwise recurse without end. If A includes B and B includes A, gLoading is [A, B] when
      // B's entry names A, and the check fails there.
      if (std::find(gLoading.begin(), gLoading.end(), path) != gLoading.end())
        Fail("the template '" + path + "' includes itself (at " + where + ")");
      // Parses and checks the nested template now, so its faults surface while the outer one
      // loads, and leaves it in the cache for Builder.
      if (!Templates::Load(path)) Fail("the nested template '" + path + "' at " + where + " is missing or broken");
      return;
    }
    if (node.contains("components")) {
      const Value& list = node["components"];
      if (!list.is_array()) Fail("'components' at " + where + " is not a list");
      for (size_t i = 0; i < list.size(); ++i) Component(list[i], where + ".components[" + std::to_string(i) + "]");
    }
    if (node.contains("children")) {
      const Value& list = node["children"];
      if (!list.is_array()) Fail("'children' at " + where + " is not a list");
      for (const Value& child : list) Node(child, where + "/" + NodeName(child));
    }
  }

  // Runs after the whole tree has been visited, because a reference may come before the id it
  // names. The ids inside a nested template are unknown here, as that template has a Checker of
  // its own; a reference reaches inside by the id of the nested entry plus a "path".
  void References() {
    for (const auto& [id, where] : refs_)
      if (!ids_.count(id)) Fail("the reference at " + where + " names the unknown id '" + id + "'");
  }

 private:
  [[noreturn]] static void Fail(const std::string& text) { throw Failure{text}; }

  // Objects and components share one set of ids, so the same id on an object and on a component
  // counts as a duplicate.
  void Id(const Value& node, const std::string& where) {
    if (!node.contains("id")) return;
    if (!node["id"].is_string()) Fail("the id at " + where + " is not a text");
    if (!ids_.insert(node["id"].get<std::string>()).second)
      Fail("the id '" + node["id"].get<std::string>() + "' at " + where + " is used twice");
  }

  static void Placement(const Value& v, const std::set<std::string>& keys, const std::string& where) {
    if (!v.is_object()) Fail(where + " is not an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!keys.count(it.key())) Fail("unknown key '" + it.key() + "' at " + where);
      // Reads each value once and discards it, only to learn whether it converts. Position and
      // scale are read as Vector3 and so accept two or three numbers; the remaining keys need
      // exactly two. A JsonError becomes a Failure, while a Failure thrown inside the block passes
      // through the handler.
      try {
        const std::string& k = it.key();
        if (k == "angle" || k == "z") {
          if (!it.value().is_number()) Fail("'" + k + "' at " + where + " is not a number");
        } else if (k == "position" || k == "scale") {
          Vector3 v3;
          json::ReadValue(it.value(), v3, where + "." + k);
        } else {
          Vector2 v2;
          json::ReadValue(it.value(), v2, where + "." + k);
        }
      } catch (const json::JsonError& e) {
        Fail(e.what());
      }
    }
  }

  void Component(const Value& c, const std::string& where) {
    if (!c.is_object()) Fail(where + " is not an object");
    for (auto it = c.begin(); it != c.end(); ++it)
      if (!kComponentKeys.count(it.key())) Fail("unknown key '" + it.key() + "' at " + where);
    if (!c.contains("type") || !c["type"].is_string()) Fail(where + " names no component type");
    const std::string type = c["type"].get<std::string>();
    const ComponentType* t = ComponentRegistry::Instance().Find(type);
    if (!t) Fail("unknown component type '" + type + "' at " + where);
    Id(c, where);
    if (c.contains("enabled") && !c["enabled"].is_boolean()) Fail("'enabled' at " + where + " is not true or false");
    if (!c.contains("fields")) return;
    std::string error;
    // This finds unknown field names. A value of the wrong kind in a known field passes here and
    // raises only when Build reads it.
    if (!t->check(c["fields"], where + "." + type, &error)) Fail(error);
    CollectRefs(c["fields"], where + "." + type);
  }

  // Walks the raw JSON without knowing the field types, so an object with a string "ref" counts as
  // a reference wherever it stands, and nothing inside it is searched. The recorded place reads
  // like "Menu.components[0].Button.target".
  void CollectRefs(const Value& v, const std::string& where) {
    if (v.is_object()) {
      if (v.contains("ref") && v["ref"].is_string()) {
        refs_.emplace_back(v["ref"].get<std::string>(), where);
        return;
      }
      for (auto it = v.begin(); it != v.end(); ++it) CollectRefs(it.value(), where + "." + it.key());
    } else if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i) CollectRefs(v[i], where + "[" + std::to_string(i) + "]");
    }
  }

  std::set<std::string> ids_;
  std::vector<std::pair<std::string, std::string>> refs_;
};

// ---------------------------------------------------------------- building

// Builds one template's tree inactive, with its fields read; the caller
// parents and activates it.
class Builder {
 public:
  // Keeps only a reference, and pending_ points into the asset's JSON, so the asset must outlive
  // the builder. Use one builder for one Build, since ids_ and pending_ are not cleared.
  explicit Builder(const TemplateAsset& asset) : asset_(asset) {}

  // The root (inactive) and the active flag the template gives it.
  std::pair<Object*, bool> Build() {
    const Value& node = asset_.root();
    Object* root = Engine::Get().CreateObject(NodeName(node));
    // Switched off before Fill attaches any component; the template's own flag goes back to the
    // caller, who applies it after parenting.
    root->SetActive(false);
    Guard guard{root};
    Fill(root, node, NodeName(node));
    // Opened after Fill, when ids_ holds every id of this template and references can point
    // forward. Builders of nested templates have already opened and closed their own scopes by
    // then.
    ReferenceScope scope([this](const Value& v, const std::string& path) { return Resolve(v, path); });
    for (const Pending& p : pending_) p.type->read(*p.component, *p.fields, p.where);
    // From here the caller owns the tree, so the guard must let go of it.
    guard.root = nullptr;
    return {root, node.value("active", true)};
  }

 private:
  // A component whose fields wait for the second pass; `fields` points into the asset's JSON.
  struct Pending {
    const ComponentType* type;
    engine::Component* component;
    const Value* fields;
    std::string where;
  };
  struct Guard {
    Object* root;
    // Destroys the half-built tree when an exception leaves Build.
    ~Guard() {
      if (root) DestroyImmediate(root);
    }
  };

  // The first pass: makes the objects and components, notes their ids and queues the fields. Place
  // comes before the components, so they are attached to an object that already has its final kind
  // of transform.
  void Fill(Object* o, const Value& node, const std::string& where) {
    if (node.contains("id")) ids_[node["id"].get<std::string>()] = o;
    Place(o, node);
    if (node.contains("components")) {
      for (const Value& c : node["components"]) {
        const ComponentType* type = ComponentRegistry::Instance().Find(c["type"].get<std::string>());
        engine::Component* comp = o->AttachComponent(type->create());
        if (c.contains("id")) ids_[c["id"].get<std::string>()] = comp;
        if (!c.value("enabled", true)) comp->set_enabled(false);
        if (c.contains("fields")) pending_.push_back({type, comp, &c["fields"], where + "." + type->name});
      }
    }
    if (!node.contains("children")) return;
    for (const Value& child : node["children"]) {
      std::string childWhere = where + "/" + NodeName(child);
      if (child.contains("template")) {
        Nested(o, child, childWhere);
        continue;
      }
      Object* c = o->CreateChild(NodeName(child));
      c->SetActive(child.value("active", true));
      Fill(c, child, childWhere);
    }
  }

  // The inner template is built by its own Builder, with its own ids and its fields already read.
  // The entry's settings are applied afterwards and override only what they name.
  void Nested(Object* parent, const Value& entry, const std::string& where) {
    auto asset = Templates::Load(entry["template"].get<std::string>());
    if (!asset) throw json::JsonError("the nested template at " + where + " is gone");
    auto [inner, active] = Builder(*asset).Build();
    inner->SetParent(parent);
    if (entry.contains("name")) inner->set_name(entry["name"].get<std::string>());
    if (entry.contains("id")) ids_[entry["id"].get<std::string>()] = inner;
    // Placed after parenting, so the entry's local values are the last ones written.
    Place(inner, entry);
    // The entry's flag wins; without one, the nested template's own flag holds. A template with
    // "active": false stays off unless the entry says true.
    inner->SetActive(entry.value("active", active));
  }

  // Keys that are absent leave the current value alone, which lets a nested entry change just the
  // angle, for example.
  static void Place(Object* o, const Value& node) {
    if (node.contains("transform")) {
      const Value& t = node["transform"];
      Transform* tr = o->transform();
      if (t.contains("position")) tr->set_localPosition(Read<Vector3>(t["position"]));
      if (t.contains("scale")) tr->set_localScale(Read<Vector3>(t["scale"]));
      if (t.contains("angle")) tr->set_localAngle(t["angle"].get<float>());
    }
    if (node.contains("rect")) {
      const Value& r = node["rect"];
      // Must be asked before MakeRectTransform, after which the object has a rect in any case. A
      // nested template that brought its own rect is not fresh and keeps its anchored position.
      const bool fresh = !o->rectTransform();
      RectTransform* rt = MakeRectTransform(o);
      // A new rect sits on its anchors, whatever the parent's pivot; only a
      // position given in the node moves it.
      if (fresh && !(node.contains("transform") && node["transform"].contains("position")))
        rt->set_anchoredPosition({0, 0});
      if (r.contains("anchorMin")) rt->set_anchorMin(Read<Vector2>(r["anchorMin"]));
      if (r.contains("anchorMax")) rt->set_anchorMax(Read<Vector2>(r["anchorMax"]));
      if (r.contains("pivot")) rt->set_pivot(Read<Vector2>(r["pivot"]));
      if (r.contains("anchoredPosition")) rt->set_anchoredPosition(Read<Vector2>(r["anchoredPosition"]));
      if (r.contains("sizeDelta")) rt->set_sizeDelta(Read<Vector2>(r["sizeDelta"]));
      if (r.contains("scale")) rt->set_localScale(Read<Vector3>(r["scale"]));
      if (r.contains("angle")) rt->set_localAngle(r["angle"].get<float>());
      if (r.contains("z")) {
        // Only the depth changes: x and y are read back after the lines above have set them.
        Vector3 p = rt->localPosition();
        rt->set_localPosition({p.x, p.y, r["z"].get<float>()});
      }
    }
  }

  template <class T>
  static T Read(const Value& v) {
    T out{};
    json::ReadValue(v, out);
    return out;
  }

  // Called through ReferenceScope when a Ref field is read. It tests the shape again because
  // Checker collects only objects with a string "ref", so a number in a Ref field gets this far.
  // {"ref": "menu", "path": "Panel/Title"} looks up "menu" in ids_ and then searches from that
  // object.
  Entity* Resolve(const Value& v, const std::string& path) {
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
      throw json::JsonError("The value at '" + path + "' is not a reference {\"ref\": id}.");
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "ref" && it.key() != "path")
        throw json::JsonError("unknown key '" + it.key() + "' in the reference at '" + path + "'");
    auto found = ids_.find(v["ref"].get<std::string>());
    if (found == ids_.end()) throw json::JsonError("The reference at '" + path + "' names an unknown id.");
    if (!v.contains("path")) return found->second;
    // A path starts from an object, so an id that names a component fails here.
    auto* base = dynamic_cast<Object*>(found->second);
    if (!base || !v["path"].is_string())
      throw json::JsonError("The reference at '" + path + "' has a path but does not name an object.");
    Object* target = base->Find(v["path"].get<std::string>());
    if (!target) throw json::JsonError("The reference at '" + path + "' leads to no object.");
    return target;
  }

  const TemplateAsset& asset_;
  std::map<std::string, Entity*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace

std::shared_ptr<const TemplateAsset> Templates::Parse(const std::string& path, std::string_view text,
                                                      std::string* error) {
  gLoading.push_back(path);
  struct Pop {
    // Pops on every way out, exceptions included; a path left behind would make later includes of
    // it look like cycles.
    ~Pop() { gLoading.pop_back(); }
  } pop;
  try {
    Value root = json::Parse(text);
    Checker checker;
    checker.Node(root, NodeName(root));
    checker.References();
    return std::make_shared<const TemplateAsset>(path, std::move(root));
  } catch (const json::JsonError& e) {
    *error = e.what();
  } catch (const Failure& f) {
    *error = f.text;
  }
  return nullptr;
}

// A cached null is returned as it is, without another log line. A missing file is neither cached
// nor logged here, so a later call looks for it again.
std::shared_ptr<const TemplateAsset> Templates::Load(std::string_view path) {
  auto& cache = gCache.get();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = ResourceProvider::LoadText(path);
  if (!text) return nullptr;
  std::string error;
  auto asset = Parse(std::string(path), *text, &error);
  // A broken template stays broken for the run: it is reported once.
  if (!asset) Log::Error("Template '" + std::string(path) + "' couldn't be loaded: " + error);
  cache.emplace(std::string(path), asset);
  return asset;
}

Object* Templates::Instantiate(const TemplateAsset& asset, Object* parent) {
  try {
    auto [root, active] = Builder(asset).Build();
    // The root is still inactive here and gets its flag only once it is under its parent.
    if (parent) root->SetParent(parent);
    root->SetActive(active);
    return root;
  } catch (const json::JsonError& e) {
    Log::Error("Template '" + asset.path() + "' couldn't be instantiated: " + e.what());
  }
  return nullptr;
}

Object* Templates::Instantiate(std::string_view path, Object* parent) {
  auto asset = Load(path);
  return asset ? Instantiate(*asset, parent) : nullptr;
}

// ----------------------------------------------------------------- cloning

namespace {

// A component and its copy, kept until all copies exist and the fields can be copied.
struct ClonePair {
  const ComponentType* type;
  const engine::Component* from;
  engine::Component* to;
};

// The first pass of a copy: rebuilds the shape of the tree and records each object and component
// in `map`, without touching any component's fields.
void CloneTree(const Object* from, Object* to, CloneMap& map, std::vector<ClonePair>& pairs) {
  map.Add(from, to);
  // The copy needs the same kind of transform before CopyFrom runs.
  if (dynamic_cast<const RectTransform*>(from->transform())) MakeRectTransform(to);
  to->transform()->CopyFrom(*from->transform());
  for (const auto& c : from->components()) {
    // A component being destroyed gets no copy, so references to it find nothing in `map` and keep
    // naming the original.
    if (c->isDestroying()) continue;
    // typeid on the dereferenced pointer gives the component's actual class. Without a registered
    // type there is no way to create it, and the whole copy fails.
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(*c));
    if (!type)
      throw json::JsonError("the component '" + c->TypeName() + "' of '" + from->name() + "' is not registered");
    engine::Component* copy = to->AttachComponent(type->create());
    if (!c->enabled()) copy->set_enabled(false);
    map.Add(c.get(), copy);
    pairs.push_back({type, c.get(), copy});
  }
  for (size_t i = 0; i < from->childCount(); ++i) {
    const Object* child = from->GetChild(i);
    Object* childCopy = to->CreateChild(child->name());
    childCopy->SetActive(child->activeSelf());
    CloneTree(child, childCopy, map, pairs);
  }
}

}  // namespace

Object* Instantiate(const Object* original, Object* parent) {
  if (!original) return nullptr;
  Object* root = Engine::Get().CreateObject(original->name());
  root->SetActive(false);
  try {
    CloneMap map;
    std::vector<ClonePair> pairs;
    CloneTree(original, root, map, pairs);
    // Needs the complete map: a field that names a child of the original gets the copied child,
    // while one that names something outside the tree stays as it was.
    for (const ClonePair& p : pairs) p.type->copy(*p.to, *p.from, map);
  } catch (const json::JsonError& e) {
    Log::Error("Couldn't copy '" + original->name() + "': " + e.what());
    // Removes the part of the copy made so far.
    DestroyImmediate(root);
    return nullptr;
  }
  if (parent) {
    root->SetParent(parent);
  } else if (original->parent()) {
    // A copy made at the root keeps the original's place in the world.
    const Transform* t = original->transform();
    // The copied local values were relative to the original's parent, so they are replaced by
    // world values. With the original at local x 2 under an unscaled, unrotated parent at x 10,
    // the copy moves from x 2 to x 12.
    root->transform()->set_localAngle(t->angle());
    root->transform()->set_localScale(t->lossyScale());
    root->transform()->set_position(t->position());
  }
  // Takes the original's own flag, which says nothing about whether its parents are active.
  root->SetActive(original->activeSelf());
  return root;
}

}  // namespace engine
