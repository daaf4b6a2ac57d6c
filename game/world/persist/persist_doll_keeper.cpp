/*
 * Puts one doll where it belongs after a scene load: its state is copied into facts,
 * PlanTwoFloorDollAfterLoad turns them into a plan, and Apply carries the plan out on the doll.
 * OnCreate has to claim the class's instance before OnEnable compares against it, since only the
 * keeper in that slot subscribes to loads. lastPosition carries over between loads and is where a
 * restore or put-back returns the doll.
 */
#include "game/world/persist/persist_doll_keeper.h"

#include "engine/core/world.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/persist/kept_doll.h"
#include "game/world/state/kept_alive.h"

namespace game {

engine::Ref<PERSIST_Doll_01> PERSIST_Doll_01::instance;
engine::Ref<PERSIST_Doll_02> PERSIST_Doll_02::instance;
engine::Ref<PERSIST_Doll_03> PERSIST_Doll_03::instance;
engine::Ref<PERSIST_Doll_04> PERSIST_Doll_04::instance;
engine::Ref<PERSIST_Doll_05> PERSIST_Doll_05::instance;
engine::Ref<PERSIST_Doll_06> PERSIST_Doll_06::instance;

void PERSIST_DollKeeper::OnCreate() {
    if (!ClaimKeptAliveInstance(*this, InstanceSlot())) return;
    // The keeper's own position, which stands in until a plan records the doll's.
    lastPosition = object().position();
}

void PERSIST_DollKeeper::OnEnable() {
    if (InstanceSlot().GetObject() == this) world().sceneLoaded.Add(this, &PERSIST_DollKeeper::KeepDollAfterLoad);
}

void PERSIST_DollKeeper::OnDisable() { world().sceneLoaded.Remove(this); }

void PERSIST_DollKeeper::KeepDollAfterLoad() {
    engine::SceneObject* dollObject = MyDoll.get();
    KeptDoll* doll = dollObject ? dollObject->GetComponent<KeptDoll>() : nullptr;
    if (!doll) return;
    const int scene = world().activeSceneIndex();
    dollIsOnLevel = doll->KeptFields().currentLevel;

    TwoFloorFacts facts;
    ReadPlaceFacts(*doll, scene, facts);
    facts.floorLayer = doll->KeptFields().FloorLayer;
    Apply(PlanTwoFloorDollAfterLoad(facts), *doll, scene);
}

void PERSIST_DollKeeper::Apply(const TwoFloorPlan& plan, KeptDoll& doll, int scene) {
    const KeptDollFields f = doll.KeptFields();
    engine::SceneObject& self = f.object;
    // Comes first, so a restore or put-back in the same plan uses the position recorded now.
    if (plan.recordPosition) lastPosition = self.position();
    if (plan.store) doll.DollInCDOnSceneChange();
    if (plan.restore) {
        DetachKeptAlive(self);
        self.SetPosition(lastPosition);
        self.SetLocalScale({1, 1, 0});
        f.overCharacterDrawer = false;
        if (f.OnChair) doll.ShowSeatedPose(true);
    }
    if (plan.resetBed) doll.ResetDollInBed();
    // Follows ResetDollInBed(), so this layer is the one that stays.
    if (plan.hiddenDollLayer) SetSortingLayer(doll, "HiddenDoll");
    if (plan.levelIsScene) dollIsOnLevel = scene;
    if (plan.staircaseMove) {
        // x shifts while y and z are replaced: from (4, 2, -1), stairOffsetX 3 and stairY 5 give
        // (7, 5, -3).
        const engine::Vec3 p = self.position();
        self.SetPosition({p.x + plan.stairOffsetX, plan.stairY, -3.0f});
    }
    if (plan.putBack) {
        self.SetPosition(lastPosition);
        self.SetLocalScale({1, 1, 0});
    }
}

void PERSIST_DollKeeper::Reflect(engine::TypeBuilder<PERSIST_DollKeeper>& t) {
    t.ENGINE_FIELD(dollIsOnLevel)
        .ENGINE_FIELD(lastPosition)
        .ENGINE_FIELD(MyDoll);
}

}  // namespace game
