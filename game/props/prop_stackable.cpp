/*
 * Lets a held prop be set down on another stackable and lifted off again. A contact records the
 * candidate, a release goes through TakeDrop and StackProp to PutOn, which reparents and places
 * the prop, and a pick-up goes through UnStackProp to Detach. otherPropGO names first the
 * candidate and then the support, while hasStackedProp on the support marks it occupied, so
 * OnContactBegin offers it to no second prop.
 */
#include "game/props/prop_stackable.h"

#include "game/props/prop_controller.h"

namespace game {

namespace {

// Whether `o` is `root` or lies below it.
bool IsWithin(const engine::SceneObject* o, const engine::SceneObject* root) {
    // Climbs the parent chain from `o`, so `o` equal to `root` counts as within, and a null `o` is
    // within nothing.
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void Prop_Stackable::OnCreate() {
    // Fills only empty references, so links set beforehand are kept.
    if (!myPropController) myPropController = object().GetComponentInParent<Prop_Controller>();
    if (!mySortingGroup) mySortingGroup = object().GetComponentInParent<engine::SortingGroup>();
}

engine::SceneObject* Prop_Stackable::PropRoot() const {
    Prop_Controller* prop = myPropController.get();
    return prop ? &prop->object() : nullptr;
}

Prop_Stackable* Prop_Stackable::StackableOf(const engine::SceneObject* o) {
    return o ? o->GetComponentInParent<Prop_Stackable>() : nullptr;
}

void Prop_Stackable::OnContactBegin(engine::Collider& other) {
    // A stacked prop ignores new contacts, so otherPropGO keeps naming the support whose flag
    // UnStackProp has to clear.
    if (isStacked || !canStackOnOtherProps) return;
    Prop_Stackable* below = StackableOf(&other.object());
    if (!below || below == this || !below->canBeStackedOn || below->hasStackedProp) return;
    // A prop lying on this one (or this prop's own parts) is never a place to sit: the
    // two would each become the other's child.
    if (IsWithin(&other.object(), PropRoot())) return;
    overProp = true;
    otherPropGO = &other.object();
}

void Prop_Stackable::OnContactEnd(engine::Collider& other) {
    if (&other.object() != otherPropGO.get()) return;
    const Prop_Controller* prop = myPropController.get();
    // Only a held prop forgets its candidate. One at rest keeps otherPropGO for the next pick-up.
    if (!prop || !prop->isSelected) return;
    overProp = false;
    if (Prop_Stackable* below = StackableOf(otherPropGO.get())) below->hasStackedProp = false;
    otherPropGO.Reset();
    if (engine::SortingGroup* g = mySortingGroup.get()) g->SetEnabled(true);
}

void Prop_Stackable::StackProp() {
    if (!canStackOnOtherProps) return;
    if (!overProp) {
        Detach();
        return;
    }
    engine::SceneObject* below = otherPropGO.get();
    if (!below) return;
    if (!isStacked)
        if (Prop_Stackable* other = StackableOf(below)) other->hasStackedProp = true;
    PutOn(*below);
}

void Prop_Stackable::PutOn(engine::SceneObject& below) {
    engine::SceneObject* root = PropRoot();
    Prop_Stackable* other = StackableOf(&below);
    if (!root || !other) return;
    engine::SceneObject* belowRoot = other->PropRoot();
    if (!belowRoot || IsWithin(belowRoot, root)) return;  // never into its own load
    root->SetParent(belowRoot, true);
    // Measured from the support's stackable child, not from its prop root. With that child at y 1,
    // otherPropStackOffset.y 0.3 and myStackOffset.y 0.1, the prop lands at y 1.4.
    const engine::Vec3 p = other->object().position();
    stackPosition = {p.x + other->otherPropStackOffset.x + myStackOffset.x,
                     p.y + other->otherPropStackOffset.y + myStackOffset.y,
                     p.z + other->otherPropStackOffset.z + myStackOffset.z};
    root->SetPosition(stackPosition);
    lastPropGO = &below;
    isStacked = true;
    if (engine::SortingGroup* g = mySortingGroup.get()) g->SetEnabled(false);  // drawn with the prop below
}

void Prop_Stackable::Detach() {
    if (engine::SceneObject* root = PropRoot()) root->SetParent(nullptr, true);
    isStacked = false;
    if (engine::SortingGroup* g = mySortingGroup.get()) g->SetEnabled(true);
}

void Prop_Stackable::UnStackProp() {
    if (!isStacked || !otherPropGO) return;
    // The support is freed here, but otherPropGO and overProp stay set: a prop let go again before
    // its contact ends can return to the same support.
    if (Prop_Stackable* below = StackableOf(otherPropGO.get())) below->hasStackedProp = false;
    Detach();
}

void Prop_Stackable::OnPickUp(Prop_Controller& /*prop*/, PickUpStep step) {
    if (step == PickUpStep::Raised) UnStackProp();
}

bool Prop_Stackable::TakeDrop(Prop_Controller& prop) {
    if (!canStackOnOtherProps || !overProp || !otherPropGO || prop.inContainer || prop.inMachine) return false;
    StackProp();
    // PutOn may refuse, for example when a controller is gone, so the answer is the state reached,
    // not the attempt.
    return isStacked;
}

void Prop_Stackable::Reflect(engine::TypeBuilder<Prop_Stackable>& t) {
    t.ENGINE_FIELD(canBeStackedOn)
        .ENGINE_FIELD(canStackOnOtherProps)
        .ENGINE_FIELD(overProp)
        .ENGINE_FIELD(isStacked)
        .ENGINE_FIELD(hasStackedProp)
        .ENGINE_FIELD(otherPropGO)
        .ENGINE_FIELD(lastPropGO)
        .ENGINE_FIELD(myPropController)
        .ENGINE_FIELD(myStackOffset)
        .ENGINE_FIELD(otherPropStackOffset)
        .ENGINE_FIELD(stackPosition)
        .ENGINE_FIELD(mySortingGroup);
    t.ENGINE_METHOD(StackProp).ENGINE_METHOD(UnStackProp);
}

}  // namespace game
