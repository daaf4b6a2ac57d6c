#include "game/world/persist/doll_persistence.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/camera/camera_controller.h"
#include "game/common/by_name.h"
#include "game/world/persist/doll_view.h"
#include "game/world/persist/keeping_rules.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

// Camera_Controller.CarColour: the car that took the player here (red when there is no camera).
CarColourValue CurrentCarColour() {
    const Camera_Controller* camera = Camera_Controller::instance.get();
    return camera && camera->CarColour == Camera_Controller::paintColour::yellow ? CarColourValue::yellow
                                                                                   : CarColourValue::red;
}

}  // namespace

void DetachKeptAlive(engine::SceneObject& object) {
    if (!object.parent()) return;
    object.SetParent(nullptr);
    if (object.world()) object.world()->KeepAlive(&object);
}

void Doll_Persistence::OnCreate() {
    engine::Component* doll = byname::On(object(), "Doll_Controller");
    if (!doll) return;
    MyDoll.handle = doll->handle();
    // Until the doll is first put down, "where it was left" is where the scene placed it.
    if (lastSortingLayer.empty()) {
        lastPosition = object().position();
        if (const engine::SortingGroup* group = DollView(doll).sortingGroup()) lastSortingLayer = group->sortingLayerName;
    }
}

void Doll_Persistence::NINJAkitty() {
    DollView doll(dynamic_cast<engine::Component*>(MyDoll.GetObject()));
    if (!doll.valid()) return;  // not a doll: nothing to keep
    const int scene = world().activeSceneIndex();

    if (doll.isPushingTrolley()) doll.PushTrolley(false);
    dollIsOnLevel = doll.currentLevel();

    DollFacts facts;
    doll.ReadPlaceFacts(scene, facts);
    facts.inCar = doll.inCar();
    facts.carSeatNumber = doll.carSeatNumber();
    facts.isOnEscalator = doll.isOnEscalator();
    facts.onChair = doll.OnChair();
    if (facts.inCar && !facts.overCharacterDrawer && scene == 1) facts.carColour = CurrentCarColour();
    Apply(PlanDollAfterLoad(facts), doll, scene);
}

void Doll_Persistence::Apply(const DollPlan& plan, DollView& doll, int scene) {
    engine::SceneObject& self = *doll.object();
    auto putBack = [&] {
        self.SetPosition(lastPosition);
        self.SetLocalScale({1, 1, 0});
        doll.SetSortingLayer(lastSortingLayer);
    };

    if (plan.levelIsScene) dollIsOnLevel = scene;
    if (plan.escalatorMove) {
        const engine::Vec3 p = self.position();
        self.SetPosition({p.x + plan.escalatorOffset.x, p.y + plan.escalatorOffset.y, -23.0f});
        doll.SetSortingLayer(plan.escalatorLayer);
    }
    if (plan.store) doll.DollInCDOnSceneChange();
    if (plan.restore) {
        DetachKeptAlive(self);
        putBack();
        doll.SetOverCharacterDrawer(false);
        if (doll.OnChair()) doll.DollHasBeenSeated(true);
    }
    if (plan.putBack) putBack();
    if (plan.resetBed) {
        doll.ResetDollInBed();
        doll.SetSortingLayer("HiddenDoll");
    }
    if (plan.seat != 0) {
        PERSISTENCE* persistence = PERSISTENCE::instance.get();
        const engine::Vec2* seat =
            persistence ? persistence->CarSeatLocation(plan.seat, "Doll_Persistence > NINJAkitty()") : nullptr;
        if (seat) self.SetPosition({seat->x, seat->y, 0});
    }
    if (plan.newLevel >= 0) {
        doll.SetCurrentLevel(plan.newLevel);
        dollIsOnLevel = plan.newLevel;
    }
    if (plan.updateOccupancy) doll.UpdateDollOccupancyCD();
}

void Doll_Persistence::Reflect(engine::TypeBuilder<Doll_Persistence>& t) {
    t.Field("dollIsOnLevel", &Doll_Persistence::dollIsOnLevel)
        .Field("lastPosition", &Doll_Persistence::lastPosition)
        .Field("lastSortingLayer", &Doll_Persistence::lastSortingLayer);
    t.Method("NINJAkitty", &Doll_Persistence::NINJAkitty);
}

}  // namespace game
