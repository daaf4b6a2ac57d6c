/*
 * Stacks props in a container's ten places, where slotsFilled is both the count and the number of
 * the newest one's place. AddProp fills the next place and RemoveProp frees the newest, so places
 * empty in reverse order. Both switch the collider of the prop beneath, which leaves the newest as
 * the one to touch. Place fields, count and colliders must therefore change together.
 */
#include "game/props/prop_container.h"

#include "engine/render/sprite_renderer.h"

namespace game {

// Gives pointers to the fields themselves, in filling order, so a write through the table changes
// the reflected field.
std::array<Prop_Container::ObjectRef*, Prop_Container::kPlaces> Prop_Container::Places() {
    return {&firstProp, &secondProp, &thirdProp, &fourthProp, &fifthProp,
            &sixthProp, &seventhProp, &eightProp, &ninthProp, &tenthProp};
}

void Prop_Container::OnCreate() { myBoxCollider_ = object().GetComponent<engine::BoxCollider>(); }

// Slots count from 1, so slot 1 reads index 0; 0 or a number above kPlaces gives null.
engine::SceneObject* Prop_Container::PropInSlot(int slot) {
    if (slot < 1 || slot > kPlaces) return nullptr;
    return Places()[slot - 1]->get();
}

void Prop_Container::SwitchCollider(engine::SceneObject* prop, bool on) {
    if (!prop) return;
    if (engine::BoxCollider* box = prop->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

void Prop_Container::AddProp(Prop_Controller& prop) {
    engine::SceneObject& p = prop.object();
    // A prop with a container on it or below it is refused, so one container does not go inside
    // another.
    if (containerIsFull || p.GetComponentInChildren<Prop_Container>(true)) return;
    // A count set out of range in scene data refuses rather than writing past the table.
    if (slotsFilled < 0 || slotsFilled >= kPlaces) return;
    const auto places = Places();
    // A prop already lying here is not taken a second time.
    for (ObjectRef* place : places)
        if (place->get() == &p) return;

    p.SetParent(&object(), false);
    const int n = slotsFilled + 1;
    *places[n - 1] = &p;
    slotsFilled = n;
    const engine::Vec3 slot = kSlotLayout[n - 1];
    p.SetLocalPosition(slot);

    // Only the newest can be touched, anywhere on the container.
    if (n >= 2) SwitchCollider(places[n - 2]->get(), false);
    engine::BoxCollider* mine = myBoxCollider_.get();
    engine::BoxCollider* its = p.GetComponent<engine::BoxCollider>();
    if (mine && its) {
        its->size = mine->size;
        // Shifts the box back by the slot so that it covers the container's own area. With a
        // container offset of (0, 1) and a slot at (2, 0.5) it becomes (-2, 0.5), which lands on
        // (0, 1) again if the prop has no turn or scale.
        its->offset = {mine->offset.x - slot.x, mine->offset.y - slot.y};
    }

    if (n == kPlaces) {
        containerIsFull = true;
        if (engine::Collider* mask = myPropMask.get()) mask->SetEnabled(true);
    }
    prop.inContainer = true;
    if (engine::SortingGroup* g = prop.mySortingGroup.get()) g->SetEnabled(false);  // drawn with the container
}

void Prop_Container::RemoveProp(Prop_Controller& prop) {
    // Cleared ahead of the checks, so the mark goes even when the prop is not the newest and the
    // places stay as they are.
    prop.inContainer = false;
    const int n = slotsFilled;
    if (n < 1 || n > kPlaces) return;
    const auto places = Places();
    if (places[n - 1]->get() != &prop.object()) return;
    places[n - 1]->Reset();
    slotsFilled = n - 1;
    // With n at 3, index 1 is the second prop, now the newest, and it can be touched again.
    if (n >= 2) SwitchCollider(places[n - 2]->get(), true);
    if (n == kPlaces) containerIsFull = false;  // the mask stays on
}

// Clears overDoll on the props held here; empty places and objects without a Prop_Controller are
// passed over.
void Prop_Container::LetPropsLandOnDollsAgain() {
    for (ObjectRef* place : Places())
        if (engine::SceneObject* o = place->get())
            if (Prop_Controller* prop = o->GetComponent<Prop_Controller>()) prop->overDoll = false;
}

void Prop_Container::Reflect(engine::TypeBuilder<Prop_Container>& t) {
    t.ENGINE_FIELD(containerIsFull)
        .ENGINE_FIELD(slotsFilled)
        .ENGINE_FIELD(firstProp)
        .ENGINE_FIELD(secondProp)
        .ENGINE_FIELD(thirdProp)
        .ENGINE_FIELD(fourthProp)
        .ENGINE_FIELD(fifthProp)
        .ENGINE_FIELD(sixthProp)
        .ENGINE_FIELD(seventhProp)
        .ENGINE_FIELD(eightProp)
        .ENGINE_FIELD(ninthProp)
        .ENGINE_FIELD(tenthProp)
        .ENGINE_FIELD(myPropMask);
}

}  // namespace game
