#pragma once
// Prop_Controller.SAMURAIkitty: the per-prop decision after a scene load. Wakes a
// sleeping barn animal, frees a prop that carries a shop trolley, lets props held by a
// doll travel with it, and otherwise shows or hides the prop by the scene and its level.

namespace game {

class KeptProp;

// Runs the decision for one prop in the scene of the given index.
void KeepPropAfterLoad(KeptProp& prop, int scene);
// The same in the active scene of the prop's world.
void KeepPropAfterLoad(KeptProp& prop);

}  // namespace game
