#pragma once
// What the keepers and the drawer need of a doll, reached by name on its Doll_Controller
// (see game/common/by_name.h). The fields and operations are looked up once per doll class. A doll
// object without a Doll_Controller gives an empty view: reads give false / 0 and
// writes and calls are skipped.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
class BoxCollider;
class SortingGroup;
}  // namespace engine

namespace game {

struct DollSlots;
struct DollPlaceFacts;

class DollView {
public:
    DollView() = default;
    explicit DollView(engine::Component* dollController);
    // The Doll_Controller on the object (or nothing).
    static DollView Of(const engine::SceneObject* doll);

    bool valid() const { return doll_ != nullptr; }
    engine::Component* component() const { return doll_; }
    engine::SceneObject* object() const;

    // ----- state fields -----
    int currentLevel() const;
    void SetCurrentLevel(int level);
    bool overCharacterDrawer() const;
    void SetOverCharacterDrawer(bool over);
    bool isInCD() const;
    bool inCar() const;
    int carSeatNumber() const;
    bool isOnStaircase() const;
    bool isOnEscalator() const;
    bool OnBed() const;
    bool OnChair() const;
    bool isPushingTrolley() const;
    int FloorLayer() const;
    void SetCDSlotActive(bool active);
    void SetCameraCollider(const engine::BoxCollider* collider);

    // Fills the facts every keeper reads: `scene`, the level (currentLevel) and the
    // drawer, staircase and bed flags.
    void ReadPlaceFacts(int scene, DollPlaceFacts& facts) const;

    // The doll's sorting group (mySortingGroup, or the first among its children).
    engine::SortingGroup* sortingGroup() const;
    void SetSortingLayer(const std::string& layer) const;

    // ----- operations of the doll and its body -----
    void DollInCDOnSceneChange() const;
    void UpdateDollOccupancyCD() const;
    void ResetDollInBed() const;
    void PushTrolley(bool pushing) const;
    void DollHiddenInCD(bool hide) const;
    void DollHasBeenSeated(bool seated) const;  // on the doll's Doll_Body

private:
    engine::Component* doll_ = nullptr;
    const DollSlots* slots_ = nullptr;
};

}  // namespace game
