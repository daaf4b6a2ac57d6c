// Reaching components by data name: the per-call functions and the resolve-once slots
// must find the same components (but for inactive children, which only the per-call
// search enters) and treat every missing piece as absent.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/common/by_name.h"
#include "tests/game/persist/fixture_components.h"

namespace {

using engine::ValueKind;
using game::LateField;
using game::LateMethod;
using game::LateType;

// Builds a small tree: Doll carries a controller and has two children, the inactive Hidden with a
// body and the empty Arm, which holds Prop with its own controller. A search between Doll and Prop
// therefore has to pass through an object without components of its own.
class ByName : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::RegisterFixtureTypes(world.types());
        doll = world.CreateObject("Doll");
        dollController = doll->AddComponent<fixture::Doll_Controller>();
        hidden = world.CreateObject("Hidden", doll);
        hiddenBody = hidden->AddComponent<fixture::Doll_Body>();
        hidden->SetActive(false);
        arm = world.CreateObject("Arm", doll);
        prop = world.CreateObject("Prop", arm);
        propController = prop->AddComponent<fixture::Prop_Controller>();
    }
    engine::World world;
    // Plain pointers into the world, which owns the objects; they are valid as long as it lives.
    engine::SceneObject *doll = nullptr, *hidden = nullptr, *arm = nullptr, *prop = nullptr;
    fixture::Doll_Controller* dollController = nullptr;
    fixture::Doll_Body* hiddenBody = nullptr;
    fixture::Prop_Controller* propController = nullptr;
};

TEST_F(ByName, SearchesFindTheSameComponentsButOnlyTheNamedOnesEnterInactiveChildren) {
    // Slots are resolved once against the type registry and can then search from different objects
    // without being given the name again.
    LateType body, dollType, propType;
    body.Resolve(world.types(), "Doll_Body");
    dollType.Resolve(world.types(), "Doll_Controller");
    propType.Resolve(world.types(), "Prop_Controller");

    EXPECT_EQ(game::byname::InChildren(*doll, "Doll_Body"), hiddenBody);
    EXPECT_EQ(body.InChildren(*doll), nullptr);
    // Activating the child changes the slot's answer without a new Resolve: what is kept is the
    // type, not a search result.
    hidden->SetActive(true);
    EXPECT_EQ(body.InChildren(*doll), hiddenBody);

    // The search climbs two levels, from Prop past Arm to Doll.
    EXPECT_EQ(game::byname::InParents(*prop, "Doll_Controller"), dollController);
    EXPECT_EQ(dollType.InParents(*prop), dollController);
    EXPECT_EQ(propType.InChildren(*doll), propController);
    // On looks at the object alone: Arm's child has the component, Arm does not.
    EXPECT_EQ(game::byname::On(*arm, "Prop_Controller"), nullptr);
    EXPECT_EQ(propType.On(*prop), propController);
}

TEST_F(ByName, FieldsAndOperationsByNameReadWriteAndCall) {
    game::byname::SetBool(dollController, "OnBed", true);
    game::byname::SetInt(dollController, "currentLevel", 4);
    EXPECT_TRUE(dollController->OnBed);
    EXPECT_EQ(game::byname::GetInt(dollController, "currentLevel"), 4);
    // An enumeration field reads as its int.
    propController->farmAnimalType = fixture::Prop_Controller::farmAnimal::barn;
    EXPECT_EQ(game::byname::GetInt(propController, "farmAnimalType"), 2);

    // The body is on an inactive object, yet the call goes through; being inactive matters to the
    // slot's child search, not to a pointer already held.
    EXPECT_TRUE(game::byname::Call(hiddenBody, "DollHasBeenSeated", true));
    EXPECT_TRUE(hiddenBody->seated);

    LateType dollType;
    dollType.Resolve(world.types(), "Doll_Controller");
    LateField onBed;
    onBed.Resolve(dollType, "OnBed", ValueKind::Bool);
    // The fallback is false, so true can only have come from the field set above.
    EXPECT_TRUE(onBed.GetBool(dollController, false));
    LateMethod reset;
    reset.Resolve(dollType, "ResetDollInBed");
    EXPECT_TRUE(reset.Call(dollController));
}

TEST_F(ByName, MissingPiecesReadAsAbsent) {
    // No such type, field, kind of field or operation: fallbacks, false, nothing written.
    EXPECT_EQ(game::byname::Type(world, "Doll_Head"), nullptr);
    EXPECT_EQ(game::byname::InChildren(*doll, "Doll_Head"), nullptr);
    // The fallback is true, so it can't be mistaken for a plain false.
    EXPECT_TRUE(game::byname::GetBool(dollController, "noSuchField", true));
    EXPECT_EQ(game::byname::GetInt(dollController, "OnBed", 7), 7);  // a bool, not an int
    EXPECT_FALSE(game::byname::Call(dollController, "noSuchOperation"));
    EXPECT_FALSE(game::byname::Call(dollController, "PushTrolley"));  // takes a bool
    // Name and argument fit the operation here; the null target alone makes the call fail.
    EXPECT_FALSE(game::byname::Call(nullptr, "PushTrolley", true));
    game::byname::SetInt(nullptr, "currentLevel", 3);
    // The field is an int, so a write as a bool is dropped and the level below is still 0.
    game::byname::SetBool(dollController, "currentLevel", true);
    EXPECT_EQ(dollController->currentLevel, 0);

    LateType missing, dollType;
    missing.Resolve(world.types(), "Doll_Head");
    dollType.Resolve(world.types(), "Doll_Controller");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.InChildren(*doll), nullptr);
    LateMethod onMissing, withArgument;
    // A slot resolved on a missing type stays empty, and calling it returns false even with a real
    // component.
    onMissing.Resolve(missing, "CloseEyes");
    withArgument.Resolve(dollType, "PushTrolley");
    EXPECT_FALSE(onMissing.Call(dollController));
    EXPECT_FALSE(withArgument.Call(dollController));
    LateField wrongKind;
    wrongKind.Resolve(dollType, "currentLevel", ValueKind::Bool);
    // The slot was resolved with a kind the int field doesn't have, so each getter returns its own
    // fallback: true here, and the vector's y of 2 below.
    EXPECT_TRUE(wrongKind.GetBool(dollController, true));
    EXPECT_EQ(wrongKind.GetVec3(dollController, engine::Vec3{1, 2, 3}).y, 2);
}

}  // namespace
