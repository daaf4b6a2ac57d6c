#include "game/world/persist/persist_props.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/persist/kept_prop.h"
#include "game/world/state/kept_alive.h"
#include "game/world/state/persistence.h"

namespace game {

engine::Ref<PERSIST_PROPS> PERSIST_PROPS::instance;

void PERSIST_PROPS::OnCreate() { ClaimKeptAliveInstance(*this, instance); }

void PERSIST_PROPS::OnEnable() {
    if (instance.get() == this) world().sceneLoaded.Add(this, &PERSIST_PROPS::OnSceneLoaded);
}

void PERSIST_PROPS::OnDisable() { world().sceneLoaded.Remove(this); }

void PERSIST_PROPS::OnSceneLoaded() {
    const int scene = world().activeSceneIndex();
    if (!PropKeeperRunsIn(scene)) return;
    for (size_t i = 0; i < allProps.size(); ++i) {  // by index: a prop's decision may add props
        engine::SceneObject* prop = allProps[i].get();
        if (!prop) continue;
        if (KeptProp* kept = prop->GetComponent<KeptProp>()) kept->SAMURAIkitty();
    }
}

void PERSIST_PROPS::Reflect(engine::TypeBuilder<PERSIST_PROPS>& t) {
    t.Field("allProps", &PERSIST_PROPS::allProps)
        .Field("iceCreamBag", &PERSIST_PROPS::iceCreamBag)
        .Field("pizzaBox", &PERSIST_PROPS::pizzaBox)
        .Field("burgerBag", &PERSIST_PROPS::burgerBag)
        .Field("PresentProps", &PERSIST_PROPS::PresentProps);
}

namespace {

engine::SceneObject* Keep(engine::World& world, engine::SceneObject* clone, NewPropLevel level) {
    PERSIST_PROPS* keeper = PERSIST_PROPS::instance.get();
    PERSISTENCE* persistence = PERSISTENCE::instance.get();
    engine::SceneObject* parent = persistence ? persistence->PropsParent.get() : nullptr;
    if (!parent && keeper) parent = &keeper->object();
    if (keeper) keeper->allProps.emplace_back(clone);
    if (parent) clone->SetParent(parent, true);
    if (!keeper || !parent)
        engine::Log::Error("ERROR INSIDE : PERSIST_PROPS > KeepNewProp() '" + clone->name() +
                           "' is not kept: no PERSIST_PROPS or props parent");
    if (level == NewPropLevel::ActiveScene) {
        if (KeptProp* prop = clone->GetComponent<KeptProp>()) prop->KeptFields().propIsOnLevel = world.activeSceneIndex();
    }
    return clone;
}

}  // namespace

engine::SceneObject* KeepNewProp(engine::World& world, const engine::SceneObject* propTemplate, NewPropLevel level) {
    if (!propTemplate) {
        engine::Log::Error("ERROR INSIDE : PERSIST_PROPS > KeepNewProp() the prop template is missing");
        return nullptr;
    }
    return Keep(world, world.Clone(*propTemplate), level);
}

engine::SceneObject* KeepNewProp(engine::World& world, const engine::SceneObject* propTemplate,
                                 engine::Vec3 worldPosition, NewPropLevel level) {
    if (!propTemplate) {
        engine::Log::Error("ERROR INSIDE : PERSIST_PROPS > KeepNewProp() the prop template is missing");
        return nullptr;
    }
    engine::SceneObject* clone = world.Clone(*propTemplate, worldPosition);
    return Keep(world, clone, level);
}

bool KeepExistingProp(engine::SceneObject* prop) {
    PERSIST_PROPS* keeper = PERSIST_PROPS::instance.get();
    if (!keeper || !prop) return false;
    keeper->allProps.emplace_back(prop);
    return true;
}

}  // namespace game
