#pragma once
// What plugs into a doll without the doll knowing its class: pieces hooked onto the doll
// (costume parts, toys it carries), the Halloween laser it walks through, and the hats
// and accessories its head and face wear. The kinds of prop and the location features
// implement these; the doll and its parts only run them.

#include <optional>

#include "engine/core/scene_object.h"
#include "game/characters/bed.h"

namespace game {

class Doll_Controller;

class DollHook {
public:
    virtual ~DollHook() = default;
    // Run on every hook on the doll's own object (scene order) after the doll's own
    // pick-up and release steps.
    virtual void OnDollPickedUp(Doll_Controller& /*doll*/) {}
    virtual void OnDollReleased(Doll_Controller& /*doll*/) {}
    // Asked of the hook on an object the doll touched (tag "HalloweenLaser"; on that object
    // or above it): the fur colour it gives, an index into PERSISTENCE.furColours.
    virtual std::optional<int> FurColourFor(const Doll_Controller& /*doll*/) const { return std::nullopt; }
};

// A piece worn on a doll's head or face (a hat, glasses, a beard).
class DollWearable {
public:
    virtual ~DollWearable() = default;
    // Worn from the start: sits on `part` (the head or the face) again when the part is created.
    virtual void WearAgain(engine::SceneObject& part) = 0;
    // Lies down with the sleeping doll, turned towards the bed's direction, or stands up again.
    virtual void LieDown(bool asleep, ENV_Bed::bedDirection direction) = 0;
};

}  // namespace game
