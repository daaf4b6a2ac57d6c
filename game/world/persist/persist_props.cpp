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

namespace {

// Where a prop stands in its scene file: the scene's index and its path, each step
// numbered among siblings of the same name, so that two props of one name are told apart
// and every load of the scene gives its props the same places.
std::string PlaceInScene(int scene, const engine::SceneObject& prop, const engine::World& world) {
    std::string place;
    for (const engine::SceneObject* o = &prop; o; o = o->parent()) {
        const std::vector<engine::SceneObject*>& siblings = o->parent() ? o->parent()->children() : world.roots();
        int ordinal = 0;
        for (const engine::SceneObject* s : siblings) {
            if (s == o) break;
            if (s->name() == o->name() && (o->parent() || !s->IsKeptAlive())) ++ordinal;
        }
        place = "/" + o->name() + "#" + std::to_string(ordinal) + place;
    }
    return std::to_string(scene) + ":" + place;
}

bool IsPlayScene(int scene) { return scene >= 1 && scene <= 7; }

}  // namespace

void PERSIST_PROPS::OnSceneLoaded() {
    const int scene = world().activeSceneIndex();
    AdoptPlacedProps(scene);
    for (size_t i = 0; i < allProps.size(); ++i) {  // by index: a prop's decision may add props
        engine::SceneObject* prop = allProps[i].get();
        if (!prop) continue;
        if (KeptProp* kept = prop->GetComponent<KeptProp>()) kept->SAMURAIkitty();
    }
    lastScene_ = scene;
}

void PERSIST_PROPS::AdoptPlacedProps(int scene) {
    std::set<const engine::SceneObject*> listed;
    for (const auto& ref : allProps)
        if (const engine::SceneObject* prop = ref.get()) listed.insert(prop);

    std::vector<KeptProp*> found;
    world().FindComponents(found, true);
    std::map<engine::Handle, std::string, HandleLess> placed;
    for (KeptProp* prop : found) {
        const KeptPropFields f = prop->KeptFields();
        engine::SceneObject& object = f.object;
        if (listed.count(&object)) continue;
        if (object.IsKeptAlive()) {
            // A switched-off template that a kept fixture clones from is no prop of the
            // scene's.
            if (!object.activeInHierarchy()) continue;
            // Outlived the load: kept from now on, in the scene it came from unless a
            // pick-up already said which.
            const auto from = placedInScene_.find(object.handle());
            if (from != placedInScene_.end()) keptPlaces_.insert(from->second);
            if (!IsPlayScene(f.propIsOnLevel) && IsPlayScene(lastScene_)) f.propIsOnLevel = lastScene_;
            allProps.emplace_back(&object);
            listed.insert(&object);
            continue;
        }
        const std::string place = PlaceInScene(scene, object, world());
        if (keptPlaces_.count(place)) object.SetActive(false);  // kept already: not made again
        else placed.emplace(object.handle(), place);
    }
    placedInScene_ = std::move(placed);
}

void PERSIST_PROPS::Reflect(engine::TypeBuilder<PERSIST_PROPS>& t) {
    t.ENGINE_FIELD(allProps)
        .ENGINE_FIELD(iceCreamBag)
        .ENGINE_FIELD(pizzaBox)
        .ENGINE_FIELD(burgerBag)
        .ENGINE_FIELD(PresentProps);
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
    // A template that names no play scene would leave its clone hidden everywhere: the
    // clone then belongs to the scene it is made in.
    if (KeptProp* prop = clone->GetComponent<KeptProp>()) {
        int& onLevel = prop->KeptFields().propIsOnLevel;
        if (level == NewPropLevel::ActiveScene || !IsPlayScene(onLevel)) onLevel = world.activeSceneIndex();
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
