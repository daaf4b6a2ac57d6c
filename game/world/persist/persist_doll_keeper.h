#pragma once
// PERSIST_Doll_01 ... PERSIST_Doll_06: the older two-floor keeper (scenes 1 and 2), one
// class per doll so that each is a kept-alive singleton of its own. All six share the
// implementation in PERSIST_DollKeeper and differ only in their static instance.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

struct TwoFloorPlan;
class KeptDoll;

class PERSIST_DollKeeper : public engine::Component {
    ENGINE_COMPONENT(PERSIST_DollKeeper)
public:
    int dollIsOnLevel = 0;
    engine::Vec3 lastPosition{};             // set to the component's position when created
    engine::Ref<engine::SceneObject> MyDoll; // the doll (its object carries the Doll_Controller)

    // The per-doll decision after a load (run from the scene-loaded handler).
    void KeepDollAfterLoad();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<PERSIST_DollKeeper>& t);

protected:
    // The class's own static instance.
    virtual engine::RefBase& InstanceSlot() = 0;

private:
    void Apply(const TwoFloorPlan& plan, KeptDoll& doll, int scene);
};

#define PLAYSET_PERSIST_DOLL_KEEPER(Name)                                   \
    class Name final : public PERSIST_DollKeeper {                          \
        ENGINE_COMPONENT_DERIVED(Name, PERSIST_DollKeeper)                  \
    public:                                                                 \
        static engine::Ref<Name> instance;                                  \
                                                                            \
    protected:                                                              \
        engine::RefBase& InstanceSlot() override { return instance; }       \
    };

PLAYSET_PERSIST_DOLL_KEEPER(PERSIST_Doll_01)
PLAYSET_PERSIST_DOLL_KEEPER(PERSIST_Doll_02)
PLAYSET_PERSIST_DOLL_KEEPER(PERSIST_Doll_03)
PLAYSET_PERSIST_DOLL_KEEPER(PERSIST_Doll_04)
PLAYSET_PERSIST_DOLL_KEEPER(PERSIST_Doll_05)
PLAYSET_PERSIST_DOLL_KEEPER(PERSIST_Doll_06)

#undef PLAYSET_PERSIST_DOLL_KEEPER

}  // namespace game
