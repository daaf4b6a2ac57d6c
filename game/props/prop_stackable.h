#pragma once
// Prop_Stackable: a prop that sits on others of its kind (a cup on a plate, plates on
// plates). It lives on a child two levels below the prop with a collider of its own;
// while the prop is held over another stackable that may carry it, let go there it sits
// on that prop, drawn with it and carried along with it. Picked up, it leaves the stack.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Stackable : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Stackable)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    bool canBeStackedOn = false;        // another prop may sit on this one
    bool canStackOnOtherProps = false;  // this prop may sit on another
    bool overProp = false;              // it overlaps a prop it may sit on
    bool isStacked = false;             // it sits on another
    bool hasStackedProp = false;        // another prop sits on this one
    ObjectRef otherPropGO;              // the stackable collider object below (or the candidate)
    ObjectRef lastPropGO;               // the one it was last stacked on
    engine::Ref<Prop_Controller> myPropController;
    engine::Vec3 myStackOffset{};         // added when this prop sits on another
    engine::Vec3 otherPropStackOffset{};  // added when another prop sits on this one
    engine::Vec3 stackPosition{};         // world position of the prop when stacked
    engine::Ref<engine::SortingGroup> mySortingGroup;  // found among the parents when created

    // Sits the prop on the one it is over; over none, it leaves the stack for the top of
    // the scene.
    void StackProp();
    // At every pick-up: off the prop below, to the top of the scene (the controller then
    // makes it a free prop).
    void UnStackProp();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    // Let go over a prop it may sit on, it stacks there instead of falling.
    bool TakeDrop(Prop_Controller& prop) override;

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Stackable>& t);

private:
    engine::SceneObject* PropRoot() const;  // the prop this sits on: its controller's object
    void PutOn(engine::SceneObject& below);
    void Detach();
    static Prop_Stackable* StackableOf(const engine::SceneObject* o);
};

}  // namespace game
