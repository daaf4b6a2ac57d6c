#pragma once
// Prop_Bottle: a bottle (its prop's collider is tagged "Bottle"; this sits on the art
// below it, so that only the art tilts). Held over an empty glass it pours one serving
// into it (2 full, 1 half, 0 empty) and tilts while it pours. A bottle of hair dye
// tints a wig or a pony's mane with its liquid's colour.

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/farm_pony_hair.h"

namespace game {

class Prop_Bottle : public engine::Component, public ManeDye {
    ENGINE_COMPONENT(Prop_Bottle)
public:
    static constexpr float kPourAngle = 45.0f;  // degrees about z while pouring
    static constexpr float kTiltTime = 0.5f;    // seconds each way
    static constexpr float kLaidAngle = -90.0f;

    // ----- scene data -----
    bool isHairDye = false;
    int unitsInBottle = 2;  // servings left: 2 full, 1 half, 0 empty
    engine::Color liquidColor{1, 1, 1, 1};
    engine::Ref<engine::SpriteRenderer> contentsSprite;  // the liquid seen in the bottle
    engine::Ref<engine::SortingGroup> mySortingGroup;    // "Selected" while held
    engine::Ref<engine::SoundSource> myAudioSource;      // pouring
    engine::SpriteRef HalfBottleImage, FullBottleImage;

    // ----- state -----
    engine::Ref<engine::SceneObject> glassReference;  // the glass last poured into

    // A glass touched the bottle: pours into it if the bottle is held, has a serving
    // left and the glass is empty.
    void OverGlass(bool isGlassFull, engine::Collider* glassCollider);
    // The glass left: the bottle tilts back upright.
    void StopPouring();
    // An empty bottle lies down.
    void LayBottleOnSide();

    const engine::Color* HairDyeColour() const override { return isHairDye ? &liquidColor : nullptr; }

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<Prop_Bottle>& t);

private:
    void RemoveUnit();
    void UpdateBottleAppearance();
    engine::Routine RotateBottle(float overTime, float targetRotation);
    int tilt_ = 0;  // the newest tilt; an older one stops
};

}  // namespace game
