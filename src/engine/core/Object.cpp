#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    const Object* object = nullptr;
    uint32_t generation = 1;
};

// Everything runs on the frame-loop thread, so the table needs no lock.
struct HandleTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used
    std::vector<uint32_t> freeSlots;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

Object::Object() {
    HandleTable& table = Table();
    if (table.freeSlots.empty()) {
        handleIndex = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    } else {
        handleIndex = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[handleIndex];
    slot.object = this;
    handleGeneration = slot.generation;
}

Object::~Object() {
    InvalidateHandle();
}

void Object::InvalidateHandle() {
    if (handleGeneration == 0) return;
    Slot& slot = Table().slots[handleIndex];
    slot.object = nullptr;
    // Generation 0 means "invalid", so skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    Table().freeSlots.push_back(handleIndex);
    handleGeneration = 0;
}

const Object* Object::Lookup(uint32_t index, uint32_t generation) {
    if (generation == 0) return nullptr;
    const HandleTable& table = Table();
    if (index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

} // namespace engine
