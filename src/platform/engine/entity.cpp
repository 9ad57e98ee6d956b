/*
 * Gives each entity a slot index and generation as it is constructed, and turns such a pair back
 * into a pointer on request. Destruction clears the slot, raises its generation and frees the
 * index for reuse, so ids taken earlier stop resolving. Slot 0 is filled in advance, which makes 1
 * the first index handed out.
 */
#include "platform/engine/entity.h"

#include <cstdlib>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/type_name.h"

namespace engine {

namespace {
struct Slot {
  Entity* entity = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the empty id
  std::vector<uint32_t> free;
  size_t live = 0;
};

Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

Entity::Entity() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[index].entity = this;
  id_ = EntityId{index, r.slots[index].generation};
  ++r.live;
}

Entity::~Entity() {
  Registry& r = Reg();
  Slot& s = r.slots[id_.index];
  s.entity = nullptr;
  // An id kept as {3, 1} fails to match slot 3 at generation 2, even once another entity occupies
  // it.
  ++s.generation;
  r.free.push_back(id_.index);
  --r.live;
}

Entity* Entity::Resolve(EntityId id) {
  if (id.index == 0) return nullptr;
  Registry& r = Reg();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.entity : nullptr;
}

size_t Entity::LiveCount() { return Reg().live; }

void EmptyRefUsed(const std::type_info& type, bool destroyed) {
  Log::Error("Ref<" + SimpleTypeName(type) + "> used while empty: its target " +
             (destroyed ? "was destroyed" : "was never set"));
  std::abort();
}

}  // namespace engine
