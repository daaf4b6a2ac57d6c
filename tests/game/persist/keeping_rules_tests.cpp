// The keepers' decisions as tables: Doll_Persistence's three tables and the staircase
// rule, the two-floor keeper, and the prop keeper's show / hide rule.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/world/persist/keeping_rules.h"

using game::CarColourValue;
using game::DollFacts;
using game::DollPlan;
using game::PropVisibility;
using game::TwoFloorFacts;
using game::TwoFloorPlan;

namespace {

// Turns a plan into words in a fixed order, so a table row can state the whole expected plan as
// text. Restore with seat 5, level 1 and occupancy reads "restore seat5 level1 occupancy". The
// expected strings depend on this order, and a plan field without a branch here would go unnoticed
// by the tables.
std::string Describe(const DollPlan& p) {
    std::string out;
    // The space goes in front of a word once something is already there, so the text has no
    // leading or trailing blank to match.
    auto add = [&](const std::string& w) { out += (out.empty() ? "" : " ") + w; };
    if (p.escalatorMove) {
        char buf[64];
        // The sign is printed for positive offsets too, and two decimals hide float rounding: 5
        // and 3.78 read "+5.00,+3.78".
        std::snprintf(buf, sizeof buf, "escalator(%+.2f,%+.2f,%s)", p.escalatorOffset.x, p.escalatorOffset.y,
                      p.escalatorLayer);
        add(buf);
    }
    if (p.store) add("store");
    if (p.restore) add("restore");
    if (p.putBack) add("putBack");
    if (p.resetBed) add("resetBed");
    // Seat 0 stands for no seat, so it adds no word.
    if (p.seat) add("seat" + std::to_string(p.seat));
    // A negative newLevel means the level is left alone; 0 would count as a real change and print
    // "level0".
    if (p.newLevel >= 0) add("level" + std::to_string(p.newLevel));
    if (p.updateOccupancy) add("occupancy");
    return out.empty() ? "nothing" : out;
}

// The same idea for the two-floor plan, but with its own word order: putBack comes last, after the
// staircase move.
std::string Describe(const TwoFloorPlan& p) {
    std::string out;
    auto add = [&](const std::string& w) { out += (out.empty() ? "" : " ") + w; };
    if (p.recordPosition) add("record");
    if (p.store) add("store");
    if (p.restore) add("restore");
    if (p.resetBed) add("resetBed");
    if (p.hiddenDollLayer) add("hiddenDoll");
    if (p.levelIsScene) add("levelIsScene");
    if (p.staircaseMove) {
        char buf[64];
        // x is an offset and shows its sign; y shows just a minus, as in "stairs(-7.82,0.56)".
        // Expected strings must follow both formats.
        std::snprintf(buf, sizeof buf, "stairs(%+.2f,%.2f)", p.stairOffsetX, p.stairY);
        add(buf);
    }
    if (p.putBack) add("putBack");
    return out.empty() ? "nothing" : out;
}

// Compact fact builders for the tables.
enum Where { Floor, Drawer, Stairs, Escalator };
// Builds the facts for a load of `scene` with a doll whose level is `level`. Floor leaves all
// three place flags false; whatever is not set here keeps the DollFacts default.
DollFacts Doll(int scene, int level, Where where = Floor) {
    DollFacts f;
    f.scene = scene;
    f.level = level;
    f.lastScene = 1;  // every load follows a trip from a play scene, unless a case says otherwise
    f.overCharacterDrawer = where == Drawer;
    // An escalator rider counts as being on a staircase as well, so Escalator sets two flags and
    // Stairs one.
    f.isOnStaircase = where == Stairs || where == Escalator;
    f.isOnEscalator = where == Escalator;
    return f;
}
// Takes the facts by value and returns the changed copy, so builders can be nested in a table row.
// The place flags stay as they were, which lets a row put a doll on a staircase and in a car at
// once.
DollFacts InCar(DollFacts f, int seat, CarColourValue colour = CarColourValue::red) {
    f.inCar = true;
    f.carSeatNumber = seat;
    f.carColour = colour;
    return f;
}
// The pointer to member lets one helper raise whichever bool a row needs, such as onBed or isInCD.
DollFacts Flag(DollFacts f, bool DollFacts::*flag) {
    f.*flag = true;
    return f;
}

// One row: a label for the failure message, the facts, and the plan in the words of Describe.
struct DollCase {
    const char* what;
    DollFacts facts;
    const char* plan;
};

// The array arrives as a plain pointer, so its length has to be passed along.
void RunTable(const DollCase* cases, size_t n) {
    // EXPECT rather than ASSERT lets the remaining rows run after a failure. Describe returns a
    // std::string, so the comparison is by content, not by pointer.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Describe(game::PlanDollAfterLoad(cases[i].facts)), cases[i].plan) << cases[i].what;
}

constexpr auto yellow = CarColourValue::yellow;

}  // namespace

