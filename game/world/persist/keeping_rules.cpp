#include "game/world/persist/keeping_rules.h"

namespace game {

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Play scenes are 1 to 7; the map is 0. A doll of a play scene other than the one loaded
// waits in the drawer, wherever she was left: on a floor, on steps or over the drawer.
bool IsPlayScene(int s) { return InRange(s, 1, 7); }

// Table 1: the doll is over the character drawer.
DollPlan OverDrawer(const DollFacts& f) {
    DollPlan p;
    const int s = f.scene;
    const int l = f.level;
    if (s == 5) {
        p.store = true;
        return p;
    }
    if (s != 0 && !IsPlayScene(s)) return p;
    if (IsPlayScene(l) && l != s) {
        p.store = true;
        return p;
    }
    // L of 0 or above 7, dropped into the drawer, or on the map: stays there.
    if (l != s || f.isInCD || s == 0) return p;
    // Scenes 1 and 4 keep a doll left on their stairs in the drawer, as they store one on arrival.
    if (f.isOnStaircase && (s == 1 || s == 4)) {
        p.store = true;
        return p;
    }

    p.restore = true;
    p.updateOccupancy = true;
    // A sleeper is laid back into her bed whenever her scene is loaded again.
    if (f.onBed) p.resetBed = true;
    if (f.inCar && s <= 3) {
        const int n = f.carSeatNumber;
        const bool seatOfThisScene = (s == 1 && (n == 1 || n == 2 || n == 5 || n == 6)) ||
                                     (s == 2 && (n == 7 || n == 8)) || (s == 3 && (n == 3 || n == 4));
        if (seatOfThisScene) p.seat = n;
        p.newLevel = s;
    }
    return p;
}

// Table 2: on a floor, neither on a staircase nor in a car. Scene 5 stores every doll;
// the map stores every doll of a play scene, so none stays in view behind the map.
DollPlan OnFloor(const DollFacts& f) {
    DollPlan p;
    if (f.scene == 5) {
        p.store = true;
    } else if (f.scene == 0 || IsPlayScene(f.scene)) {
        if (f.level == f.scene && f.scene != 0) p.putBack = true;
        else if (IsPlayScene(f.level)) p.store = true;
    }
    return p;
}

// The staircase rule: on steps (54 to 56) or the escalator (57), not in a car. A rider of
// the escalator arrives at its other end when the player takes it between scenes 2 and 3,
// and from then on belongs to the scene at whose end she stands, so a trip out and back
// (over the map) does not move her again. Any other doll on steps of another scene waits
// in the drawer; scenes 1 and 4 store their own too.
DollPlan OnStaircase(const DollFacts& f) {
    DollPlan p;
    const int s = f.scene;
    const bool escalatorTrip = f.isOnEscalator && f.level != s && (f.level == 2 || f.level == 3) && (s == 2 || s == 3);
    if (escalatorTrip) {
        p.escalatorMove = true;
        p.escalatorOffset = s == 2 ? engine::Vec2{5.0f, 3.78f} : engine::Vec2{-5.0f, -3.78f};
        p.escalatorLayer = s == 2 ? "Floor03" : "Floor23";
        p.newLevel = s;
    } else if (IsPlayScene(f.level) && f.level != s && (s == 0 || IsPlayScene(s))) {
        p.store = true;
        return p;
    }
    if (s == 1 || s == 4) p.store = true;
    return p;
}

// Table 3: in a car. Odd seats are the front seats; the red car has seats 1 to 4 and
// runs between scenes 1 and 3, the yellow car seats 5 to 8 between scenes 1 and 2.
DollPlan InCar(const DollFacts& f) {
    DollPlan p;
    const int n = f.carSeatNumber;
    const bool odd = n % 2 != 0;
    switch (f.scene) {
        case 1:
            p.newLevel = 1;
            if (f.carColour == CarColourValue::red && InRange(n, 1, 4)) p.seat = odd ? 1 : 2;
            if (f.carColour == CarColourValue::yellow && InRange(n, 5, 8)) p.seat = odd ? 5 : 6;
            break;
        case 2:
            if (InRange(n, 1, 4)) p.store = true;
            else if (InRange(n, 5, 8)) p.seat = odd ? 7 : 8;
            break;
        case 3:
            if (InRange(n, 5, 8)) p.store = true;
            else if (InRange(n, 1, 4)) p.seat = odd ? 3 : 4;
            break;
        case 0:
        case 4:
        case 5:
        case 6:
        case 7:
            p.store = true;
            break;
        default:
            break;
    }
    return p;
}

}  // namespace

DollPlan PlanDollAfterLoad(const DollFacts& f) {
    // The map at start-up, before any trip, leaves the dolls where the first scene made them.
    if (f.scene == 0 && !IsPlayScene(f.lastScene) && !f.inCar) return {};
    if (f.overCharacterDrawer) return OverDrawer(f);
    if (!f.isOnStaircase && !f.inCar) return OnFloor(f);
    if (f.isOnStaircase && !f.inCar) return OnStaircase(f);
    return InCar(f);
}

TwoFloorPlan PlanTwoFloorDollAfterLoad(const TwoFloorFacts& f) {
    TwoFloorPlan p;
    const int s = f.scene;
    const int l = f.level;
    const bool otherFloor = (s == 1 && l == 2) || (s == 2 && l == 1);
    const bool ownFloor = s == l && (s == 1 || s == 2);
    if (f.overCharacterDrawer) {
        if (otherFloor) {
            p.recordPosition = true;
            p.store = true;
        } else if (ownFloor && !f.isInCD) {
            p.restore = true;
            // Laid back into her bed on both floors, not only in scene 2.
            if (f.onBed) {
                p.resetBed = true;
                p.hiddenDollLayer = true;
            }
        }
        return p;
    }
    if (f.isOnStaircase) {
        p.levelIsScene = true;
        // Offsets in x and heights in y of the three staircase floors, per scene.
        struct Stair {
            int floorLayer;
            float dx1, y1, dx2, y2;
        };
        static constexpr Stair kStairs[] = {
            {56, -9.05f, -1.53f, 9.05f, -2.34f},
            {55, -8.42f, -0.39f, 8.42f, -1.86f},
            {54, -7.82f, 0.56f, 7.82f, -1.34f},
        };
        if (s == 1 || s == 2) {
            for (const Stair& st : kStairs) {
                if (st.floorLayer != f.floorLayer) continue;
                p.staircaseMove = true;
                p.stairOffsetX = s == 1 ? st.dx1 : st.dx2;
                p.stairY = s == 1 ? st.y1 : st.y2;
            }
        }
        return p;
    }
    if (otherFloor) {
        p.recordPosition = true;
        p.store = true;
    } else if (ownFloor) {
        p.putBack = true;
    }
    return p;
}

PropVisibility PlanPropAfterLoad(int scene, int propLevel) {
    return scene >= 1 && propLevel == scene ? PropVisibility::Show : PropVisibility::Hide;
}

}  // namespace game
