#pragma once
// CabinetController: the open-once cabinet every location's cabinet controller is built
// on. A cabinet starts closed: its window (the closed look) shown, the colliders of the
// open cabinet switched off. Its open operation shows it open, clones its templates
// into the world as kept props, plays its effects and the controller's sound, and sets
// its open flag in PERSISTENCE; before the first frame of every later load the set-up
// pass shows the cabinets whose flags are set as open, without cloning or playing
// anything (the keeper brings back the props cloned the first time).
//
// Each controller class declares its own scene fields and names them to the base in
// its constructor, one cabinet at a time in field order; the base does the rest.

#include <array>
#include <string>
#include <vector>

#include "engine/anim/particle_player.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/locations/common/spawn_step.h"
#include "game/world/state/persistence.h"

namespace game {

// Whether the controller hides a cabinet's opening button once it is open.
enum class CabinetButtonStyle { OwnButton, ButtonLeftAlone };

// One cabinet's parts, pointing into the controller's own scene fields.
struct CabinetParts {
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using EffectRef = engine::Ref<engine::ParticlePlayer>;

    std::vector<ObjectRef>* templates = nullptr;  // cloned in list order
    ObjectRef* window = nullptr;                  // the closed look
    ObjectRef* colliders = nullptr;               // the open cabinet's colliders; null where it has none
    ObjectRef* button = nullptr;                  // the UI button object that opens it
    std::array<EffectRef*, 2> effects{};          // played in order; unused entries null
    bool PERSISTENCE::*openFlag = nullptr;
};

// propsParent and mySE (LocationMaker): the sound is shared by every cabinet.
class CabinetController : public LocationMaker {
    ENGINE_COMPONENT_DERIVED(CabinetController, LocationMaker)
public:
    static constexpr int kMaxCabinets = 8;

    // Copies PERSISTENCE.PropsParent, then runs SetUpCabinets.
    void OnStart() override;
    // Shows every cabinet whose open flag is set as open; clones and plays nothing.
    void SetUpCabinets();
    // The open operation of cabinet `index` (0-based, field order). It does not test the
    // flag: a second call clones the list again and replays the effects.
    void OpenCabinet(int index);

    int CabinetCount() const { return count_; }
    // Cabinet `index`'s parts (0 <= index < CabinetCount()).
    const CabinetParts& Cabinet(int index) const { return cabinets_[index]; }
    // Whether cabinet `index`'s flag is set; false without a PERSISTENCE.
    bool IsOpen(int index) const;

protected:
    // The class's button style.
    virtual CabinetButtonStyle ButtonStyle() const = 0;
    // Names the next cabinet's parts (from the class's constructor, in field order).
    void AddCabinet(const CabinetParts& parts);
    // A clone made by the open operation, once kept (the Hospital trays add their food).
    virtual void OnCabinetPropKept(engine::SceneObject& /*clone*/) {}

private:
    void MakerTag() override {}
    void ShowOpen(const CabinetParts& cabinet);
    void HideButton(const CabinetParts& cabinet);

    std::array<CabinetParts, kMaxCabinets> cabinets_{};
    int count_ = 0;
};

}  // namespace game
