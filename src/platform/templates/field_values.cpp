/*
 * Converts the engine's vectors, colours and sprites to and from JSON, and finds the resolver that
 * turns a reference into an object while a template is read. The numeric converters share
 * ReadFloats and WriteFloats, and a value of the wrong shape goes to detail::ConversionError
 * together with its path. Live ReferenceScope objects form a chain from gScope through outer_, so
 * Resolve asks the innermost one on the calling thread. Scopes must therefore end in the reverse
 * order of their creation, as local variables do.
 */
#include "platform/templates/field_values.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/graphics/sprite_atlas.h"

namespace engine {

namespace {
// The innermost live scope of this thread, null when no template's fields are being read.
thread_local ReferenceScope* gScope = nullptr;
}

// The old gScope is saved in outer_ before the body replaces it, so the destructor can put it
// back.
ReferenceScope::ReferenceScope(Resolver resolver) : resolver_(std::move(resolver)), outer_(gScope) { gScope = this; }
ReferenceScope::~ReferenceScope() { gScope = outer_; }

Entity* ReferenceScope::Resolve(const json::Value& value, const std::string& path) {
  if (!gScope) throw json::JsonError("A reference at '" + path + "' outside a template.");
  return gScope->resolver_(value, path);
}

}  // namespace engine

namespace json {

namespace {
// Entries past the end of a short array keep what the caller put in `out`: [4, 5] read as a
// Vector3 gives z 0, and a colour of three numbers keeps alpha 1. The size test also keeps the
// loop within the caller's buffer, so it relies on ConversionError not returning.
void ReadFloats(const Value& j, float* out, size_t min, size_t max, const char* what, const std::string& path) {
  if (!j.is_array() || j.size() < min || j.size() > max) detail::ConversionError(j, what, path);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) detail::ConversionError(j, what, path);
    out[i] = j[i].get<float>();
  }
}
void WriteFloats(Writer& w, const float* v, size_t n) {
  w.BeginArray();
  for (size_t i = 0; i < n; ++i) {
    w.Element();
    w.Float(v[i]);
  }
  w.EndArray();
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void Converter<engine::Vector2>::Read(const Value& j, engine::Vector2& out, const std::string& path) {
  float v[2]{};
  ReadFloats(j, v, 2, 2, "[x, y]", path);
  out = {v[0], v[1]};
}
void Converter<engine::Vector2>::Write(Writer& w, const engine::Vector2& v) {
  const float f[] = {v.x, v.y};
  WriteFloats(w, f, 2);
}

void Converter<engine::Vector3>::Read(const Value& j, engine::Vector3& out, const std::string& path) {
  float v[3]{};
  ReadFloats(j, v, 2, 3, "[x, y, z]", path);
  out = {v[0], v[1], v[2]};
}
void Converter<engine::Vector3>::Write(Writer& w, const engine::Vector3& v) {
  const float f[] = {v.x, v.y, v.z};
  WriteFloats(w, f, 3);
}

void Converter<engine::Vector4>::Read(const Value& j, engine::Vector4& out, const std::string& path) {
  float v[4]{};
  ReadFloats(j, v, 4, 4, "[x, y, z, w]", path);
  out = {v[0], v[1], v[2], v[3]};
}
void Converter<engine::Vector4>::Write(Writer& w, const engine::Vector4& v) {
  const float f[] = {v.x, v.y, v.z, v.w};
  WriteFloats(w, f, 4);
}

void Converter<engine::Color>::Read(const Value& j, engine::Color& out, const std::string& path) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) detail::ConversionError(j, "colour", path);
    if (s[0] != '#') detail::ConversionError(j, "colour", path);
    float c[4] = {0, 0, 0, 1};
    // Each pair of digits fills one channel: "#FF8000" gives i = 1, 3, 5 and the values 255/255,
    // 128/255 and 0, with alpha left at 1. A fourth pair at i = 7 sets alpha.
    for (size_t i = 1; i < s.size(); i += 2) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) detail::ConversionError(j, "colour", path);
      c[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return;
  }
  float v[4] = {1, 1, 1, 1};
  ReadFloats(j, v, 3, 4, "colour", path);
  out = {v[0], v[1], v[2], v[3]};
}
void Converter<engine::Color>::Write(Writer& w, const engine::Color& v) {
  const float f[] = {v.r, v.g, v.b, v.a};
  WriteFloats(w, f, 4);
}

void Converter<std::shared_ptr<const engine::Sprite>>::Read(const Value& j, std::shared_ptr<const engine::Sprite>& out,
                                                            const std::string& path) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  // The size test refuses extra keys, and both keys are known to be present before they are
  // indexed.
  if (!j.is_object() || j.size() != 2 || !j.contains("atlas") || !j.contains("sprite") || !j["atlas"].is_string() ||
      !j["sprite"].is_string())
    detail::ConversionError(j, "sprite {\"atlas\", \"sprite\"}", path);
  const std::string atlas = j["atlas"].get<std::string>();
  const std::string sprite = j["sprite"].get<std::string>();
  // A template read before its atlas has loaded gets the picture once the atlas comes.
  auto found = engine::SpriteAtlases::Find(atlas);
  out = found ? found->GetSprite(sprite) : engine::SpriteAtlases::Awaiting(atlas, sprite);
  if (!out) engine::Log::Error("Sprite '" + sprite + "' of atlas '" + atlas + "' not found (" + path + ").");
}
void Converter<std::shared_ptr<const engine::Sprite>>::Write(Writer& w,
                                                             const std::shared_ptr<const engine::Sprite>& v) {
  if (!v) {
    w.Null();
    return;
  }
  w.BeginObject();
  w.Key("sprite");
  w.String(v->name);
  w.EndObject();
}

}  // namespace json
