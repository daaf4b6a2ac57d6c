// Props that take other props: a basket (where each prop lies inside, which one a
// finger can take out, when the basket refuses and the prop falls on like any free prop)
// and props stacked on each other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"
#include "game/props/prop_container.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_plate.h"
#include "game/props/prop_stackable.h"
#include "game/world/state/fsm.h"
#include "tests/support/game_statics.h"
#include "tests/support/test_dir.h"

using engine::SceneObject;
using game::Prop_Container;
using game::Prop_Controller;

namespace {

// A 1x1 prop under /Props at (x, y) with its foot 0.5 below, and extra children.
std::string Prop(const std::string& name, float x, const std::string& children = "", float y = 8) {
    return "      - name: " + name + "\n        layer: 17\n        position: [" + std::to_string(x) + ", " +
           std::to_string(y) + "]\n        components:\n"
           "          - {type: Prop_Controller, Props: /Props, floorOffset: 0.5}\n"
           "          - {type: BoxCollider}\n          - {type: Body}\n"
           "          - {type: SortingGroup, sortingLayerName: Floor01}\n"
           "        children:\n          - name: Foot\n            position: [0, -0.5]\n            components:\n"
           "              - {type: Prop_Foot}\n              - {type: BoxCollider, size: [0.2, 0.2]}\n" +
           children;
}

// A basket's inside: the "Container" area 2 x 1 at (0, 1.4) with its mask, switched off.
std::string Inside(const std::string& indent, const std::string& path, const std::string& fields = "") {
    const std::string i = indent;
    return i + "- name: Inside\n" + i + "  tag: Container\n" + i + "  position: [0, 1.4]\n" + i +
           "  components:\n" + i + "    - {type: BoxCollider, size: [2, 1], offset: [0, 0.3]}\n" + i +
           "    - {type: Prop_Container, myPropMask: '" + path + "/Inside/Mask:BoxCollider'" + fields + "}\n" + i +
           "  children:\n" + i + "    - name: Mask\n" + i + "      tag: PropMask\n" + i +
           "      components: [{type: BoxCollider, enabled: false, size: [3, 3]}]\n";
}

const std::string kFloor =
    "  - name: Floor\n    layer: 10\n    components:\n"
    "      - {type: ENV_FloorCollider, floorColliderLevel: 1}\n      - {type: BoxCollider, size: [40, 0.4]}\n";

class Baskets : public ::testing::Test {
protected:
    Baskets() {
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        dir = test_support::MakeTestDir();
        world.SetContentRoot(dir.string());
        world.SetFixedFrameTime(0.02f);
        world.AddSystem(&physics);
        engine::TypeRegistry& types = world.types();
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types);
        engine::RegisterAudioTypes(types);
        game::RegisterGameStateTypes(types);
        game::RegisterGamePropTypes(types);
        game::RegisterGameEnvironmentTypes(types);
        game::RegisterGameCharacterTypes(types);
    }
    ~Baskets() override {
        world.RemoveSystem(&physics);
        std::filesystem::remove_all(dir);
    }

