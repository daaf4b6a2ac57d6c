#include "game/props/machine_container.h"

namespace game {

void MACHINE_Container::AddProp(Prop_Controller& /*prop*/) {}
void MACHINE_Container::RemoveProp(Prop_Controller& /*prop*/) {}

}  // namespace game
