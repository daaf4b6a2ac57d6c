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
    using C = Prop_Container;
    t.Field("firstProp", &C::firstProp)
        .Field("secondProp", &C::secondProp)
        .Field("thirdProp", &C::thirdProp)
        .Field("fourthProp", &C::fourthProp)
        .Field("fifthProp", &C::fifthProp)
        .Field("sixthProp", &C::sixthProp)
        .Field("seventhProp", &C::seventhProp)
        .Field("eighthProp", &C::eighthProp)
        .Field("ninthProp", &C::ninthProp)
        .Field("tenthProp", &C::tenthProp);
}

}  // namespace game
