/*
 * Checks that a touch picks the collider whose object is drawn in front, rather than the one
 * physics alone would rank first. Each case is a small table of objects that the test turns into
 * scene objects with optional sorting groups, renderers and box colliders, all at x = 0 and y = 0
 * so that they overlap. One call to PickFrontmost then picks among them under the case's layer
 * mask, and the name of the object it hit is compared with the expected one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "render_world.h"

namespace engine {
namespace {

// ----- picking -----

// One object under the finger: where it draws and what collider it has.
struct Pickable {
    const char* name;
    int parent;        // 1-based index of an earlier object; 0 = a root
    // Object layer, a number that the pick mask is tested against. It is separate from the named
    // sorting layers below, which decide what is drawn in front.
    int worldLayer;
    float z;
    const char* layer;  // renderer's sorting layer; nullptr = none
    int order;
    const char* groupLayer;  // nullptr = no sorting group
    int groupOrder;
    bool collider;
};

struct PickCase {
    const char* name;
    std::vector<Pickable> objects;
    // One bit per object layer; a collider whose layer's bit is clear cannot be picked.
    uint32_t mask;
    const char* expected;  // object name, or "none"
};

constexpr int kDollLayer = 12, kPropLayer = 17, kFloorLayer = 21;
// Bit(12) is 0x1000. The layer must be 0 to 31, since shifting a 32-bit value further is
// undefined.
constexpr uint32_t Bit(int layer) { return 1u << layer; }
constexpr uint32_t kTouchMask = Bit(8) | Bit(kDollLayer) | Bit(kPropLayer) | Bit(kFloorLayer);

// RenderWorld already brings the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class Picking : public RenderWorld, public ::testing::WithParamInterface<PickCase> {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        world.AddSystem(&physics);
    }
    // The world is given a pointer to physics, a member of this class that is destroyed before the
    // RenderWorld base. It has to be unregistered here, while both are still alive.
    void TearDown() override {
        world.RemoveSystem(&physics);
        RenderWorld::TearDown();
    }
    PhysicsSystem physics;
};

TEST_P(Picking, FrontmostDrawnObjectWins) {
    // Filled in table order so that parent n resolves to made[n - 1]; a parent must therefore be
    // listed before its children.
    std::vector<SceneObject*> made;
    for (const Pickable& p : GetParam().objects) {
        SceneObject* o = Object(p.name, p.parent ? made[static_cast<size_t>(p.parent - 1)] : nullptr, {0, 0, 0});
        o->SetPosition({0, 0, p.z});
        o->SetLayer(p.worldLayer);
        if (p.groupLayer) Group(o, p.groupLayer, p.groupOrder);
        if (p.layer) Renderer(o, p.layer, p.order);
        // The box reaches 1 unit each way from the object, so the touch at (0.1, -0.2) lies inside
        // every collider and only the mask and the drawing rank can decide.
        if (p.collider) o->AddComponent<BoxCollider>()->size = {2, 2};
        made.push_back(o);
    }
    Collider* hit = PickFrontmost(world, {0.1f, -0.2f}, GetParam().mask);
    EXPECT_EQ(hit ? hit->object().name() : std::string("none"), GetParam().expected);
}

// Sorting layer is compared first, then order, then depth, where a smaller z is nearer. In
// higher_floor_layer_wins, Far wins through Floor12 although Near has order 9 and Far has 0. In
// group_beats_a_member_layer, Arm's own layer CharacterDrawer is in front of Selected, but its
// group places it at Floor04, so Held wins. An object with neither renderer nor group, on itself
// or above it, ranks behind the drawn ones even at z = -30.
INSTANTIATE_TEST_SUITE_P(
    Cases, Picking,
    ::testing::Values(
        PickCase{"floor_collider_does_not_hide_the_doll",
                 {{"Floor", 0, kFloorLayer, 0, "Default", 50, nullptr, 0, true},
                  {"Doll", 0, kDollLayer, -14, nullptr, 0, "Floor04", 1, true}},
                 kTouchMask, "Doll"},
        PickCase{"floor_without_renderer_is_behind_everything",
                 {{"Doll", 0, kDollLayer, -14, nullptr, 0, "Floor04", 1, true},
                  {"Floor", 0, kFloorLayer, -30, nullptr, 0, nullptr, 0, true}},
                 kTouchMask, "Doll"},
        PickCase{"bare_floor_is_picked_when_on_the_mask",
                 {{"Floor", 0, kFloorLayer, 0, nullptr, 0, nullptr, 0, true}}, kTouchMask, "Floor"},
        PickCase{"bare_floor_off_the_mask_picks_nothing",
                 {{"Floor", 0, kFloorLayer, 0, nullptr, 0, nullptr, 0, true}}, Bit(kDollLayer) | Bit(kPropLayer), "none"},
        PickCase{"higher_floor_layer_wins",
                 {{"Near", 0, kPropLayer, -14, "Floor04", 9, nullptr, 0, true},
                  {"Far", 0, kPropLayer, -22, "Floor12", 0, nullptr, 0, true}},
                 kTouchMask, "Far"},
        PickCase{"same_layer_higher_order_wins",
                 {{"Top", 0, kPropLayer, -14.01f, "Floor04", 2, nullptr, 0, true},
                  {"Low", 0, kPropLayer, -14.02f, "Floor04", 1, nullptr, 0, true}},
                 kTouchMask, "Top"},
        PickCase{"same_layer_and_order_nearer_wins",
                 {{"Near", 0, kPropLayer, -14.5f, "Floor04", 1, nullptr, 0, true},
                  {"Far", 0, kPropLayer, -14.1f, "Floor04", 1, nullptr, 0, true}},
                 kTouchMask, "Near"},
        // The doll's collider sits on a child with no renderer: the body's renderer above ranks it.
        PickCase{"child_without_renderer_ranks_by_parent_renderer",
                 {{"Doll", 0, kDollLayer, -22, "Floor12", 0, nullptr, 0, false},
                  {"Mask", 1, kDollLayer, -22, nullptr, 0, nullptr, 0, true},
                  {"Prop", 0, kPropLayer, -14, "Floor04", 30, nullptr, 0, true}},
                 kTouchMask, "Mask"},
        PickCase{"child_ranks_by_the_sorting_group_above_it",
                 {{"Doll", 0, kDollLayer, -14, nullptr, 0, "Floor04", 3, false},
                  {"Body", 1, kDollLayer, -14, "Default", 0, nullptr, 0, false},
                  {"Feet", 1, kDollLayer, -14, nullptr, 0, nullptr, 0, true},
                  {"Prop", 0, kPropLayer, -14, "Floor04", 2, nullptr, 0, true}},
                 kTouchMask, "Feet"},
        // A renderer inside a group ranks at the group's place, not by its own layer.
        PickCase{"group_beats_a_member_layer",
                 {{"Doll", 0, kDollLayer, -14, nullptr, 0, "Floor04", 1, false},
                  {"Arm", 1, kDollLayer, -14, "CharacterDrawer", 0, nullptr, 0, true},
                  {"Held", 0, kPropLayer, -3, "Selected", 0, nullptr, 0, true}},
                 kTouchMask, "Held"},
        PickCase{"equal_ranks_go_to_the_later_object",
                 {{"First", 0, kPropLayer, -14, "Floor04", 1, nullptr, 0, true},
                  {"Second", 0, kPropLayer, -14, "Floor04", 1, nullptr, 0, true}},
                 kTouchMask, "Second"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Runs on the plain RenderWorld fixture, so the SetUp that registers a PhysicsSystem is not
// involved. The mask has all 32 bits set, which rules it out as the reason for the null result.
TEST_F(RenderWorld, PickingWithoutPhysicsFindsNothing) {
    EXPECT_EQ(PickFrontmost(world, {0, 0}, ~0u), nullptr);
}

}  // namespace
}  // namespace engine
