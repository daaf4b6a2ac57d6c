/*
 * Counts a bottle's servings, shows the matching contents picture and tilts the art. OverGlass
 * starts a pour: it starts the tilt, spends a unit and colours the drink in the glass; StopPouring
 * brings the bottle back. The tilts share one counter, so the newest start ends those before it.
 */
#include "game/props/prop_bottle.h"

#include <cmath>

#include "engine/services/services.h"
#include "game/props/prop_drink.h"

namespace game {

void Prop_Bottle::OnCreate() { UpdateBottleAppearance(); }

void Prop_Bottle::OverGlass(bool isGlassFull, engine::Collider* glassCollider) {
    // The sorting layer serves as the held test; a bottle with no sorting group set never pours.
    const engine::SortingGroup* group = mySortingGroup.get();
    if (!group || group->sortingLayerName != "Selected") return;
    engine::SceneObject* glass = glassCollider ? &glassCollider->object() : nullptr;
    // Stored before the checks below, so it names the latest glass even if that one was full or
    // the bottle empty.
    glassReference = glass;
    if (unitsInBottle <= 0 || isGlassFull) return;
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    StartRoutine(RotateBottle(kTiltTime, kPourAngle));
    RemoveUnit();
    if (!glass) return;
    if (Prop_Drink* drink = glass->GetComponentInChildren<Prop_Drink>(true))
        drink->UpdateDrinkPropAppearance(true, liquidColor);
}

void Prop_Bottle::StopPouring() { StartRoutine(RotateBottle(kTiltTime, 0)); }

void Prop_Bottle::LayBottleOnSide() {
    // A time of 0 lays the bottle at -90 degrees without a gradual tilt.
    if (unitsInBottle <= 0) StartRoutine(RotateBottle(0, kLaidAngle));
}

void Prop_Bottle::RemoveUnit() {
    --unitsInBottle;
    UpdateBottleAppearance();
}

void Prop_Bottle::UpdateBottleAppearance() {
    engine::SpriteRenderer* contents = contentsSprite.get();
    switch (unitsInBottle) {
        case 2:
            if (contents) contents->SetSprite(FullBottleImage);
            return;
        case 1:
            if (contents) contents->SetSprite(HalfBottleImage);
            return;
        case 0: {
            if (contents) contents->SetSprite(engine::SpriteRef{});
            // The event carries the parent's name, since this component sits on the art below the
            // prop; without a parent it uses its own.
            const engine::SceneObject* above = object().parent();
            engine::Services::CustomEvent("DrinkFinished", {{"drink type", above ? above->name() : object().name()},
                                                            {"time drunk", world().time().time}});
            return;
        }
        default:
            if (contents) contents->SetSprite(engine::SpriteRef{});
    }
}

// Starts from the present angle, so a tilt that replaces another goes on without a jump.
engine::Routine Prop_Bottle::RotateBottle(float overTime, float targetRotation) {
    const int mine = ++tilt_;
    engine::SceneObject& self = object();
    const float from = self.localEulerDegrees().z;
    const float start = world().time().time;
    // The shorter way round to the target.
    float turn = std::remainder(targetRotation - from, 360.0f);
    // From 315 to 0 the turn is 45, not -315. With overTime 0 the loop is skipped, so the division
    // by it never happens.
    while (world().time().time - start < overTime) {
        const float t = (world().time().time - start) / overTime;
        self.SetLocalEulerDegrees({0, 0, from + turn * t});
        co_await engine::NextFrame{};
        // A newer call raised tilt_ during the wait; leaving here keeps two tilts from fighting
        // over the angle.
        if (tilt_ != mine) co_return;
    }
    // Inside the loop t stays below 1, so this line is what reaches the exact target.
    self.SetLocalEulerDegrees({0, 0, targetRotation});
}

void Prop_Bottle::Reflect(engine::TypeBuilder<Prop_Bottle>& t) {
    t.ENGINE_FIELD(isHairDye)
        .ENGINE_FIELD(unitsInBottle)
        .ENGINE_FIELD(liquidColor)
        .ENGINE_FIELD(contentsSprite)
        .ENGINE_FIELD(mySortingGroup)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(HalfBottleImage)
        .ENGINE_FIELD(FullBottleImage)
        .ENGINE_FIELD(glassReference);
    t.ENGINE_METHOD(StopPouring).ENGINE_METHOD(LayBottleOnSide);
}

}  // namespace game
