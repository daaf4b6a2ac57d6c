/*
 * Settles one doll after a scene load. NINJAkitty collects facts from the doll, PERSIST_DOLLS and
 * the camera, PlanDollAfterLoad turns them into a plan, and Apply carries the plan out on the
 * doll. lastPosition and lastSortingLayer hold the place a doll is put back to; OnCreate gives
 * them a first value and an escalator ride replaces them.
 */
#include "game/world/persist/doll_persistence.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/persist/keeper_camera.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/persist/kept_doll.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/persist/prop_keeping.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

// The car that took the player here (red when there is no camera).
CarColourValue CurrentCarColour() {
    const KeeperCamera* camera = KeeperCamera::Live();
    return camera ? camera->CarOfLastSceneChange() : CarColourValue::red;
}

KeptDoll* KeptDollOf(const engine::RefBase& ref) { return dynamic_cast<KeptDoll*>(ref.GetObject()); }

}  // namespace

// An object that is already a root is left as it is and is not registered here. Otherwise it
// becomes a root first and is then handed to KeepAlive.
void DetachKeptAlive(engine::SceneObject& object) {
    if (!object.parent()) return;
    object.SetParent(nullptr);
    if (object.world()) object.world()->KeepAlive(&object);
}

void Doll_Persistence::OnCreate() {
    KeptDoll* doll = object().GetComponent<KeptDoll>();
    if (!doll) return;
    MyDoll.handle = dynamic_cast<engine::Component&>(*doll).handle();
    // Until the doll is first put down, "where it was left" is where the scene placed it.
    if (lastSortingLayer.empty()) {
        lastPosition = object().position();
        if (const engine::SortingGroup* group = SortingGroupOf(*doll)) lastSortingLayer = group->sortingLayerName;
    }
}

void Doll_Persistence::NINJAkitty() {
    KeptDoll* doll = KeptDollOf(MyDoll);
    if (!doll) return;  // not a doll: nothing to keep
    const int scene = world().activeSceneIndex();

    // The trolley stays behind in its own scene, where the doll pushed it, before the doll
    // is moved or stored.
    FreeCarriedTrolleys(doll->KeptFields().object);
    if (doll->KeptFields().isPushingTrolley) doll->PushTrolley(false);
    const KeptDollFields f = doll->KeptFields();
    // This is the level before the plan; Apply overwrites it when the plan names a new one.
    dollIsOnLevel = f.currentLevel;

    DollFacts facts;
    ReadPlaceFacts(*doll, scene, facts);
    if (const PERSIST_DOLLS* dolls = PERSIST_DOLLS::instance.get()) facts.lastScene = dolls->lastScene;
    facts.inCar = f.inCar;
    facts.carSeatNumber = f.carSeatNumber;
    facts.isOnEscalator = f.isOnEscalator;
    facts.onChair = f.OnChair;
    // The colour matters only to the in-car rule for scene 1, so the camera is not asked in other
    // cases.
    if (facts.inCar && !facts.overCharacterDrawer && scene == 1) facts.carColour = CurrentCarColour();
    Apply(PlanDollAfterLoad(facts), *doll);
}

// The order of the steps matters, because later ones override the position, layer or level set by
// earlier ones.
void Doll_Persistence::Apply(const DollPlan& plan, KeptDoll& doll) {
    const KeptDollFields f = doll.KeptFields();
    engine::SceneObject& self = f.object;
    auto putBack = [&] {
        self.SetPosition(lastPosition);
        self.SetLocalScale({1, 1, 0});
        SetSortingLayer(doll, lastSortingLayer);
    };

    // Going from scene 2 to 3 adds (-5, -3.78), so a doll at (10, 4) lands at (5, 0.22). The new
    // place is also recorded, so a later put-back uses the arrival end.
    if (plan.escalatorMove) {
        const engine::Vec3 p = self.position();
        self.SetPosition({p.x + plan.escalatorOffset.x, p.y + plan.escalatorOffset.y, -23.0f});
        SetSortingLayer(doll, plan.escalatorLayer);
        lastPosition = self.position();
        lastSortingLayer = plan.escalatorLayer;
    }
    if (plan.store) doll.DollInCDOnSceneChange();
    if (plan.restore) {
        // Detaching comes first so that the scale set by putBack is not multiplied by a parent's
        // scale.
        DetachKeptAlive(self);
        putBack();
        f.overCharacterDrawer = false;
        if (f.OnChair) doll.ShowSeatedPose(true);
    }
    if (plan.putBack) putBack();
    // This follows putBack, whose layer would otherwise replace HiddenDoll. lastSortingLayer keeps
    // the floor layer.
    if (plan.resetBed) {
        doll.ResetDollInBed();
        SetSortingLayer(doll, "HiddenDoll");
    }
    // Zero means no seat. In scene 1 a doll from seat 3 of the red car gets seat 1. If no location
    // is found, the doll stays where the earlier steps left her.
    if (plan.seat != 0) {
        PERSISTENCE* persistence = PERSISTENCE::instance.get();
        const engine::Vec2* seat =
            persistence ? persistence->CarSeatLocation(plan.seat, "Doll_Persistence > NINJAkitty()") : nullptr;
        if (seat) self.SetPosition({seat->x, seat->y, 0});
    }
    // A negative level means no change. Both copies are written together so that they agree.
    if (plan.newLevel >= 0) {
        f.currentLevel = plan.newLevel;
        dollIsOnLevel = plan.newLevel;
    }
    if (plan.updateOccupancy) doll.UpdateDollOccupancyCD();
}

void Doll_Persistence::Reflect(engine::TypeBuilder<Doll_Persistence>& t) {
    t.ENGINE_FIELD(dollIsOnLevel)
        .ENGINE_FIELD(lastPosition)
        .ENGINE_FIELD(lastSortingLayer);
    t.ENGINE_METHOD(NINJAkitty);
}

}  // namespace game
