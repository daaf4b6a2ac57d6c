// Food eaten at a doll's mouth, glasses filled from a bottle and drunk from, on a doll
// built from its real parts. The mouth's contacts report the food and the glass; the
// bottle and the glass meet through their own contacts.

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/services.h"
#include "game/characters/doll_mouth.h"
#include "game/props/prop_bottle.h"
#include "game/props/prop_drink.h"
#include "game/props/prop_food.h"
#include "tests/game/seats/seat_world.h"

namespace {

using engine::SpriteRenderer;
using engine::Color;
using engine::Vec3;

// Food: a prop tagged "Food" with its Prop_Food two levels down, at (x, y).
std::string Food(const std::string& name, float x, float y, bool medication = false) {
    return "  - name: " + name + "\n    tag: Food\n    position: [" + seattest::F(x) + ", " + seattest::F(y) +
           "]\n    components: [{type: BoxCollider, size: [0.4, 0.4]}]\n"
           "    children:\n      - name: Art\n        children:\n          - name: Bite\n"
           "            components: [{type: Prop_Food, isMedication: " + (medication ? "true" : "false") + "}]\n";
}

// A glass tagged "Drink" at (x, y) with its liquid view and the controller that empties it.
std::string Glass(const std::string& name, float x, float y, const std::string& fields = "") {
    const std::string p = "/" + name;
    return "  - name: " + name + "\n    tag: Drink\n    position: [" + seattest::F(x) + ", " + seattest::F(y) +
           "]\n    components:\n      - {type: BoxCollider, size: [0.4, 0.6]}\n"
           "      - {type: SortingGroup, sortingLayerName: Floor01}\n"
           "      - {type: Prop_Drink, liquidSprite: '" + p + "/Liquid:SpriteRenderer', mySortingGroup: '" + p +
           ":SortingGroup'" + fields + "}\n"
           "      - {type: Prop_DrinkController, myDrink: '" + p + ":Prop_Drink'}\n"
           "    children:\n      - name: Liquid\n        components: [{type: SpriteRenderer, sprite: liquid}]\n";
}

// A bottle prop tagged "Bottle" at (x, y): the bottle itself on its art, as in the game.
std::string Bottle(float x, float y, int units) {
    return "  - name: JuiceBottle\n    tag: Bottle\n    position: [" + seattest::F(x) + ", " + seattest::F(y) +
           "]\n    components:\n      - {type: BoxCollider, size: [0.4, 0.8]}\n"
           "      - {type: SortingGroup, sortingLayerName: Floor01}\n"
           "    children:\n      - name: Art\n        components:\n"
           "          - {type: Prop_Bottle, unitsInBottle: " + std::to_string(units) +
           ", liquidColor: [1, 0.5, 0, 1], contentsSprite: '/JuiceBottle/Art/Contents:SpriteRenderer',"
           " mySortingGroup: '/JuiceBottle:SortingGroup', HalfBottleImage: half, FullBottleImage: full}\n"
           "        children:\n          - name: Contents\n            components: [{type: SpriteRenderer}]\n";
}

class FoodAndDrink : public seattest::SeatWorld {
protected:
    FoodAndDrink() { game::RegisterGamePropTypes(world.types()); }

