/*
 * A hash set with linear probing. The capacity is a power of two, so a mask can wrap the index,
 * and at most half the slots are filled, so each probe reaches an empty slot and ends. Erase
 * closes the gap it makes, which lets a lookup stop at the first empty slot.
 */
#include "engine/physics/detail/pair_table.h"

namespace engine::physics::detail {

// Needs a non-empty table, as size() - 1 would wrap at zero; callers check or grow first.
size_t PairTable::Home(uint64_t key) const {
    // splitmix64 finaliser: pair keys are highly regular, so mix them well.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebull;
    key ^= key >> 31;
    return static_cast<size_t>(key) & (entries_.size() - 1);
}

bool PairTable::Contains(uint64_t key) const {
    if (entries_.empty()) return false;
    const size_t mask = entries_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (entries_[i] == key) return true;
        if (entries_[i] == kEmpty) return false;
    }
}

void PairTable::Insert(uint64_t key) {
    // With 64 slots the 32nd key still fits, and the 33rd (66 > 64) doubles the table first. An
    // empty table grows here too.
    if ((count_ + 1) * 2 > entries_.size()) Grow();
    const size_t mask = entries_.size() - 1;
    size_t i = Home(key);
    while (entries_[i] != kEmpty) i = (i + 1) & mask;
    entries_[i] = key;
    ++count_;
}

void PairTable::Erase(uint64_t key) {
    if (entries_.empty()) return;
    const size_t mask = entries_.size() - 1;
    size_t i = Home(key);
    while (entries_[i] != key) {
        if (entries_[i] == kEmpty) return;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    for (size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (entries_[j] == kEmpty) break;
        // With 64 slots, the hole at 62 and j at 1, an entry with home 63 stays, but one with home
        // 62 moves into the hole.
        const size_t home = Home(entries_[j]);
        // Move j into the hole at i unless its home lies cyclically in (i, j].
        const bool stays = (i <= j) ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            entries_[i] = entries_[j];
            i = j;
        }
    }
    entries_[i] = kEmpty;
    --count_;
}

void PairTable::Clear() {
    for (uint64_t& e : entries_) e = kEmpty;
    count_ = 0;
}

void PairTable::Grow() {
    std::vector<uint64_t> old;
    old.swap(entries_);
    entries_.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
    // Insert counts each key again, and the doubled table has room for them all without growing.
    count_ = 0;
    for (uint64_t key : old) {
        if (key != kEmpty) Insert(key);
    }
}

}  // namespace engine::physics::detail