// A doll stored in the drawer comes back when her level equals the loaded scene. A seat keeps its
// number here (5 stays 5), unlike the renumbering in InACar, and a seat that does not belong to
// the scene is dropped while the level is still set. Scenes 1 and 5 treat a doll flagged isInCD
// differently: nothing against store.
TEST(DollKeepingRules, OverTheDrawer) {
    const DollCase cases[] = {
        {"scene 1, doll of scene 3", Doll(1, 3, Drawer), "store"},
        {"scene 1, own doll", Doll(1, 1, Drawer), "restore occupancy"},
        {"scene 1, own doll dropped into the drawer", Flag(Doll(1, 1, Drawer), &DollFacts::isInCD), "nothing"},
        {"scene 1, own doll on seat 5", InCar(Doll(1, 1, Drawer), 5), "restore seat5 level1 occupancy"},
        {"scene 1, own doll on seat 3 (not a scene-1 seat)", InCar(Doll(1, 1, Drawer), 3), "restore level1 occupancy"},
        {"scene 2, doll of scene 1", Doll(2, 1, Drawer), "store"},
        {"scene 2, own doll in bed", Flag(Doll(2, 2, Drawer), &DollFacts::onBed), "restore resetBed occupancy"},
        {"scene 2, own doll on seat 8", InCar(Doll(2, 2, Drawer), 8), "restore seat8 level2 occupancy"},
        {"scene 1, own doll in bed", Flag(Doll(1, 1, Drawer), &DollFacts::onBed), "restore resetBed occupancy"},
        {"scene 3, own doll on seat 4", InCar(Doll(3, 3, Drawer), 4), "restore seat4 level3 occupancy"},
        {"scene 3, doll of scene 7", Doll(3, 7, Drawer), "store"},
        {"scene 4, own doll in a car (no seats here)", InCar(Doll(4, 4, Drawer), 1), "restore occupancy"},
        {"scene 4, doll of scene 2", Doll(4, 2, Drawer), "store"},
        {"scene 5, own doll dropped into the drawer", Flag(Doll(5, 5, Drawer), &DollFacts::isInCD), "store"},
        {"scene 6, own doll", Doll(6, 6, Drawer), "restore occupancy"},
        {"scene 7, own doll asleep", Flag(Doll(7, 7, Drawer), &DollFacts::onBed), "restore resetBed occupancy"},
        {"scene 1, own doll of the stairs stays stored", Flag(Doll(1, 1, Drawer), &DollFacts::isOnStaircase), "store"},
        {"map", Doll(0, 1, Drawer), "store"},
        {"level 0", Doll(1, 0, Drawer), "nothing"},
        {"level above 7", Doll(2, 8, Drawer), "nothing"},
    };
    RunTable(cases, std::size(cases));
}

// Own dolls are put back, except in scene 5, which stores even its own doll and one of level 0.
// The start-up row needs its lambda because Doll sets lastScene to 1; with 0 the same map load
// plans nothing instead of store.
TEST(DollKeepingRules, OnTheFloor) {
    const DollCase cases[] = {
        {"own scene 3", Doll(3, 3), "putBack"},
        {"own scene 4", Doll(4, 4), "putBack"},
        {"scene 1, doll of scene 3", Doll(1, 3), "store"},
        {"scene 2, doll of scene 7", Doll(2, 7), "store"},
        {"scene 2, level above 7", Doll(2, 9), "nothing"},
        {"scene 1, never put down (level 0)", Doll(1, 0), "nothing"},
        {"scene 5, own doll", Doll(5, 5), "store"},
        {"scene 5, level 0", Doll(5, 0), "store"},
        {"scene 6, own doll", Doll(6, 6), "putBack"},
        {"scene 7, doll of scene 1", Doll(7, 1), "store"},
        {"map", Doll(0, 1), "store"},
        {"map, never put down (level 0)", Doll(0, 0), "nothing"},
        {"map at start-up, before any trip", [] { DollFacts f = Doll(0, 1); f.lastScene = 0; return f; }(), "nothing"},
    };
    RunTable(cases, std::size(cases));
}

