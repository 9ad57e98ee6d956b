#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace engine {

class Object;

// A checked template: an object tree described in JSON. Data only: names,
// active flags, transforms, components with field values, references inside
// the template, sprites by atlas and name, and other templates nested by
// path (content/Prefabs/Samples/SampleTemplate.json shows every feature).
// An object:
//   {"name": "Panel",                 // default "GameObject"
//    "active": false,                 // default true
//    "id": "panel",                   // for references; unique in the file
//    "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//             "anchoredPosition": [0,0], "sizeDelta": [0,0], "scale": [1,1,1], "angle": 0, "z": 0},
//    // or a plain transform: "transform": {"position": [x,y,z], "scale": [x,y,z], "angle": 0}
//    "components": [{"type": "Image", "id": "bg", "enabled": true, "fields": {...}}],
//    "children": [...objects..., {"template": "Prefabs/Common/Row", "name": "Row1", "id": "row",
//                                 "active": true, "rect": {...}}]}
// Component types come from ComponentRegistry; their fields are the
// component's JSON_FIELDS. Field values: numbers, texts, lists, records as
// JSON; enumerations by name or number; vectors [x, y(, z(, w))]; colours
// [r, g, b(, a)] or "#RRGGBB(AA)"; sprites {"atlas": "common", "sprite":
// "btn_close"} (through SpriteAtlases; a missing sprite logs and stays
// empty); references {"ref": "id"} or {"ref": "id", "path": "Child/Grandchild"}
// to an object or component of the same file (an object id given for a
// component field names that object's component of the field's type). A new
// rect starts on its anchors, whatever its parent's pivot. A nested
// template's root takes the entry's name, id, active flag and transform or
// rect values; ids inside it are its own (reach inside with a path).
// Checked at load: every key of objects, components and field values (nested
// records too) is known, ids are unique, references name known ids, nested
// templates exist and are not circular.
class TemplateAsset {
 public:
  TemplateAsset(std::string path, json::Value root) : path_(std::move(path)), root_(std::move(root)) {}
  const std::string& path() const { return path_; }
  const json::Value& root() const { return root_; }

 private:
  std::string path_;
  json::Value root_;
};

struct Templates {
  // The template at a built-in resource path, read and checked once per
  // run. Nothing when no resource has that path; nothing and one log line
  // the first time when it is malformed (bad JSON, an unknown key, component
  // type or field, a repeated id, a reference to an unknown id, a missing or
  // circular nested template).
  static std::shared_ptr<const TemplateAsset> Load(std::string_view path);
  // Checks a template given as text; nothing and the reason in `error`.
  static std::shared_ptr<const TemplateAsset> Parse(const std::string& path, std::string_view text, std::string* error);
  // A fresh object tree made from the template under `parent` (nothing: a
  // root of the active scene), with local values as the template gives them.
  // Every field is set and every reference wired before any component wakes.
  // Nothing and one log line when a value does not convert.
  static Object* Instantiate(const TemplateAsset& asset, Object* parent = nullptr);
  // Load, then Instantiate; nothing (without a log line) when the path has
  // no template.
  static Object* Instantiate(std::string_view path, Object* parent = nullptr);
};

// A fresh copy of a live object tree under `parent` (nothing: a root of the
// active scene): names, active flags, transforms, and every component with
// its field values; references into the copied tree point at the copies,
// others stay. Runtime state that is not a field (listeners, running
// tweens, routines) is not copied. Nothing and one log line when a
// component's type is not registered.
Object* Instantiate(const Object* original, Object* parent = nullptr);

}  // namespace engine