    // A fixed basket (not a prop) at the origin and `count` props Toy1... in a row above.
    void Load(int count, const std::string& fields = "", const std::string& more = "") {
        std::string props;
        for (int i = 1; i <= count; ++i) props += Prop("Toy" + std::to_string(i), 3.0f + i);
        LoadScene(props + more, "  - name: Basket\n    children:\n" + Inside("      ", "/Basket", fields));
        toys.clear();
        for (int i = 1; i <= count; ++i)
            toys.push_back(Obj("/Props/Toy" + std::to_string(i)).GetComponent<Prop_Controller>());
        Frames(1);
    }
    // Props under /Props, other objects and the floor.
    void LoadScene(const std::string& props, const std::string& others) {
        game::FSM::propCount = 0;
        const std::string text = "objects:\n  - name: Props\n    children:\n" + props + others + kFloor;
        std::ofstream(dir / "scene.yaml") << text;
        auto error = world.LoadSceneFile("scene.yaml", 3);
        ASSERT_FALSE(error.has_value()) << error->ToString() << "\n" << text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    Prop_Controller& Toy(int i) { return *toys.at(i - 1); }
    Prop_Container& Basket() { return *Obj("/Basket/Inside").GetComponent<Prop_Container>(); }
    static engine::BoxCollider& Box(const Prop_Controller& p) { return *p.object().GetComponent<engine::BoxCollider>(); }
    static bool Dynamic(const Prop_Controller& p) {
        return p.object().GetComponent<engine::Body>()->GetBodyType() == engine::Body::BodyType::Dynamic;
    }
    // Picks the prop up, carries it over the basket for one physics step, and lets it go.
    void DropIn(Prop_Controller& prop) {
        prop.OnTouchBegan();
        prop.object().SetPosition({0, 1.6f, -3});
        Frames(1);
        prop.OnTouchEnded();
    }
    bool InBasket(const Prop_Controller& p) { return p.object().parent() == &Obj("/Basket/Inside"); }

    std::vector<Prop_Controller*> toys;  // Toy1... wherever they lie
    std::filesystem::path dir;
    engine::World world;
    engine::PhysicsSystem physics;
};

// Each prop takes the next slot of the layout; only the newest can be touched, and its
// collider covers exactly the basket's; the tenth fills the basket and raises the mask.
TEST_F(Baskets, TenPropsTakeTheSlotsInLayoutOrder) {
    const engine::Vec3 layout[] = {{-0.4f, 0.6f, -1}, {0, 0.6f, -2},   {0.4f, 0.6f, -3},   {-0.4f, 0.4f, -4},
                                   {0, 0.3f, -5},     {0.4f, 0.4f, -6}, {0.2f, 0.4f, -7},  {-0.4f, 0.2f, -8},
                                   {0, 0.2f, -9},     {0.4f, 0.2f, -10}};
    Load(10);
    Prop_Container& basket = Basket();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        Prop_Controller& toy = Toy(n);
        DropIn(toy);
        EXPECT_TRUE(InBasket(toy));
        EXPECT_EQ(basket.slotsFilled, n);
        EXPECT_EQ(basket.PropInSlot(n), &toy.object());
        EXPECT_EQ(toy.object().localPosition(), layout[n - 1]);
        EXPECT_TRUE(toy.inContainer);
        EXPECT_FALSE(toy.mySortingGroup->enabled());
        EXPECT_FALSE(Dynamic(toy));
        EXPECT_EQ(Box(toy).size, (engine::Vec2{2, 1}));
        EXPECT_FLOAT_EQ(Box(toy).offset.x, -layout[n - 1].x);
        EXPECT_FLOAT_EQ(Box(toy).offset.y, 0.3f - layout[n - 1].y);
        EXPECT_TRUE(Box(toy).enabled());
        if (n > 1) {
            EXPECT_FALSE(Box(Toy(n - 1)).enabled());
        }
        EXPECT_EQ(basket.containerIsFull, n == 10);
        EXPECT_EQ(Obj("/Basket/Inside/Mask").GetComponent<engine::BoxCollider>()->enabled(), n == 10);
    }
    // The props travel with the basket.
    Obj("/Basket").SetPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(Toy(1).object().position().x, 4.6f);
}