// The escalator move applies between scenes 2 and 3, with mirrored offsets for the two directions,
// and needs a level that differs from the scene. That is why level 2 loaded into scene 2 gives
// nothing: a second move would shift her again. Scenes 1 and 4 store even their own staircase
// dolls.
TEST(DollKeepingRules, StaircaseRule) {
    const DollCase cases[] = {
        {"escalator into scene 2", Doll(2, 3, Escalator), "escalator(+5.00,+3.78,Floor03) level2"},
        {"escalator into scene 3", Doll(3, 2, Escalator), "escalator(-5.00,-3.78,Floor23) level3"},
        {"escalator rider back in her scene over the map is not moved again", Doll(2, 2, Escalator), "nothing"},
        {"escalator rider on the map", Doll(0, 2, Escalator), "store"},
        {"staircase of scene 3 into scene 2", Doll(2, 3, Stairs), "store"},
        {"staircase into scene 1 is stored", Doll(1, 2, Stairs), "store"},
        {"own staircase of scene 1 is stored too", Doll(1, 1, Stairs), "store"},
        {"escalator into scene 4 is stored, not moved", Doll(4, 3, Escalator), "store"},
        {"own staircase of scene 5 is not stored", Doll(5, 5, Stairs), "nothing"},
        {"staircase of scene 3 into scene 5 is stored", Doll(5, 3, Stairs), "store"},
        {"staircase of scene 1 into scene 6", Doll(6, 1, Stairs), "store"},
        {"over the drawer wins over the staircase", Flag(Doll(2, 2, Drawer), &DollFacts::isOnStaircase), "restore occupancy"},
    };
    RunTable(cases, std::size(cases));
}

// Arriving moves a doll to the matching seat at the other end, two numbers away: 3 becomes 1 in
// scene 1, while 5 becomes 7 in scene 2. In scene 1 the car's colour must also fit the seat: seat
// 6 with the red car gets no seat, yet her level still becomes 1.
TEST(DollKeepingRules, InACar) {
    const DollCase cases[] = {
        {"red car, seat 3 into scene 1", InCar(Doll(1, 3), 3), "seat1 level1"},
        {"red car, seat 4 into scene 1", InCar(Doll(1, 3), 4), "seat2 level1"},
        {"red car arrived, doll on the yellow car's seat 6", InCar(Doll(1, 2), 6), "level1"},
        {"yellow car arrived, doll on seat 3", InCar(Doll(1, 3), 3, yellow), "level1"},
        {"yellow car, seat 7 into scene 1", InCar(Doll(1, 2), 7, yellow), "seat5 level1"},
        {"yellow car, seat 8 into scene 1", InCar(Doll(1, 2), 8, yellow), "seat6 level1"},
        {"scene 2, red car's seat", InCar(Doll(2, 1), 2), "store"},
        {"scene 2, seat 5", InCar(Doll(2, 1), 5), "seat7"},
        {"scene 2, seat 6", InCar(Doll(2, 1), 6), "seat8"},
        {"scene 2, seat 0", InCar(Doll(2, 1), 0), "nothing"},
        {"scene 3, yellow car's seat 6", InCar(Doll(3, 1), 6), "store"},
        {"scene 3, seat 1", InCar(Doll(3, 1), 1), "seat3"},
        {"scene 3, seat 2", InCar(Doll(3, 1), 2), "seat4"},
        {"scene 3, seat 0", InCar(Doll(3, 1), 0), "nothing"},
        {"scene 0", InCar(Doll(0, 1), 1), "store"},
        {"scene 5", InCar(Doll(5, 5), 5), "store"},
        {"scene 7", InCar(Doll(7, 1), 1), "store"},
        {"scene 8 is no known scene", InCar(Doll(8, 1), 1), "nothing"},
        {"on a staircase and in a car: the car decides", InCar(Doll(1, 3, Stairs), 3), "seat1 level1"},
    };
    RunTable(cases, std::size(cases));
}

