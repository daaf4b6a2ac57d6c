/*
 * Gives each Object a table slot for its lifetime and turns handles back into pointers. The
 * destructor raises the slot's generation, which is how Resolve tells an old handle from one to
 * the slot's next user.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{1};  // slot 0 is never used: index 0 means null
    std::vector<uint32_t> free;
    uint32_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() {
    Table& t = GetTable();
    uint32_t index;
    if (!t.free.empty()) {
        // Suppose slot 5 was freed at generation 1: the new object gets {5, 2}, and a kept {5, 1}
        // resolves to null.
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = GetTable();
    Slot& s = t.slots[handle_.index];
    // Derived destructors have already run by now, so handles to this object still resolved during
    // them.
    s.object = nullptr;
    ++s.generation;  // every old handle to this slot now reads as null
    t.free.push_back(handle_.index);
    --t.live;
}

namespace detail {

Object* Resolve(Handle h) {
    if (h.index == 0) return nullptr;
    const Table& t = GetTable();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

uint32_t LiveObjectCount() { return GetTable().live; }

}  // namespace detail
}  // namespace engine
