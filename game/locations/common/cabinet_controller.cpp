/*
 * Opens cabinets and restores the open ones on a later load. Derived classes register their parts
 * through AddCabinet, and the position in that order is the index used everywhere else.
 * OpenCabinet and SetUpCabinets share ShowOpen and HideButton, so both give the same look; the
 * open flag in PERSISTENCE connects one visit to the next.
 */
#include "game/locations/common/cabinet_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace {

void SetShown(engine::Ref<engine::SceneObject>* part, bool shown) {
    if (!part) return;
    if (engine::SceneObject* o = part->get()) o->SetActive(shown);
}

}  // namespace

// Copies the struct, but its pointers still lead to the controller's fields. A ninth cabinet is
// logged and dropped, leaving the first eight and their indices unchanged.
void CabinetController::AddCabinet(const CabinetParts& parts) {
    if (count_ == kMaxCabinets) {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > AddCabinet() more than " +
                           std::to_string(kMaxCabinets) + " cabinets");
        return;
    }
    cabinets_[count_++] = parts;
}

void CabinetController::OnStart() {
    // The base step comes first because it fetches PropsParent.
    LocationMaker::OnStart();
    SetUpCabinets();
}

bool CabinetController::IsOpen(int index) const {
    const PERSISTENCE* persistence = PERSISTENCE::instance.get();
    if (!persistence || index < 0 || index >= count_ || !cabinets_[index].openFlag) return false;
    // openFlag is a pointer to a member, so each cabinet names its own bool inside the one
    // PERSISTENCE object.
    return persistence->*cabinets_[index].openFlag;
}

void CabinetController::ShowOpen(const CabinetParts& cabinet) {
    SetShown(cabinet.window, false);
    SetShown(cabinet.colliders, true);
}

void CabinetController::HideButton(const CabinetParts& cabinet) {
    if (ButtonStyle() == CabinetButtonStyle::OwnButton) SetShown(cabinet.button, false);
}

void CabinetController::SetUpCabinets() {
    for (int i = 0; i < count_; ++i) {
        if (!IsOpen(i)) continue;
        ShowOpen(cabinets_[i]);
        HideButton(cabinets_[i]);
    }
}

void CabinetController::OpenCabinet(int index) {
    if (index < 0 || index >= count_) {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > OpenCabinet() no cabinet " + std::to_string(index));
        return;
    }
    const CabinetParts& cabinet = cabinets_[index];
    ShowOpen(cabinet);
    if (cabinet.templates) {
        // A template that yields no clone is skipped, and the hook runs only for clones that
        // exist.
        for (const engine::Ref<engine::SceneObject>& entry : *cabinet.templates)
            if (engine::SceneObject* clone = CloneKeptProp(world(), entry.get())) OnCabinetPropKept(*clone);
    }
    for (engine::Ref<engine::ParticlePlayer>* effect : cabinet.effects)
        if (effect && effect->get()) (*effect)->Play();
    PlaySound();
    HideButton(cabinet);
    if (PERSISTENCE* persistence = PERSISTENCE::instance.get()) {
        // Without a PERSISTENCE the cabinet still opens for this visit, but nothing records it for
        // the next load.
        if (cabinet.openFlag) persistence->*cabinet.openFlag = true;
    } else {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > OpenCabinet() no PERSISTENCE to keep the open flag");
    }
}

}  // namespace game
