#include "tests/game/characters/stand_ins.h"

namespace standin {

// seatedCalls and isSitting are not published, so they can be read only through the C++ type.
void Doll_Body::Reflect(engine::TypeBuilder<Doll_Body>& t) {
    t.Field("isWearingCostume", &Doll_Body::isWearingCostume)
        .Field("currentOutfitIndex", &Doll_Body::currentOutfitIndex)
        .Field("isWearingCast", &Doll_Body::isWearingCast)
        .Field("isStandingOnFloor", &Doll_Body::isStandingOnFloor)
        .Field("floorYposition", &Doll_Body::floorYposition);
    t.Method("DollHasBeenSeated", &Doll_Body::DollHasBeenSeated);
}

void Doll_Head::Reflect(engine::TypeBuilder<Doll_Head>& t) {
    // eyesClosed stays unpublished too; by name it changes only through CloseEyes.
    t.Field("dollSortingGroup", &Doll_Head::dollSortingGroup)
        .Field("dollIsSleeping", &Doll_Head::dollIsSleeping)
        .Field("directionDollIsSleeping", &Doll_Head::directionDollIsSleeping);
    t.Method("CloseEyes", &Doll_Head::CloseEyes);
}

void HALLOWEEN_LaserBeam::Reflect(engine::TypeBuilder<HALLOWEEN_LaserBeam>& t) {
    t.Field("NextColour", &HALLOWEEN_LaserBeam::NextColour);
}

void Prop_Controller::Reflect(engine::TypeBuilder<Prop_Controller>& t) {
    t.Field("isSelected", &Prop_Controller::isSelected).Field("overDoll", &Prop_Controller::overDoll);
}

void Prop_Container::Reflect(engine::TypeBuilder<Prop_Container>& t) {
    t.Field("firstProp", &Prop_Container::firstProp)
        .Field("secondProp", &Prop_Container::secondProp)
        .Field("tenthProp", &Prop_Container::tenthProp);
}

void RegisterStandIns(engine::TypeRegistry& registry) {
    registry.Add<Doll_Body>();
    registry.Add<Doll_Head>();
    registry.Add<HALLOWEEN_LaserBeam>();
    registry.Add<Prop_Controller>();
    registry.Add<Prop_Container>();
}

}  // namespace standin
