#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

constexpr size_t kLevels = kMaxGroupNesting + 1;
constexpr size_t kStride = kLevels * 2;  // words per item key

// Maps z to an unsigned key that grows as z shrinks: larger z (farther) is drawn first.
uint32_t DepthKey(float z) {
    if (std::isnan(z)) z = 0;
    const uint32_t bits = std::bit_cast<uint32_t>(z + 0.0f);  // -0 becomes +0
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~ascending;
}

}  // namespace

void DrawList::Clear() {
    items_.clear();
    itemSequence_.clear();
    groups_.clear();
    order_.clear();
    sequence_ = 0;
    sorted_ = true;
}

void DrawList::Reserve(size_t items, size_t groups) {
    items_.reserve(items);
    itemSequence_.reserve(items);
    keys_.reserve(items * kStride);
    order_.reserve(items);
    flat_.reserve(items);
    groups_.reserve(groups);
}

// One level of the sort key as two words, compared high word first:
// layer (16 bits) | order (32) | depth (32) | submission sequence (48).
void DrawList::LevelKey(int32_t layer, int32_t order, float depth, uint64_t sequence, uint64_t out[2]) {
    const uint64_t l = static_cast<uint64_t>(std::clamp(layer, -32768, 32767) + 32768);
    const uint64_t o = static_cast<uint64_t>(static_cast<uint32_t>(order) ^ 0x80000000u);
    const uint64_t d = DepthKey(depth);
    const uint64_t seq = sequence & 0xFFFFFFFFFFFFull;
    out[0] = (l << 48) | (o << 16) | (d >> 16);
    out[1] = ((d & 0xFFFFu) << 48) | seq;
}

GroupKey DrawList::AddGroup(int32_t layer, int32_t order, float depth, GroupKey parent) {
    Group g{};
    LevelKey(layer, order, depth, ++sequence_, g.key);
    if (parent > groups_.size()) parent = kNoGroup;
    // Too deep: hang the group on the nearest ancestor that still has room below it.
    while (parent != kNoGroup && groups_[parent - 1].nesting >= kMaxGroupNesting) parent = groups_[parent - 1].parent;
    g.parent = parent;
    g.nesting = parent == kNoGroup ? 1 : groups_[parent - 1].nesting + 1;
    groups_.push_back(g);
    sorted_ = false;
    return static_cast<GroupKey>(groups_.size());
}

void DrawList::Add(const DrawItem& item) {
    items_.push_back(item);
    itemSequence_.push_back(++sequence_);
    sorted_ = false;
}

void DrawList::Sort() {
    const size_t n = items_.size();
    keys_.resize(n * kStride);
    order_.resize(n);
    size_t words = 2;  // compare only as many levels as are in use
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& it = items_[i];
        uint64_t* k = &keys_[i * kStride];
        std::memset(k, 0, kStride * sizeof(uint64_t));
        GroupKey g = it.group <= groups_.size() ? it.group : kNoGroup;
        const size_t own = g == kNoGroup ? 0 : static_cast<size_t>(groups_[g - 1].nesting);
        LevelKey(it.layer, it.order, it.position.z, itemSequence_[i], &k[own * 2]);
        for (size_t level = own; g != kNoGroup; g = groups_[g - 1].parent) {
            --level;
            k[level * 2] = groups_[g - 1].key[0];
            k[level * 2 + 1] = groups_[g - 1].key[1];
        }
        words = std::max(words, (own + 1) * 2);
        order_[i] = static_cast<uint32_t>(i);
    }
    if (words <= 4) {
        // The common case (no nested groups): sort the keys themselves, not indices into them.
        flat_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const uint64_t* k = &keys_[i * kStride];
            flat_[i] = {{k[0], k[1], k[2], k[3]}, static_cast<uint32_t>(i)};
        }
        std::sort(flat_.begin(), flat_.end(), [](const FlatKey& a, const FlatKey& b) {
            if (a.k[0] != b.k[0]) return a.k[0] < b.k[0];
            if (a.k[1] != b.k[1]) return a.k[1] < b.k[1];
            if (a.k[2] != b.k[2]) return a.k[2] < b.k[2];
            if (a.k[3] != b.k[3]) return a.k[3] < b.k[3];
            return a.index < b.index;
        });
        for (size_t i = 0; i < n; ++i) order_[i] = flat_[i].index;
        sorted_ = true;
        return;
    }
    const uint64_t* keys = keys_.data();
    std::sort(order_.begin(), order_.end(), [keys, words](uint32_t a, uint32_t b) {
        const uint64_t* ka = keys + static_cast<size_t>(a) * kStride;
        const uint64_t* kb = keys + static_cast<size_t>(b) * kStride;
        for (size_t w = 0; w < words; ++w) {
            if (ka[w] != kb[w]) return ka[w] < kb[w];
        }
        return a < b;
    });
    sorted_ = true;
}

}  // namespace engine::render
