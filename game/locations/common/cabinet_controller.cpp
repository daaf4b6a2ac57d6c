#include "game/locations/common/cabinet_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/persist/persist_props.h"

namespace game {

namespace {

void SetShown(engine::Ref<engine::SceneObject>* part, bool shown) {
    if (!part) return;
    if (engine::SceneObject* o = part->get()) o->SetActive(shown);
}

}  // namespace

void CabinetController::AddCabinet(const CabinetParts& parts) {
    if (count_ == kMaxCabinets) {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > AddCabinet() more than " +
                           std::to_string(kMaxCabinets) + " cabinets");
        return;
    }
    cabinets_[count_++] = parts;
}

void CabinetController::OnStart() {
    if (PERSISTENCE* persistence = PERSISTENCE::instance.get()) propsParent = persistence->PropsParent;
    SetUpCabinets();
}

bool CabinetController::IsOpen(int index) const {
    const PERSISTENCE* persistence = PERSISTENCE::instance.get();
    if (!persistence || index < 0 || index >= count_ || !cabinets_[index].openFlag) return false;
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
        for (const engine::Ref<engine::SceneObject>& entry : *cabinet.templates) {
            const engine::SceneObject* propTemplate = entry.get();
            // The clone stands where its template stands; the template keeps its scene.
            engine::SceneObject* clone =
                KeepNewProp(world(), propTemplate, propTemplate ? propTemplate->position() : engine::Vec3{},
                            NewPropLevel::FromTemplate);
            if (clone) OnCabinetPropKept(*clone);
        }
    }
    for (engine::Ref<engine::ParticlePlayer>* effect : cabinet.effects)
        if (effect && effect->get()) (*effect)->Play();
    if (engine::SoundSource* sound = mySE.get()) sound->Play();
    HideButton(cabinet);
    if (PERSISTENCE* persistence = PERSISTENCE::instance.get()) {
        if (cabinet.openFlag) persistence->*cabinet.openFlag = true;
    } else {
        engine::Log::Error("ERROR INSIDE : " + Type().name + " > OpenCabinet() no PERSISTENCE to keep the open flag");
    }
}

void CabinetController::Reflect(engine::TypeBuilder<CabinetController>& t) {
    t.ENGINE_FIELD(propsParent).ENGINE_FIELD(mySE);
}

}  // namespace game
