#include "game/props/prop_container.h"

namespace game {

std::array<Prop_Container::ObjectRef*, Prop_Container::kPlaces> Prop_Container::Places() {
    return {&firstProp, &secondProp, &thirdProp, &fourthProp, &fifthProp,
            &sixthProp, &seventhProp, &eighthProp, &ninthProp, &tenthProp};
}

void Prop_Container::AddProp(Prop_Controller& /*prop*/) {}
void Prop_Container::RemoveProp(Prop_Controller& /*prop*/) {}

void Prop_Container::LetPropsLandOnDollsAgain() {
    for (ObjectRef* place : Places())
        if (engine::SceneObject* o = place->get())
            if (Prop_Controller* prop = o->GetComponent<Prop_Controller>()) prop->overDoll = false;
}

void Prop_Container::Reflect(engine::TypeBuilder<Prop_Container>& t) {
    t.ENGINE_FIELD(firstProp)
        .ENGINE_FIELD(secondProp)
        .ENGINE_FIELD(thirdProp)
        .ENGINE_FIELD(fourthProp)
        .ENGINE_FIELD(fifthProp)
        .ENGINE_FIELD(sixthProp)
        .ENGINE_FIELD(seventhProp)
        .ENGINE_FIELD(eighthProp)
        .ENGINE_FIELD(ninthProp)
        .ENGINE_FIELD(tenthProp);
}

}  // namespace game
