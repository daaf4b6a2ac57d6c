#pragma once
// Prop_Container: a basket, box or cupboard shelf that takes props in (tag "Container"
// on its drop area). Props let go over it are handed to it; picked up, they leave it. It
// has ten places; the shop trolley's basket is one.

#include <array>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/characters/trolley.h"
#include "game/props/prop_controller.h"

namespace game {

class Prop_Container : public engine::Component, public PropHolder, public TrolleyBasket {
    ENGINE_COMPONENT(Prop_Container)
public:
    static constexpr int kPlaces = 10;
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef firstProp, secondProp, thirdProp, fourthProp, fifthProp, sixthProp, seventhProp, eighthProp,
        ninthProp, tenthProp;

    // ----- PropHolder: placing the props comes with the containers' own behaviour -----
    void AddProp(Prop_Controller& prop) override;
    void RemoveProp(Prop_Controller& prop) override;
    // ----- TrolleyBasket -----
    void LetPropsLandOnDollsAgain() override;

    static void Reflect(engine::TypeBuilder<Prop_Container>& t);

private:
    std::array<ObjectRef*, kPlaces> Places();
};

}  // namespace game
