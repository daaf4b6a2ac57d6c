#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/alloc_counter.h"

namespace engine::render {
namespace {

// A test item: its name is carried in the sprite id (index into the case's names).
struct Item {
    const char* name;
    int32_t layer = 0;
    int32_t order = 0;
    float z = 0;
    int group = 0;  // 1-based index into the case's groups; 0 = none
};
struct Group {
    int32_t layer = 0;
    int32_t order = 0;
    float z = 0;
    int parent = 0;  // 1-based index of an earlier group; 0 = top level
};
// A step is either an item or a group, submitted in the listed order.
struct Step {
    bool isGroup;
    Item item;
    Group group;
};
Step I(const char* n, int32_t layer, int32_t order = 0, float z = 0, int group = 0) {
    return {false, {n, layer, order, z, group}, {}};
}
Step G(int32_t layer, int32_t order = 0, float z = 0, int parent = 0) { return {true, {}, {layer, order, z, parent}}; }

struct SortCase {
    const char* name;
    std::vector<Step> steps;
    std::string expected;  // item names back to front, space separated
};

std::string RunCase(const std::vector<Step>& steps) {
    DrawList list;
    std::vector<GroupKey> keys;
    std::vector<std::string> names;
    for (const Step& s : steps) {
        if (s.isGroup) {
            keys.push_back(list.AddGroup(s.group.layer, s.group.order, s.group.z,
                                         s.group.parent ? keys[static_cast<size_t>(s.group.parent - 1)] : kNoGroup));
            continue;
        }
        DrawItem d;
        d.sprite = static_cast<SpriteId>(names.size());
        names.push_back(s.item.name);
        d.layer = s.item.layer;
        d.order = s.item.order;
        d.position.z = s.item.z;
        d.group = s.item.group < 0 ? GroupKey(999) : s.item.group ? keys[static_cast<size_t>(s.item.group - 1)] : kNoGroup;
        list.Add(d);
    }
    list.Sort();
    std::string out;
    for (uint32_t i : list.Order()) out += (out.empty() ? "" : " ") + names[static_cast<size_t>(list.Items()[i].sprite)];
    return out;
}

class DrawListSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(DrawListSort, BackToFront) { EXPECT_EQ(RunCase(GetParam().steps), GetParam().expected); }

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListSort,
    ::testing::Values(
        SortCase{"layer_beats_order_and_depth", {I("a", 1, 0, 50), I("b", 0, 9, -50)}, "b a"},
        SortCase{"order_within_layer", {I("a", 0, 2), I("b", 0, 1), I("c", 0, -6)}, "c b a"},
        SortCase{"larger_z_is_farther", {I("near", 0, 0, -14.03f), I("far", 0, 0, -11.5f), I("zero", 0, 0, 0)},
                 "zero far near"},
        SortCase{"negative_and_positive_zero_tie", {I("a", 0, 0, -0.0f), I("b", 0, 0, 0.0f)}, "a b"},
        SortCase{"ties_keep_submission_order", {I("a", 2), I("b", 2), I("c", 2), I("d", 2)}, "a b c d"},
        SortCase{"nan_depth_counts_as_zero", {I("a", 0, 0, kNaN), I("b", 0, 0, 1), I("c", 0, 0, -1)}, "b a c"},
        // Group at layer 1: its members draw together there, ordered by their own keys.
        SortCase{"group_sorts_as_one_unit",
                 {G(1), I("g_top", 5, 0, 0, 1), I("x", 2), I("g_low", 0, 0, 0, 1), I("y", 0)},
                 "y g_low g_top x"},
        // Two groups at the same place never interleave; the first created goes first.
        SortCase{"equal_groups_do_not_interleave",
                 {G(3), G(3), I("a1", 0, 0, 0, 1), I("b1", 0, 0, 0, 2), I("a2", 0, 1, 0, 1), I("b2", 0, 1, 0, 2)},
                 "a1 a2 b1 b2"},
        SortCase{"group_depth_orders_groups",
                 {G(3, 0, -12), G(3, 0, -11), I("near_doll", 0, 0, 0, 1), I("far_doll", 0, 0, 0, 2)},
                 "far_doll near_doll"},
        // A prop group nested in a doll group draws inside the doll, in front of its parts.
        SortCase{"nested_group_draws_inside_parent",
                 {G(3, 4), I("body", 0, 0, 0, 1), G(9, 0, 0, 1), I("cup", 0, 0, 0, 2), I("cup_shine", 0, 1, 0, 2),
                  I("arm", 0, 1, 0, 1), I("later_doll_same_layer", 3, 5)},
                 "body arm cup cup_shine later_doll_same_layer"},
        SortCase{"loose_item_ties_group_by_submission",
                 {I("first", 4, 2, -3), G(4, 2, -3), I("member", 0, 0, 0, 1), I("last", 4, 2, -3)},
                 "first member last"},
        SortCase{"unknown_group_key_is_ungrouped", {I("a", 2, 0, 0, -1), I("b", 1)}, "b a"},
        // Nesting past the limit hangs on an ancestor; the whole tree still draws as one unit.
        SortCase{"deep_nesting_stays_together",
                 {G(5), G(0, 0, 0, 1), G(0, 0, 0, 2), G(0, 0, 0, 3), G(0, 0, 0, 4), I("deep", 1, 0, 0, 5),
                  I("shallow", 0, 0, 0, 1), I("outside_front", 6), I("outside_back", 4)},
                 "outside_back deep shallow outside_front"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DrawListMemory, RebuildAtTheSameSizeDoesNotAllocate) {
    DrawList list;
    auto build = [&list] {
        list.Clear();
        for (int g = 0; g < 20; ++g) {
            const GroupKey key = list.AddGroup(g % 5, g, -10.0f - g);
            for (int i = 0; i < 10; ++i) {
                DrawItem d;
                d.sprite = i;
                d.layer = i % 3;
                d.order = 10 - i;
                d.group = key;
                list.Add(d);
            }
        }
        for (int i = 0; i < 100; ++i) {
            DrawItem d;
            d.layer = i % 7;
            d.position.z = static_cast<float>(i % 11);
            list.Add(d);
        }
        list.Sort();
    };
    build();
    const std::vector<uint32_t> first(list.Order().begin(), list.Order().end());
    test_support::AllocationProbe probe;
    build();
    EXPECT_EQ(probe.Count(), 0u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), list.Order().begin(), list.Order().end()));
}

}  // namespace
}  // namespace engine::render
