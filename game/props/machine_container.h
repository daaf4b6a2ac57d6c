#pragma once
// MACHINE_Container: a machine that takes a prop in (a washing machine, an oven, a till;
// tag "Machine" on its drop area). A prop it takes does not fall, and neither a paw nor
// a head nor a face gets it.

#include "engine/core/component.h"
#include "game/props/prop_controller.h"

namespace game {

class MACHINE_Container : public engine::Component, public PropHolder {
    ENGINE_COMPONENT(MACHINE_Container)
public:
    // Running the machine comes with the machines' own behaviour.
    void AddProp(Prop_Controller& prop) override;
    void RemoveProp(Prop_Controller& prop) override;
};

}  // namespace game
