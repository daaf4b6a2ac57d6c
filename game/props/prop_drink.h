#pragma once
// Prop_Drink: a glass, a cup or a potion (the prop is tagged "Drink"). A bottle held over
// an empty glass fills it; the glass held to a doll's mouth is drunk from. A takeaway cup
// has a lid: it never fills or empties and can always be drunk from. A potion dyes the
// doll's fur, a pathogen tints its face and makes it sick.
//
// Prop_DrinkController: empties the glass at the end of the drinking animation (bound as
// its event in the animation data).

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_mouth.h"

namespace game {

class Prop_Drink : public engine::Component, public MouthDrink {
    ENGINE_COMPONENT(Prop_Drink)
public:
    // ----- scene data -----
    bool isTakeawayCup = false;
    bool isPotion = false;
    engine::Color potionColor{1, 1, 1, 1};
    bool isPathogen = false;
    engine::Ref<engine::SpriteRenderer> liquidSprite;  // the drink in the glass, shown while full
    engine::Ref<engine::SortingGroup> mySortingGroup;  // "Selected" while held
    engine::Ref<engine::Animator> myAnimator;          // plays "DRINK"
    engine::Ref<engine::SoundSource> myAudioSource;    // the gulp
    engine::Ref<engine::Collider> myCollider;          // its own when not set; handed to a bottle

    // ----- state (scene data sets the start) -----
    bool glassIsFull = false;
    engine::Color liquidColor{1, 1, 1, 1};
    engine::Ref<engine::SceneObject> dollReference;  // the mouth last reported

    void UpdateDrinkPropAppearance(bool isGlassFull, engine::Color liquidInBottleColor);

    void OverMouth(engine::Collider* mouthCollider) override;

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Drink>& t);

private:
    bool IsHeld() const;
    bool Pours() const { return !isPotion && !isPathogen && !isTakeawayCup; }
    void Drink(engine::SceneObject& mouth);
};

class Prop_DrinkController : public engine::Component {
    ENGINE_COMPONENT(Prop_DrinkController)
public:
    engine::Ref<Prop_Drink> myDrink;

    // Empties the glass (the animation's event).
    void DrinkFromProp();
    static void Reflect(engine::TypeBuilder<Prop_DrinkController>& t);
};

}  // namespace game