// After any trip into scene S, every doll is in its own scene where it was left, in the
// drawer, or travelling with the child. One grid per place a doll can be at the load: a
// row per scene loaded (0 to 7), a column per doll level 0 to 8. 'B' put back, 'D' stored
// in the drawer, 'R' restored from the drawer, 'Z' restored and laid back into her bed,
// 'M' carried to the escalator's other end, 'S' onto a car seat, '-' nothing.
char Code(const DollPlan& p) {
    // Tested first, since an empty plan would otherwise fall through to '?' at the end.
    if (p.DoesNothing()) return '-';
    // The letter says just that she is moved; the exact offsets, layer and new level are checked
    // in StaircaseRule.
    if (p.escalatorMove) return 'M';
    // '?' appears in no expected row, so a plan that contradicts itself, such as store together
    // with putBack, fails the grid instead of passing as 'D'.
    if (p.store) return p.restore || p.putBack || p.seat ? '?' : 'D';
    // A restore without the occupancy update is rejected too. No drawer grid puts the doll in a
    // car, so a seat here would also be wrong.
    if (p.restore) return p.seat || !p.updateOccupancy ? '?' : p.resetBed ? 'Z' : 'R';
    if (p.putBack) return 'B';
    if (p.seat) return 'S';
    return '?';
}

TEST(DollKeepingRules, AfterEveryTripEachDollIsInItsSceneTheDrawerOrTravelling) {
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // `facts`. In a row, the character at index n is the code for level n: floor row 2,
    // "-DBDDDDD-", stores level 1 and puts back level 2.
    const struct {
        const char* where;
        DollFacts (*facts)(int scene, int level);
        const char* rows[8];  // scenes 0 to 7; levels 0 1 2 3 4 5 6 7 8
    } grids[] = {
        {"on a floor", [](int s, int l) { return Doll(s, l); },
         {"-DDDDDDD-", "-BDDDDDD-", "-DBDDDDD-", "-DDBDDDD-", "-DDDBDDD-", "DDDDDDDDD", "-DDDDDBD-", "-DDDDDDB-"}},
        {"on the stairs", [](int s, int l) { return Doll(s, l, Stairs); },
         {"-DDDDDDD-", "DDDDDDDDD", "-D-DDDDD-", "-DD-DDDD-", "DDDDDDDDD", "-DDDD-DD-", "-DDDDD-D-", "-DDDDDD--"}},
        {"on the escalator", [](int s, int l) { return Doll(s, l, Escalator); },
         {"-DDDDDDD-", "DDDDDDDDD", "-D-MDDDD-", "-DM-DDDD-", "DDDDDDDDD", "-DDDD-DD-", "-DDDDD-D-", "-DDDDDD--"}},
        {"stored in the drawer", [](int s, int l) { return Doll(s, l, Drawer); },
         {"-DDDDDDD-", "-RDDDDDD-", "-DRDDDDD-", "-DDRDDDD-", "-DDDRDDD-", "DDDDDDDDD", "-DDDDDRD-", "-DDDDDDR-"}},
        {"asleep, stored in the drawer", [](int s, int l) { return Flag(Doll(s, l, Drawer), &DollFacts::onBed); },
         {"-DDDDDDD-", "-ZDDDDDD-", "-DZDDDDD-", "-DDZDDDD-", "-DDDZDDD-", "DDDDDDDDD", "-DDDDDZD-", "-DDDDDDZ-"}},
        {"taken off the stairs into the drawer", [](int s, int l) { return Flag(Doll(s, l, Drawer), &DollFacts::isOnStaircase); },
         {"-DDDDDDD-", "-DDDDDDD-", "-DRDDDDD-", "-DDRDDDD-", "-DDDDDDD-", "DDDDDDDDD", "-DDDDDRD-", "-DDDDDDR-"}},
        {"dropped into the drawer", [](int s, int l) { return Flag(Doll(s, l, Drawer), &DollFacts::isInCD); },
         {"-DDDDDDD-", "--DDDDDD-", "-D-DDDDD-", "-DD-DDDD-", "-DDD-DDD-", "DDDDDDDDD", "-DDDDD-D-", "-DDDDDD--"}},
        {"on seat 1 of the red car", [](int s, int l) { return InCar(Doll(s, l), 1); },
         {"DDDDDDDDD", "SSSSSSSSS", "DDDDDDDDD", "SSSSSSSSS", "DDDDDDDDD", "DDDDDDDDD", "DDDDDDDDD", "DDDDDDDDD"}},
    };
    for (const auto& grid : grids) {
        for (int scene = 0; scene <= 7; ++scene) {
            std::string got;
            // Nine codes make up a row, so a mismatch prints both whole rows and the position of
            // the difference gives the level.
            for (int level = 0; level <= 8; ++level) got += Code(game::PlanDollAfterLoad(grid.facts(scene, level)));
            EXPECT_EQ(got, grid.rows[scene]) << "doll " << grid.where << ", scene " << scene << " loaded";
        }
    }
}

