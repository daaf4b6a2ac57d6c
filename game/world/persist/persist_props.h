#pragma once
// PERSIST_PROPS: the kept-alive list of every prop created during the run, and the
// delivery and present templates. After each load it runs every prop's SAMURAIkitty
// decision, in list order. Props are never destroyed, only hidden.
//
// A prop placed by hand in a scene file exists once for the run: once it has outlived a
// load of its scene (picked up and kept alive under the props' parent, pushed by a doll,
// in a doll's paw) it joins the list with its scene's index, and the later loads of that
// scene switch their own copy of it off at once.
//
// Every creator of props (cabinets, generators, dispensers, bags, presents) goes through
// KeepNewProp, so that the new prop lives for the run and is kept with the others.

#include <map>
#include <set>
#include <string>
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
    // Keeps the hand-placed props that outlived the load, and switches off the new
    // scene's copies of those kept before.
    void AdoptPlacedProps(int scene);

    struct HandleLess {
        bool operator()(const engine::Handle& a, const engine::Handle& b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };
    std::map<engine::Handle, std::string, HandleLess> placedInScene_;  // the loaded scene's props, by place
    std::set<std::string> keptPlaces_;  // places of the hand-placed props kept for the run
    int lastScene_ = -1;                // the scene shown before this load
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
