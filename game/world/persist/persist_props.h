#pragma once
// PERSIST_PROPS: the kept-alive list of every prop created during the run, and the
// delivery and present templates. After each load in a play scene it runs every prop's
// SAMURAIkitty decision, in list order. Props are never destroyed, only hidden.
//
// Every creator of props (cabinets, generators, dispensers, bags, presents) goes through
// KeepNewProp, so that the new prop lives for the run and is kept with the others.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {
class World;
}

namespace game {

class PERSIST_PROPS : public engine::Component {
    ENGINE_COMPONENT(PERSIST_PROPS)
public:
    static engine::Ref<PERSIST_PROPS> instance;

    std::vector<engine::Ref<engine::SceneObject>> allProps;  // appended by whoever creates a prop
    engine::Ref<engine::SceneObject> iceCreamBag;   // delivery templates of the school front door
    engine::Ref<engine::SceneObject> pizzaBox;
    engine::Ref<engine::SceneObject> burgerBag;
    std::vector<engine::Ref<engine::SceneObject>> PresentProps;  // gifts a present draws from

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<PERSIST_PROPS>& t);

private:
    void OnSceneLoaded();
};

// Whether the new prop's propIsOnLevel becomes the active scene's index (the creator
// knows the scene) or keeps the template's value until the prop is first picked up.
enum class NewPropLevel { ActiveScene, FromTemplate };

// Keeping a new prop: clones the template (at the template's position, or at the given
// world position), appends the clone to PERSIST_PROPS.allProps, and makes it a child of
// PERSISTENCE.PropsParent, or of the PERSIST_PROPS object when there is none, keeping its
// world position. Returns the clone; nullptr only when the template is missing. Without
// a PERSIST_PROPS the clone is made but logged as not kept.
engine::SceneObject* KeepNewProp(engine::World& world, const engine::SceneObject* propTemplate,
                                 NewPropLevel level = NewPropLevel::ActiveScene);
engine::SceneObject* KeepNewProp(engine::World& world, const engine::SceneObject* propTemplate,
                                 engine::Vec3 worldPosition, NewPropLevel level = NewPropLevel::ActiveScene);

// Appends a prop that already exists (cloned as part of another, such as the food on a
// tray) to PERSIST_PROPS.allProps; false when there is no PERSIST_PROPS.
bool KeepExistingProp(engine::SceneObject* prop);

}  // namespace game
