#pragma once
// PropKind: the kind-specific part of a prop (food, wearables, bags, papers, the shop
// trolley, Christmas and Halloween pieces...). The prop controller runs every kind it
// finds on the prop and its children at fixed steps of the pick-up and the release, in
// scene order: the prop's own components first, then each child depth first (inactive
// ones too). A kind overrides only the steps it joins and tests its own condition (its
// kind flag or the prop's tag) before it acts, so a new kind of prop plugs in without
// the controller knowing it.
//
// It lives below props/ because some kinds do too (the shop trolley is a character's
// piece); those see the prop through PropState only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

class Prop_Controller;

// Where in the pick-up the kinds are run, in this order.
enum class PickUpStep {
    Grabbed,    // before the prop counts as held: buttons show, dishes leave the oven, portions are chosen
    Raised,     // drawn in front and grown: it leaves a stack
    OffWearer,  // still under the head it sat on: a hat lets go of the ears and turns upright
    InFront,    // just before it turns kinematic: effects follow it to the front
    Freed,      // kinematic and a free prop: an accessory turns upright
    Held,       // last: perfume sprays, the trolley lets go, candies, papers, boxes and bags react
};

// Where in the release the kinds are run, in this order (the drop itself has its own
// two questions below).
enum class ReleaseStep {
    Dropped,  // back to the resting size: effects leave the front
    Placed,   // after the drop targets, the look and the drawer: the trolley looks for a doll
    Done,     // last: buttons hide
};

class PropKind {
public:
    virtual ~PropKind() = default;

    virtual void OnPickUp(Prop_Controller& /*prop*/, PickUpStep /*step*/) {}
    virtual void OnRelease(Prop_Controller& /*prop*/, ReleaseStep /*step*/) {}

    // At release, after bin, toilet, plate, container and machine had their turn (and
    // only when no machine took the prop): a kind with drop targets of its own (a hat on a
    // head, an accessory on a face) takes the drop and returns true. The first that does
    // decides the drop; otherwise the prop goes into the paw it is over.
    virtual bool TakeDrop(Prop_Controller& /*prop*/) { return false; }
    // At release, when no kind took the drop and no paw took the prop (rolls, perfume).
    virtual void OnDroppedElsewhere(Prop_Controller& /*prop*/) {}
    // Asked of the kinds of a prop tagged "Costume" that would go into a paw: an outfit
    // hangs in a paw only when one of its kinds lets it (a costume folded on its stack).
    virtual bool MayHangInPaw(const Prop_Controller& /*prop*/) const { return false; }

    // The finger that holds the prop went down or up: run by the input controller right
    // after the prop controller's own pick-up and release, never by a drop made in code
    // (a dispensed sheet). Costumes and food answer here.
    virtual void OnFingerDown(Prop_Controller& /*prop*/) {}
    virtual void OnFingerUp(Prop_Controller& /*prop*/) {}
};

// The prop as kinds below props/ see it (Prop_Controller implements it).
class PropState {
public:
    virtual ~PropState() = default;
    virtual const engine::SceneObject& PropObject() const = 0;
    virtual bool IsHeld() const = 0;
    virtual bool IsOverCharacterDrawer() const = 0;
};

// The kinds of `prop`, in the order they are run: on it and below it (inactive objects
// too), but not those of another prop lying on it or in it (a tray's load, a basket's
// goods): they belong to that prop.
void CollectPropKinds(const engine::SceneObject& prop, std::vector<PropKind*>& out);

}  // namespace game