// Taken out newest first: each pick-up empties the top slot and lets the one below be
// touched again; a prop out of turn leaves every slot as it was.
TEST_F(Baskets, PropsComeOutNewestFirst) {
    Load(10);
    for (int n = 1; n <= 10; ++n) DropIn(Toy(n));
    Prop_Container& basket = Basket();

    // Out of turn (the finger cannot reach it, but a caller may ask): no slot changes.
    basket.RemoveProp(Toy(4));
    EXPECT_FALSE(Toy(4).inContainer);
    EXPECT_EQ(basket.slotsFilled, 10);
    EXPECT_EQ(basket.PropInSlot(4), &Toy(4).object());
    Toy(4).inContainer = true;

    for (int n = 10; n >= 1; --n) {
        SCOPED_TRACE(n);
        Prop_Controller& toy = Toy(n);
        toy.OnTouchBegan();
        EXPECT_FALSE(toy.inContainer);
        EXPECT_EQ(toy.object().parent(), &Obj("/Props"));
        EXPECT_EQ(Box(toy).size, (engine::Vec2{1, 1}));  // its own collider again
        EXPECT_EQ(basket.slotsFilled, n - 1);
        EXPECT_EQ(basket.PropInSlot(n), nullptr);
        if (n > 1) {
            EXPECT_TRUE(Box(Toy(n - 1)).enabled());
        }
        EXPECT_FALSE(basket.containerIsFull);
        toy.object().SetPosition({-8, 3, -3});
        Frames(1);
        toy.OnTouchEnded();
    }
    // The mask stays on once the basket has been full.
    EXPECT_TRUE(Obj("/Basket/Inside/Mask").GetComponent<engine::BoxCollider>()->enabled());
    Frames(60);
    EXPECT_FLOAT_EQ(Toy(10).object().position().y, 0.5f);  // landed on the floor
}