// This planner acts on scenes 1 and 2; in scene 3 a doll in the drawer or on the floor gets
// nothing, and one on the stairs gets levelIsScene without a move. The floor layer picks the
// staircase and the scene picks the direction: layer 54 gives +7.82 into scene 2 and -7.82 into
// scene 1.
TEST(DollKeepingRules, TwoFloorKeeper) {
    auto facts = [](int s, int l, bool drawer, bool stairs = false, int floorLayer = 0) {
        TwoFloorFacts f;
        f.scene = s;
        f.level = l;
        f.overCharacterDrawer = drawer;
        f.isOnStaircase = stairs;
        f.floorLayer = floorLayer;
        return f;
    };
    // The counterpart of Flag for TwoFloorFacts, which is a separate type.
    auto withFlag = [](TwoFloorFacts f, bool TwoFloorFacts::*flag) {
        f.*flag = true;
        return f;
    };
    const struct {
        const char* what;
        TwoFloorFacts facts;
        const char* plan;
    } cases[] = {
        {"drawer, other floor", facts(1, 2, true), "record store"},
        {"drawer, other floor (2)", facts(2, 1, true), "record store"},
        {"drawer, own floor", facts(1, 1, true), "restore"},
        {"drawer, own floor dropped in", withFlag(facts(1, 1, true), &TwoFloorFacts::isInCD), "nothing"},
        {"drawer, in bed in scene 2", withFlag(facts(2, 2, true), &TwoFloorFacts::onBed), "restore resetBed hiddenDoll"},
        {"drawer, in bed in scene 1", withFlag(facts(1, 1, true), &TwoFloorFacts::onBed), "restore resetBed hiddenDoll"},
        {"drawer, scene 3", facts(3, 3, true), "nothing"},
        {"stairs 56 into scene 1", facts(1, 2, false, true, 56), "levelIsScene stairs(-9.05,-1.53)"},
        {"stairs 55 into scene 2", facts(2, 1, false, true, 55), "levelIsScene stairs(+8.42,-1.86)"},
        {"stairs 54 into scene 2", facts(2, 1, false, true, 54), "levelIsScene stairs(+7.82,-1.34)"},
        {"stairs 54 into scene 1", facts(1, 2, false, true, 54), "levelIsScene stairs(-7.82,0.56)"},
        {"escalator level 57: no move", facts(1, 2, false, true, 57), "levelIsScene"},
        {"stairs into scene 3: no move", facts(3, 2, false, true, 56), "levelIsScene"},
        {"floor, other floor", facts(1, 2, false), "record store"},
        {"floor, own floor", facts(2, 2, false), "putBack"},
        {"floor, scene 3", facts(1, 3, false), "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(game::PlanTwoFloorDollAfterLoad(c.facts)), c.plan) << c.what;
}

// After any trip into scene S, a free kept prop is shown only when it belongs to S; the
// map (0) shows none. One row per scene loaded, one column per prop level 0 to 8
// ('S' shown, '-' hidden): levels 0 and 8 name no play scene and are never shown.
TEST(PropKeepingRules, EachSceneShowsOnlyItsOwnProps) {
    // Equal numbers are not enough for a prop to show: scene 0 with level 0 matches, yet its cell
    // is '-'.
    const struct {
        int scene;
        const char* levels;  // levels 0 1 2 3 4 5 6 7 8
    } rows[] = {
        {0, "---------"}, {1, "-S-------"}, {2, "--S------"}, {3, "---S-----"},
        {4, "----S----"}, {5, "-----S---"}, {6, "------S--"}, {7, "-------S-"},
    };
    for (const auto& row : rows) {
        for (int level = 0; level <= 8; ++level) {
            // Any result other than Show counts as hidden.
            const bool shown = game::PlanPropAfterLoad(row.scene, level) == PropVisibility::Show;
            // The level is the index into the row text, so each row needs nine characters.
            EXPECT_EQ(shown, row.levels[level] == 'S') << "scene " << row.scene << ", prop of level " << level;
        }
    }
}
