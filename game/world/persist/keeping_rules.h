#pragma once
// The decisions the keepers take after every scene load, as plain functions of the
// facts they read: which dolls are stored in the character drawer, put back where they
// were left, moved onto a car seat or onto the other end of a staircase, and which props
// are shown or hidden. The components apply the plans; keeping the rules apart keeps
// them readable as the tables they are.

#include "engine/core/math.h"

namespace game {

// The colour of the car that took the player to the scene (red = 0, yellow = 1).
enum class CarColourValue : int { red = 0, yellow = 1 };

// What every keeper reads of its doll right after a load.
struct DollPlaceFacts {
    int scene = 0;            // S: index of the scene just loaded
    int level = 0;            // L: the doll's currentLevel
    bool overCharacterDrawer = false;
    bool isInCD = false;
    bool isOnStaircase = false;
    bool onBed = false;
};

// What a doll looks like to its keeper right after a load.
struct DollFacts : DollPlaceFacts {
    int lastScene = 0;        // the scene shown before this load (0 as well at start-up)
    bool inCar = false;
    int carSeatNumber = 0;    // 0 to 8
    bool isOnEscalator = false;
    bool onChair = false;
    CarColourValue carColour = CarColourValue::red;
};

// What the keeper does with one doll, in this order: store, or restore / put back,
// then the bed reset, the seat move, the level change and the drawer refresh.
struct DollPlan {
    bool store = false;             // into its drawer slot (DollInCDOnSceneChange)
    bool restore = false;           // detach, put back, clear overCharacterDrawer, seated pose on a chair
    bool putBack = false;           // last position, local scale (1, 1, 0), last sorting layer
    bool resetBed = false;          // ResetDollInBed() and sorting layer "HiddenDoll"
    int seat = 0;                   // 1 to 8: move onto that car seat
    int newLevel = -1;              // >= 0: currentLevel and dollIsOnLevel become this
    bool updateOccupancy = false;   // UpdateDollOccupancyCD()
    // Move by escalatorOffset, z -23, sorting layer escalatorLayer: the rider is left there,
    // at the escalator's end in this scene (lastPosition and lastSortingLayer follow).
    bool escalatorMove = false;
    engine::Vec2 escalatorOffset{};
    const char* escalatorLayer = nullptr;

    bool DoesNothing() const {
        return !store && !restore && !putBack && !resetBed && seat == 0 && newLevel < 0 && !updateOccupancy &&
               !escalatorMove;
    }
};

// Doll_Persistence: the three tables and the staircase rule.
DollPlan PlanDollAfterLoad(const DollFacts& facts);

// The older two-floor keeper (scenes 1 and 2 only).
struct TwoFloorFacts : DollPlaceFacts {
    int floorLayer = 0;
};

struct TwoFloorPlan {
    bool recordPosition = false;    // lastPosition = the doll's current position
    bool store = false;
    bool restore = false;           // detach, lastPosition, scale (1, 1, 0), clear overCharacterDrawer, seated pose
    bool hiddenDollLayer = false;   // sorting layer "HiddenDoll" (after ResetDollInBed in scene 2)
    bool resetBed = false;          // ResetDollInBed()
    bool putBack = false;           // lastPosition, scale (1, 1, 0)
    bool staircaseMove = false;     // x += stairOffsetX, y = stairY, z = -3
    bool levelIsScene = false;      // dollIsOnLevel = S
    float stairOffsetX = 0;
    float stairY = 0;
};

TwoFloorPlan PlanTwoFloorDollAfterLoad(const TwoFloorFacts& facts);

// Prop_Controller.SAMURAIkitty: whether a free kept prop is shown or hidden. After a
// play scene loads, the props of that scene are shown and every other is hidden; the map
// (0) hides them all. Props travelling with a doll or in the drawer never get here.
enum class PropVisibility { Hide, Show };
PropVisibility PlanPropAfterLoad(int scene, int propLevel);

}  // namespace game