// A basket that cannot take the prop leaves it free: it falls and lands like any prop,
// and no slot is read or written outside the table.
TEST_F(Baskets, RefusedPropsFallAndLandAndNoSlotIsTouched) {
    const struct {
        const char* name;
        std::string fields;  // the basket's own scene data
        bool dropSecondBasket;
        int before, after;   // slotsFilled
    } cases[] = {
        {"a full basket", ", containerIsFull: true, slotsFilled: 10", false, 10, 10},
        {"a count past the table", ", slotsFilled: 10", false, 10, 10},
        {"a count far past the table", ", slotsFilled: 12", false, 12, 12},
        {"a negative count", ", slotsFilled: -1", false, -1, -1},
        {"a basket into a basket", "", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string second = Prop("Box", 12, Inside("          ", "/Props/Box"));
        Load(1, c.fields, second);
        Prop_Controller& dropped = c.dropSecondBasket ? *Obj("/Props/Box").GetComponent<Prop_Controller>() : Toy(1);
        EXPECT_EQ(Basket().slotsFilled, c.before);
        DropIn(dropped);
        EXPECT_EQ(Basket().slotsFilled, c.after);
        EXPECT_FALSE(dropped.inContainer);
        EXPECT_EQ(dropped.object().parent(), &Obj("/Props"));
        EXPECT_TRUE(Dynamic(dropped));
        for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(Basket().PropInSlot(slot), nullptr);
        Frames(60);
        EXPECT_FLOAT_EQ(dropped.object().position().y, 0.5f);
        // Picking it up again asks nothing of the basket.
        dropped.OnTouchBegan();
        EXPECT_EQ(Basket().slotsFilled, c.after);
        dropped.OnTouchEnded();
    }
}

// The same prop is never laid in two slots.
TEST_F(Baskets, APropIsTakenOnlyOnce) {
    Load(1);
    DropIn(Toy(1));
    Basket().AddProp(Toy(1));
    EXPECT_EQ(Basket().slotsFilled, 1);
    EXPECT_EQ(Basket().PropInSlot(2), nullptr);
}

// ----- stacking -----

// The stackable part two levels below a prop, 0.3 above (plates) or below (cups) its origin.
std::string Stack(const std::string& fields, float y) {
    return "          - name: Art\n            children:\n              - name: Stack\n"
           "                position: [0, " + std::to_string(y) + "]\n"
           "                components:\n                  - {type: BoxCollider, size: [0.6, 0.4]}\n"
           "                  - {type: Prop_Stackable" + fields + "}\n";
}
const std::string kPlate = ", canBeStackedOn: true, otherPropStackOffset: [0, 0.2, -0.1]";
const std::string kCup = ", canStackOnOtherProps: true, myStackOffset: [0, 0.05, 0]";

class Stacks : public Baskets {
protected:
    // A plate resting on the floor at the origin and the given props at (4 + 2i, 5).
    void LoadStack(const std::string& plateFields, const std::vector<std::pair<std::string, std::string>>& props) {
        std::string text = Prop("Plate", 0, Stack(plateFields, 0.3f), 0.5f);
        float x = 4;
        for (const auto& [name, fields] : props) {
            text += Prop(name, x, Stack(fields, -0.3f), 5);
            x += 2;
        }
        LoadScene(text, "");
        Frames(1);
    }
    Prop_Controller& P(const std::string& name) { return *world.FindByName(name)->GetComponent<Prop_Controller>(); }
    game::Prop_Stackable& S(const std::string& name) {
        return *P(name).object().GetComponentInChildren<game::Prop_Stackable>();
    }
    void DropAt(Prop_Controller& prop, float x, float y) {
        prop.OnTouchBegan();
        prop.object().SetPosition({x, y, -3});
        Frames(1);
        prop.OnTouchEnded();
    }
};

// Let go over a plate, a cup sits on it, drawn with it and carried along; picked up, it
// is a free prop again and the plate may carry another.
TEST_F(Stacks, ACupSitsOnAPlateUntilPickedUp) {
    LoadStack(kPlate, {{"Cup", kCup}});
    Prop_Controller& cup = P("Cup");
    DropAt(cup, 0, 1.2f);
    EXPECT_TRUE(S("Cup").isStacked);
    EXPECT_TRUE(S("Plate").hasStackedProp);
    EXPECT_EQ(cup.object().parent(), &P("Plate").object());
    const engine::Vec3 seat = S("Plate").object().position();
    EXPECT_EQ(cup.object().position(), (engine::Vec3{seat.x, seat.y + 0.25f, seat.z - 0.1f}));
    EXPECT_EQ(S("Cup").stackPosition, cup.object().position());
    EXPECT_FALSE(cup.mySortingGroup->enabled());
    EXPECT_FALSE(Dynamic(cup));
    P("Plate").object().SetPosition({3, 0.5f, 0});
    EXPECT_FLOAT_EQ(cup.object().position().x, 3);

    cup.OnTouchBegan();
    EXPECT_FALSE(S("Cup").isStacked);
    EXPECT_FALSE(S("Plate").hasStackedProp);
    EXPECT_EQ(cup.object().parent(), &Obj("/Props"));
    EXPECT_TRUE(cup.mySortingGroup->enabled());
    cup.object().SetPosition({-6, 3, -3});
    Frames(2);
    cup.OnTouchEnded();
    Frames(60);
    EXPECT_FLOAT_EQ(cup.object().position().y, 0.5f);  // landed on the floor
}

// Where the prop may not sit, it falls and lands like any free prop.
TEST_F(Stacks, APropThatMayNotSitThereFalls) {
    const struct {
        const char* name;
        std::string plate, cup;
        bool cupFirst;      // a first cup already sits on the plate
        bool carriedAway;   // taken off the plate again before the finger lets go
    } cases[] = {
        {"a plate that carries nothing", "", kCup, false, false},
        {"a prop that sits on nothing", kPlate, "", false, false},
        {"a plate already carrying a cup", kPlate, kCup, true, false},
        {"carried over the plate and away", kPlate, kCup, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadStack(c.plate, {{"First", kCup}, {"Cup", c.cup}});
        if (c.cupFirst) {
            DropAt(P("First"), 0, 1.2f);
            ASSERT_TRUE(S("First").isStacked);
        }
        Prop_Controller& cup = P("Cup");
        cup.OnTouchBegan();
        cup.object().SetPosition({0, 1.2f, -3});
        Frames(1);
        if (c.carriedAway) {
            cup.object().SetPosition({-6, 3, -3});
            Frames(1);
        }
        cup.OnTouchEnded();
        EXPECT_FALSE(S("Cup").isStacked);
        EXPECT_EQ(cup.object().parent(), &Obj("/Props"));
        EXPECT_TRUE(Dynamic(cup));
        EXPECT_EQ(S("Plate").hasStackedProp, c.cupFirst);
        Frames(60);
        EXPECT_FLOAT_EQ(cup.object().position().y, 0.5f);
    }
}

// Plates on plates: the lower plate, carried with the upper one on it, never sits on its
// own load (each would become the other's child).
TEST_F(Stacks, APropNeverSitsOnItsOwnLoad) {
    const std::string both = kPlate + kCup;
    LoadStack(both, {{"Upper", both}});
    DropAt(P("Upper"), 0, 1.2f);
    ASSERT_TRUE(S("Upper").isStacked);
    Prop_Controller& lower = P("Plate");
    DropAt(lower, -6, 3);
    EXPECT_FALSE(S("Plate").isStacked);
    EXPECT_EQ(lower.object().parent(), &Obj("/Props"));
    EXPECT_EQ(P("Upper").object().parent(), &lower.object());
    Frames(60);
    EXPECT_FLOAT_EQ(lower.object().position().y, 0.5f);
}

// ----- plates -----

// A plate prop tagged "Plate" at (x, 0.5) with its look on a child.
std::string PlateProp(const std::string& name, float x, const std::string& fields) {
    std::string s = Prop(name, x, "          - name: Art\n            components: [{type: SpriteRenderer}]\n", 0.5f);
    s.replace(s.find("        layer: 17\n"), 18, "        layer: 17\n        tag: Plate\n");
    return s.replace(s.find("        children:"), 0,
                     "          - {type: Prop_Plate, CleanPlate: clean, DirtyPlate: dirty" + fields + "}\n");
}

TEST_F(Stacks, APlateShowsItsLookAndNotesFoodOnlyWhileItRests) {
    const struct {
        const char* name;
        std::string fields;
        bool plateHeld;
        const char* look;
        bool noted;
    } cases[] = {
        {"clean plate resting", "", false, "clean", true},
        {"dirty plate resting", ", plateIsClean: false", false, "dirty", true},
        {"plate held", "", true, "clean", false},
        {"plate with food on it already", ", foodOnThisPlate: true", false, "clean", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string apple = Prop("Apple", 6, "", 5);
        apple.replace(apple.find("        layer: 17\n"), 18, "        layer: 17\n        tag: Food\n");
        LoadScene(PlateProp("Dish", 0, c.fields) + apple, "");
        Frames(1);
        auto& plate = *world.FindByName("Dish")->GetComponent<game::Prop_Plate>();
        EXPECT_EQ(plate.mySprite->sprite.name, c.look);
        if (c.plateHeld) P("Dish").OnTouchBegan();
        P("Apple").object().SetPosition({0, 0.6f, 0});
        Frames(1);
        EXPECT_EQ(plate.foodReference.get() == &P("Apple").object(), c.noted);
        P("Apple").object().SetPosition({6, 5, 0});
        Frames(1);
        EXPECT_FALSE(plate.foodOnThisPlate);  // food that leaves is no longer on it
    }
}

TEST_F(Stacks, APlateKnowsThePlateItIsOver) {
    LoadScene(PlateProp("Dish", 0, "") + PlateProp("Saucer", 6, ""), "");
    Frames(1);
    auto& dish = *world.FindByName("Dish")->GetComponent<game::Prop_Plate>();
    dish.object().SetPosition({6, 0.7f, 0});
    Frames(1);
    EXPECT_TRUE(dish.isOverPlate);
    EXPECT_EQ(dish.plateReference.get(), world.FindByName("Saucer"));
    dish.object().SetPosition({0, 0.5f, 0});
    Frames(1);
    EXPECT_FALSE(dish.isOverPlate);
}

}  // namespace
