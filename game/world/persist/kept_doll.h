#pragma once
// KeptDoll: what the keepers and the drawer need of a doll. Doll_Controller implements
// it; the keepers live below the characters, so they reach the doll through this view.

#include <string>

#include "engine/core/object.h"

namespace engine {
class BoxCollider;
class SceneObject;
class SortingGroup;
}  // namespace engine

namespace game {

struct DollPlaceFacts;

// The doll's own fields the keepers read and write, by reference into the doll.
struct KeptDollFields {
    engine::SceneObject& object;
    int& dollID;
    int& currentLevel;
    bool& overCharacterDrawer;
    bool& isInCD;
    bool& inCar;
    int& carSeatNumber;
    bool& isOnStaircase;
    bool& isOnEscalator;
    bool& OnBed;
    bool& OnChair;
    bool& isPushingTrolley;
    int& FloorLayer;
    bool& myCDSlotActive;
    engine::Ref<engine::BoxCollider>& CameraCollider;
    engine::Ref<engine::SortingGroup>& mySortingGroup;  // found among the children when not set
};

class KeptDoll {
public:
    virtual ~KeptDoll() = default;

    virtual KeptDollFields KeptFields() = 0;

    // ----- the doll's own operations -----
    virtual void DollInCDOnSceneChange() = 0;  // into its drawer slot
    virtual void UpdateDollOccupancyCD() = 0;
    virtual void ResetDollInBed() = 0;
    virtual void PushTrolley(bool trolleyBeingPushed) = 0;
    virtual void DollHiddenInCD(bool hideDoll) = 0;
    // The seated pose of the doll's body (Doll_Body.DollHasBeenSeated).
    virtual void ShowSeatedPose(bool seated) = 0;
};

// The doll's sorting group (mySortingGroup, or the first among its children), or null.
engine::SortingGroup* SortingGroupOf(KeptDoll& doll);
void SetSortingLayer(KeptDoll& doll, const std::string& layer);

// Fills the facts every keeper reads: `scene`, the level (currentLevel) and the drawer,
// staircase and bed flags. A doll counts as in bed only while the beds' registry holds
// her: one that merely stands over a bed's area is not laid into it.
void ReadPlaceFacts(KeptDoll& doll, int scene, DollPlaceFacts& facts);

}  // namespace game
