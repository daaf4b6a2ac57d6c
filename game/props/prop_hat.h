#pragma once
// Prop_Hat: a hat, a headband or a wig (the prop is tagged "Hat"). Let go over a doll's
// head (or a wig stand) it is worn: a child of the head, at a place and scale chosen by
// the doll's species, the ears tucked under it (not under a headband). Worn by a doll
// that lies down it turns with her; picked up, it lets go of the ears and turns upright.
// A wig that is not held and meets hair dye takes the dye's colour.

#include <vector>

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/bed.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_hook.h"
#include "game/common/prop_kind.h"
#include "game/props/prop_controller.h"

namespace game {

class Prop_Hat : public engine::Component, public PropKind, public DollWearable {
    ENGINE_COMPONENT(Prop_Hat)
public:
    static constexpr float kHeadTop = 0.35f;  // from the head's origin to where headwear sits
    static constexpr float kInFront = 2.0f;   // nearer the viewer than the head

    // ----- scene data -----
    bool isHeadband = false;
    bool isWig = false;
    engine::Vec2 hatOffsetKitty{}, hatOffsetBunny{};
    engine::Vec2 wigOffsetKitty{}, wigOffsetBunny{};
    float wigScaleKitty = 1, wigScaleKitten = 0.8f, wigScaleBunny = 0.8f, wigScaleBunnyChild = 0.7f;
    engine::Vec2 wigOffsetWigStand{};
    float wigScaleWigStand = 1;
    bool hideWigAccessory = false;
    engine::Ref<engine::SpriteRenderer> wigAccessory;
    engine::Ref<engine::SpriteRenderer> mySprite;       // tinted by hair dye
    engine::Ref<engine::SoundSource> myAudioSource;     // played when dyed
    engine::Ref<engine::ParticlePlayer> myEffect;       // played when dyed
    engine::Ref<engine::SortingGroup> mySortingGroup;   // "Selected" while held
    engine::Ref<Prop_Controller> myPropController;      // found among the parents when not set

    // ----- state -----
    bool isOnWigStand = false;
    engine::Ref<Doll_Head> thisDollsHead;
    bool isRotated = false;  // lying with a sleeping doll
    ENV_Bed::bedDirection hatDirection = ENV_Bed::bedDirection::left;

    void TuckDollEars(bool tuck);
    void HideWigAccessory(bool hide);
    // The hat was let go with `head` the head it last touched (over it or no longer).
    void CheckIfDollShouldWearHat(engine::SceneObject* head, bool overDollHead);
    void PositionHeadwear();

    // ----- PropKind -----
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    bool TakeDrop(Prop_Controller& prop) override;
    // ----- DollWearable -----
    void WearAgain(engine::SceneObject& part) override;
    void LieDown(bool asleep, ENV_Bed::bedDirection direction) override;

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Hat>& t);

private:
    engine::SceneObject& HatProp() const;  // the prop this hat is
    void PutOn(Doll_Head& head);
    // The heads the hat touches now, whether it is held or worn: a contact that ended
    // while it was worn (the doll moved, or lay down) is not over the head any more.
    std::vector<engine::Ref<engine::SceneObject>> heads_;
};

// The quarter turn that puts a prop lying towards `direction` upright again.
float UprightTurn(ENV_Bed::bedDirection direction);
// The quarter turn that lays a worn prop down with a doll sleeping towards `direction`.
float LyingTurn(ENV_Bed::bedDirection direction);
// Turns a worn piece about z in world space.
void TurnAboutZ(engine::SceneObject& o, float degrees);

// The size of a hat on each species: cat 1, kitten 0.8, adult bunny 0.8, bunny child 0.7.
// Null for a species outside the table.
const float* HatScaleFor(Doll_Controller::species species);

}  // namespace game