    // The cat stands with her mouth at (0, 0.9); everything else is placed away from it.
    void BuildCat(const std::string& more) {
        Build(seattest::Doll("Cat", 1, 0, 0.9f) + more);
        Frames(2);
    }
    engine::Collider& Mouth() { return Get<engine::BoxCollider>("/Cat/Head/Mouth"); }
    const std::string& MouthSprite() { return Get<SpriteRenderer>("/Cat/Head/Mouth").sprite.name; }
    game::Prop_Food& FoodOf(const std::string& name) { return Get<game::Prop_Food>("/" + name + "/Art/Bite"); }
    game::Prop_Drink& DrinkOf(const std::string& name) { return Get<game::Prop_Drink>("/" + name); }
    void Hold(const std::string& path) { Get<engine::SortingGroup>(path).sortingLayerName = "Selected"; }
    void MoveTo(const std::string& path, float x, float y) {
        Obj(path).SetPosition({x, y, 0});
        Frames(1);
    }
    static size_t Events(const char* name) {
        size_t n = 0;
        for (const auto& e : engine::Services::analytics().Events()) n += e.name == name;
        return n;
    }
    static const engine::services::AnalyticsEvent& Latest(const char* name) {
        const auto& events = engine::Services::analytics().Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return *it;
        throw std::runtime_error(std::string("no event ") + name);
    }
};

// ---------------------------------------------------------------- eating

// The mouth tells the food when it comes and goes; only food let go over the mouth is
// eaten: switched off, the event recorded with its name, medicine making a sick doll well.
TEST_F(FoodAndDrink, FoodLetGoOverTheMouthIsEatenAndMedicineMakesWell) {
    const struct {
        const char* name;
        bool medication;
        bool leavesFirst;  // carried away from the mouth again before the finger lets go
        bool eaten;
        const char* mouthAfter;
    } cases[] = {
        {"food over the mouth", false, false, true, "sick"},
        {"medicine over the mouth", true, false, true, "smile"},
        {"food carried past the mouth", false, true, false, "sick"},
        {"medicine carried past the mouth", true, true, false, "sick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildCat(Food("Apple", 5, 5, c.medication));
        Get<game::Doll_Mouth>("/Cat/Head/Mouth").GetSick();
        const size_t before = Events("FoodEaten");
        MoveTo("/Apple", 0, 0.9f);
        EXPECT_TRUE(FoodOf("Apple").isOverMouth);
        if (c.leavesFirst) MoveTo("/Apple", 5, 5);
        FoodOf("Apple").OnTouchEnded();
        EXPECT_EQ(Obj("/Apple").activeSelf(), !c.eaten);
        EXPECT_EQ(MouthSprite(), c.mouthAfter);
        EXPECT_EQ(Events("FoodEaten"), before + (c.eaten ? 1 : 0));
        if (c.eaten) {
            const auto& e = Latest("FoodEaten");
            ASSERT_EQ(e.params.size(), 2u);
            EXPECT_EQ(e.params[0].name, "food type");
            EXPECT_EQ(std::get<std::string>(e.params[0].value), "Apple");
            EXPECT_EQ(e.params[1].name, "time eaten");
        }
        // Eaten food is never eaten twice.
        FoodOf("Apple").OnTouchEnded();
        EXPECT_EQ(Events("FoodEaten"), before + (c.eaten ? 1 : 0));
    }
}

// A mouth with no head above it still eats.
TEST_F(FoodAndDrink, AMouthWithoutAHeadStillEats) {
    Build(Food("Apple", 5, 5) +
          "  - name: Mouth\n    components: [{type: BoxCollider, size: [0.3, 0.3]}, {type: SpriteRenderer},"
          " {type: Doll_Mouth}]\n");
    Frames(2);
    MoveTo("/Apple", 0, 0);
    FoodOf("Apple").OnTouchEnded();
    EXPECT_FALSE(Obj("/Apple").activeSelf());
}

// ---------------------------------------------------------------- drinking

TEST_F(FoodAndDrink, AHeldFullGlassIsDrunkAtTheMouth) {
    const Color orange{1, 0.5f, 0, 1};
    const struct {
        const char* name;
        std::string fields;
        bool held;
        bool owl;
        bool fullAfter;     // glassIsFull after drinking three times
        bool furDyed, sick;
    } cases[] = {
        {"full glass", ", glassIsFull: true", true, false, false, false, false},
        {"full glass not held", ", glassIsFull: true", false, false, true, false, false},
        {"owl's mouth", ", glassIsFull: true", true, true, true, false, false},
        {"empty glass", "", true, false, false, false, false},
        {"takeaway cup, again and again", ", isTakeawayCup: true, glassIsFull: true", true, false, true, false, false},
        {"potion", ", isPotion: true, glassIsFull: true, potionColor: [1, 0.5, 0, 0]", true, false, false, true, false},
        {"pathogen", ", isPathogen: true, glassIsFull: true, potionColor: [1, 0.5, 0, 0]", true, false, false, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildCat(Glass("Glass", 5, 5, c.fields));
        if (c.owl) Obj("/Cat/Head/Mouth").SetTag("Owl");
        if (c.held) Hold("/Glass");
        game::Prop_Drink& glass = DrinkOf("Glass");
        for (int i = 0; i < 3; ++i) glass.OverMouth(&Mouth());
        EXPECT_EQ(glass.glassIsFull, c.fullAfter);
        EXPECT_EQ(glass.dollReference.get(), &Obj("/Cat/Head/Mouth"));
        const Color fur = Get<SpriteRenderer>("/Cat/Head").color;
        EXPECT_EQ(fur == (Color{1, 0.5f, 0, 1}), c.furDyed || c.sick);  // both tint the head, alpha 1
        EXPECT_EQ(Get<SpriteRenderer>("/Cat/LeftArm").color == orange, c.furDyed);
        EXPECT_EQ(MouthSprite(), c.sick ? "sick" : "smile");
    }
}

// The liquid stays in view until the drinking animation empties the glass.
TEST_F(FoodAndDrink, TheLiquidGoesWhenTheDrinkingEnds) {
    BuildCat(Glass("Glass", 5, 5, ", glassIsFull: true, liquidColor: [0, 0, 1, 1]"));
    const auto& liquid = Get<SpriteRenderer>("/Glass/Liquid");
    EXPECT_TRUE(liquid.enabled());
    EXPECT_EQ(liquid.color, (Color{0, 0, 1, 1}));
    Hold("/Glass");
    MoveTo("/Glass", 0, 0.9f);  // through the mouth's contact
    EXPECT_FALSE(DrinkOf("Glass").glassIsFull);
    EXPECT_TRUE(liquid.enabled());
    Get<game::Prop_DrinkController>("/Glass").DrinkFromProp();
    EXPECT_FALSE(liquid.enabled());
}

// ---------------------------------------------------------------- the bottle

TEST_F(FoodAndDrink, TheBottleShowsItsServingsAndRecordsTheLastOne) {
    const struct {
        int units;
        const char* contents;
        bool finished;
    } cases[] = {{2, "full", false}, {1, "half", false}, {0, "", true}, {3, "", false}, {-1, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        const size_t before = Events("DrinkFinished");
        BuildCat(Bottle(5, 5, c.units));
        EXPECT_EQ(Get<SpriteRenderer>("/JuiceBottle/Art/Contents").sprite.name, c.contents);
        EXPECT_EQ(Events("DrinkFinished"), before + (c.finished ? 1 : 0));
        if (c.finished) {
            EXPECT_EQ(std::get<std::string>(Latest("DrinkFinished").params[0].value), "JuiceBottle");
        }
    }
}

// A bottle of two fills two glasses held under it, one serving each, tilting while it
// pours; it never pours into a full glass, while it is not held, or once it is empty.
TEST_F(FoodAndDrink, AHeldBottlePoursOneServingIntoEachEmptyGlass) {
    BuildCat(Glass("GlassA", 10, 0) + Glass("GlassB", 12, 0) + Glass("GlassC", 14, 0) +
             Glass("Full", 16, 0, ", glassIsFull: true, liquidColor: [0, 1, 0, 1]") + Bottle(10, 5, 2));
    auto& bottle = Get<game::Prop_Bottle>("/JuiceBottle/Art");
    const size_t finished = Events("DrinkFinished");

    // Not held: passing over a glass pours nothing.
    MoveTo("/JuiceBottle", 10, 0.2f);
    EXPECT_FALSE(DrinkOf("GlassA").glassIsFull);
    MoveTo("/JuiceBottle", 10, 5);

    Hold("/JuiceBottle");
    MoveTo("/JuiceBottle", 16, 0.2f);  // the full glass
    EXPECT_EQ(bottle.unitsInBottle, 2);
    EXPECT_EQ(DrinkOf("Full").liquidColor, (Color{0, 1, 0, 1}));

    MoveTo("/JuiceBottle", 10, 0.2f);
    EXPECT_TRUE(DrinkOf("GlassA").glassIsFull);
    EXPECT_EQ(DrinkOf("GlassA").liquidColor, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(Get<SpriteRenderer>("/GlassA/Liquid").color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(bottle.unitsInBottle, 1);
    EXPECT_EQ(bottle.glassReference.get(), &Obj("/GlassA"));
    Frames(30);
    EXPECT_NEAR(bottle.object().localEulerDegrees().z, 45, 1e-3);
    MoveTo("/JuiceBottle", 10, 5);
    Frames(30);
    EXPECT_NEAR(bottle.object().localEulerDegrees().z, 0, 1e-3);

    MoveTo("/JuiceBottle", 12, 0.2f);
    EXPECT_TRUE(DrinkOf("GlassB").glassIsFull);
    EXPECT_EQ(bottle.unitsInBottle, 0);
    EXPECT_EQ(Events("DrinkFinished"), finished + 1);
    MoveTo("/JuiceBottle", 12, 5);

    MoveTo("/JuiceBottle", 14, 0.2f);
    EXPECT_FALSE(DrinkOf("GlassC").glassIsFull);
    EXPECT_EQ(bottle.unitsInBottle, 0);
    EXPECT_EQ(Events("DrinkFinished"), finished + 1);
}

}  // namespace
