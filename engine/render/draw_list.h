#pragma once
// One frame's sprites and their drawing order. Filled every frame by the scene layer,
// sorted back to front by sorting layer, order in layer, depth (larger z first) and
// submission order. Sorting groups draw their items consecutively at the group's place.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_library.h"

namespace engine::render {

// A sorting group handle, valid until the list is cleared; kNoGroup = not grouped.
using GroupKey = uint32_t;
inline constexpr GroupKey kNoGroup = 0;
// Groups nested deeper than this are sorted as members of their ancestor at this depth.
inline constexpr int kMaxGroupNesting = 3;

// How much of a sprite is drawn, for UI images such as timer rings.
enum class FillMethod : uint8_t {
    None,        // the whole sprite
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // a pie from 12 o'clock, clockwise
};

struct DrawItem {
    SpriteId sprite = kNoSprite;  // kNoSprite: a solid rectangle of `size`, or nothing when size is zero
    Vec3 position;                // world units; pixels (y down) in a screen-space list
    float rotation = 0;           // degrees about z, counter-clockwise as seen
    Vec2 scale{1, 1};             // negative values mirror like the flips
    Vec2 size{0, 0};              // when set: the size drawn before scale (world units; pixels in a
                                  // screen-space list) instead of the sprite's own; rectangles are centred
    bool flipX = false;           // mirror about the pivot
    bool flipY = false;
    Color tint;                   // multiplies the sprite's colour and alpha
    int32_t layer = 0;            // sorting layer index (SortingLayers)
    int32_t order = 0;            // order in layer
    GroupKey group = kNoGroup;    // sorting group the item belongs to
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;         // 0..1, with fill != None
    const void* tag = nullptr;    // who added the item (tools and tests); never drawn
};

class DrawList {
public:
    // Empties the list but keeps its memory, so rebuilding at the same size does not allocate.
    void Clear();
    void Reserve(size_t items, size_t groups);

    // Adds a sorting group placed at (layer, order, depth of its root); parent nests it.
    GroupKey AddGroup(int32_t layer, int32_t order, float depth, GroupKey parent = kNoGroup);
    // Adds an item; a group key not returned by AddGroup since Clear counts as kNoGroup.
    void Add(const DrawItem& item);

    // Computes the drawing order; no allocation once the list has held this many items.
    void Sort();
    bool IsSorted() const { return sorted_; }

    size_t Size() const { return items_.size(); }
    std::span<const DrawItem> Items() const { return items_; }  // submission order
    // Indices into Items(), back to front; valid after Sort() until the next change.
    std::span<const uint32_t> Order() const { return order_; }

private:
    struct Group {
        uint64_t key[2];
        GroupKey parent;
        int nesting;  // 1 for a top-level group
    };
    static void LevelKey(int32_t layer, int32_t order, float depth, uint64_t sequence, uint64_t out[2]);

    std::vector<DrawItem> items_;
    std::vector<uint64_t> itemSequence_;  // submission sequence of each item
    std::vector<Group> groups_;
    std::vector<uint64_t> keys_;   // per item: (kMaxGroupNesting + 1) levels of two words
    std::vector<uint32_t> order_;
    struct FlatKey {
        uint64_t k[4];
        uint32_t index;
    };
    std::vector<FlatKey> flat_;    // sort buffer while no group is nested in another
    uint64_t sequence_ = 0;        // shared by items and groups: the stable tie-break
    bool sorted_ = true;
};

}  // namespace engine::render
