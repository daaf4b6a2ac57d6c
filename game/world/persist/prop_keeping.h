#pragma once
// Prop_Controller.SAMURAIkitty: the per-prop decision after a scene load. Wakes a
// sleeping barn animal, frees a prop that carries a shop trolley, lets props travelling
// with a doll or lying in the drawer be, and otherwise shows the prop in its own scene and
// hides it everywhere else; a prop inside another belongs to the scene of the outermost.

namespace engine {
class SceneObject;
}

namespace game {

class KeptProp;

// Runs the decision for one prop in the scene of the given index.
void KeepPropAfterLoad(KeptProp& prop, int scene);
// The same in the active scene of the prop's world.
void KeepPropAfterLoad(KeptProp& prop);

// Whether the prop travels with a doll (in a paw, on its trolley, in a container it
// carries, on a plate it holds) or lies in the character drawer: it goes where the doll
// goes and is never hidden by a load.
bool TravelsWithADoll(KeptProp& prop);

// A trolley leaves the doll that pushes it at a load: back under its props' parent where
// it stands, so that it stays in its own scene. Every trolley the doll carries is freed;
// the doll's keeper does this before the doll is moved or stored.
void FreeTrolley(KeptProp& trolley);
void FreeCarriedTrolleys(engine::SceneObject& doll);

}  // namespace game
