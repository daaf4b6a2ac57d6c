/*
 * Passes each scene load on to the listed dolls, whose own Doll_Persistence then decides. Only the
 * component holding the static instance subscribes, so the list is run once per load.
 */
#include "game/world/persist/persist_dolls.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/kept_doll.h"
#include "game/world/state/kept_alive.h"

namespace game {

engine::Ref<PERSIST_DOLLS> PERSIST_DOLLS::instance;

void PERSIST_DOLLS::OnCreate() { ClaimKeptAliveInstance(*this, instance); }

void PERSIST_DOLLS::OnEnable() {
    if (instance.get() == this) world().sceneLoaded.Add(this, &PERSIST_DOLLS::OnSceneLoaded);
}

void PERSIST_DOLLS::OnDisable() { world().sceneLoaded.Remove(this); }

void PERSIST_DOLLS::OnSceneLoaded() {
    // Shifted before the loop, so both indices are current while the dolls decide: loading scene 2
    // and then 5 leaves lastScene 2 and thisScene 5.
    lastScene = thisScene;
    thisScene = world().activeSceneIndex();
    for (const auto& ref : allDolls) {
        engine::SceneObject* doll = ref.get();
        if (!doll) continue;
        if (auto* keeper = doll->GetComponent<Doll_Persistence>()) {
            keeper->NINJAkitty();
        } else {
            engine::Log::Error("ERROR INSIDE : PERSIST_DOLLS > OnSceneLoaded() doll '" + doll->Path() +
                               "' has no Doll_Persistence");
        }
    }
}

void PERSIST_DOLLS::UpdateCameraCollider(const engine::BoxCollider* collider) {
    // Assigns through the reference in KeptFields(), which changes the doll's own field; empty
    // entries and objects without a KeptDoll are passed over.
    for (const auto& ref : allDolls)
        if (engine::SceneObject* doll = ref.get())
            if (KeptDoll* kept = doll->GetComponent<KeptDoll>()) kept->KeptFields().CameraCollider = collider;
}

void PERSIST_DOLLS::Reflect(engine::TypeBuilder<PERSIST_DOLLS>& t) {
    t.ENGINE_FIELD(allDolls)
        .ENGINE_FIELD(lastScene)
        .ENGINE_FIELD(thisScene);
}

}  // namespace game
