#include "tests/game/body_parts/wearables.h"

namespace partstest {

void Prop_Hat::Reflect(engine::TypeBuilder<Prop_Hat>& t) {
    t.Field("isRotated", &Prop_Hat::isRotated).Field("hatDirection", &Prop_Hat::hatDirection);
}
void Prop_Accessory::Reflect(engine::TypeBuilder<Prop_Accessory>& t) {
    t.Field("isRotated", &Prop_Accessory::isRotated).Field("accessoryDirection", &Prop_Accessory::accessoryDirection);
    // Unlike the hat, which implements HeadWearable, the accessory has no game interface, so its
    // method is exposed by name.
    t.Method("PositionAccessory", &Prop_Accessory::PositionAccessory);
}
void Prop_Bottle::Reflect(engine::TypeBuilder<Prop_Bottle>& t) {
    t.Field("isHairDye", &Prop_Bottle::isHairDye).Field("liquidColor", &Prop_Bottle::liquidColor);
}

void RegisterWearables(engine::TypeRegistry& registry) {
    registry.Add<Prop_Hat>();
    registry.Add<Prop_Accessory>();
    registry.Add<Prop_Bottle>();
    registry.Add<Prop_Food>();
    registry.Add<Prop_Drink>();
}

}  // namespace partstest
