#include "game/world/persist/prop_keeping.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/keeper_camera.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/persist/kept_doll.h"
#include "game/world/persist/kept_prop.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

// Switching a collider off and on makes the physics test its contacts afresh.
void Retrigger(engine::SceneObject* o) {
    if (!o) return;
    if (auto* box = o->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
}

}  // namespace

bool TravelsWithADoll(KeptProp& prop) {
    const KeptPropFields f = prop.KeptFields();
    if (f.isChildedToDoll) return true;
    const engine::SceneObject* parent = f.object.parent();
    if (!parent) return false;
    if (parent->GetComponentInParent<KeptDoll>()) return true;
    const engine::SceneObject* root = parent;
    while (root->parent()) root = root->parent();
    return root->GetComponent<PERSIST_DOLLS>() || root->GetComponent<KeeperCamera>();
}

void FreeTrolley(KeptProp& trolley) {
    const KeptPropFields f = trolley.KeptFields();
    f.isChildedToDoll = false;
    if (engine::SceneObject* props = f.Props.get()) f.object.SetParent(props);
    else DetachKeptAlive(f.object);
    f.overDoll = false;
    trolley.DetachTrolleyFromDoll();
}

void FreeCarriedTrolleys(engine::SceneObject& doll) {
    std::vector<KeptProp*> carried;
    doll.GetComponentsInChildren(carried, true);
    for (KeptProp* prop : carried)
        if (prop->CarriesTrolley()) FreeTrolley(*prop);
}

void KeepPropAfterLoad(KeptProp& prop) {
    const engine::World* world = prop.KeptFields().object.world();
    KeepPropAfterLoad(prop, world ? world->activeSceneIndex() : 0);
}

void KeepPropAfterLoad(KeptProp& prop, int scene) {
    const KeptPropFields f = prop.KeptFields();
    engine::SceneObject& self = f.object;

    // 1. A sleeping barn animal wakes.
    if (f.isFarmAnimal && f.farmAnimalIsSleeping && prop.IsBarnAnimal()) prop.WakeFarmAnimal();

    // 2. A prop carrying a shop trolley is freed from the doll that pushed it.
    const bool trolley = prop.CarriesTrolley();
    if (trolley && self.parent() != f.Props.get()) FreeTrolley(prop);  // unless its doll's keeper freed it

    // 3. Food on a plate that hangs under a doll, the dolls' keeper or the camera travels with it.
    if (f.onPlate) {
        engine::SceneObject* root = self.root();
        if (root->GetComponent<PERSIST_DOLLS>() || root->GetComponent<KeeperCamera>() || root->GetComponent<KeptDoll>())
            f.isChildedToDoll = true;
    }

    // 4. Props held by a doll, or anywhere in its hierarchy or in the drawer, travel with it.
    if (TravelsWithADoll(prop)) return;

    // 5. A prop lying in another (a bag, a basket, a box) belongs where the outermost one
    // was put down, so it is shown and hidden with it, never hidden inside a shown bag.
    const KeptProp* outer = nullptr;
    for (engine::SceneObject* o = self.parent(); o; o = o->parent())
        if (const KeptProp* k = o->GetComponent<KeptProp>()) outer = k;
    if (outer) f.propIsOnLevel = const_cast<KeptProp*>(outer)->KeptFields().propIsOnLevel;

    const PropVisibility visibility = PlanPropAfterLoad(scene, f.propIsOnLevel);

    auto* box = self.GetComponent<engine::BoxCollider>();
    auto* body = self.GetComponent<engine::Body>();
    if (visibility == PropVisibility::Hide) {
        self.SetLocalScale({0, 0, 0});
        if (box) box->SetEnabled(false);
        if (body) body->SetSimulated(false);
        return;
    }

    self.SetLocalScale(f.OriginalScale);
    if (box) box->SetEnabled(true);
    if (body) body->SetSimulated(true);
    f.cupboardCount = 0;
    if (f.inMachine) {
        PERSISTENCE* persistence = PERSISTENCE::instance.get();
        f.machineObject.handle = persistence ? persistence->WashingMachine.handle : engine::Handle{};
    }
    if (f.isFoodTray) {
        if (auto* tray = self.GetComponentInChildren<KeptFoodTray>(true)) tray->RepositionFoodProps();
    }
    if (trolley) {
        engine::SortingGroup* group = f.mySortingGroup.get();
        if (!group) group = self.GetComponentInChildren<engine::SortingGroup>(true);
        if (group) Retrigger(&group->object());
        engine::SpriteRenderer* sprite = f.mySpriteRenderer.get();
        if (!sprite) sprite = self.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (sprite) Retrigger(&sprite->object());
    }
    if (auto* plate = dynamic_cast<engine::Component*>(self.GetComponentInChildren<KeptFoodPlate>(true)))
        Retrigger(&plate->object());
}

}  // namespace game
