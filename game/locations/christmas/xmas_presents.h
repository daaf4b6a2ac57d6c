#pragma once
// The gift boxes under the Christmas tree. XMAS_Controller hands out the slots of
// BoxList in order and draws the presents; each slot's XMAS_Present shows its box, is
// unwrapped by a tap into a present (a kept prop), and is free again once the present is
// first picked up.

#include <map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "game/common/no_repeat_pick.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/tap_fixture.h"
#include "game/props/prop_controller.h"

namespace game {

class XMAS_Present;

class XMAS_Controller : public engine::Component {
    ENGINE_COMPONENT(XMAS_Controller)
public:
    engine::Ref<engine::SceneObject> propsParent;
    // The slots' objects, each carrying an XMAS_Present (objects, not the class: the two
    // classes' references would otherwise describe each other).
    std::vector<engine::Ref<engine::SceneObject>> BoxList;
    int boxCounter = 0;
    bool allBoxesUsed = false;
    engine::Ref<engine::SceneObject> NextAvailableBox;
    std::vector<engine::Ref<engine::SceneObject>> PresentList;
    int nextPresent = 0;

    // The last five presents drawn; kept for the whole run.
    static NoRepeatPick LastFiveGifts;
    static constexpr int kHandedOutSlots = 29;  // slots 0 to 28 are handed out

    // The slot to fill next, or null when every slot is used.
    XMAS_Present* ReturnNextAvailableGiftBox();
    void CheckBoxAvailable(bool addBox);
    // Draws a present index from the whole list, avoiding the last five draws where the
    // list leaves another choice. -1 when the list is empty.
    int SelectNextGift();

    void OnStart() override;
    static void Reflect(engine::TypeBuilder<XMAS_Controller>& t);
};

class XMAS_Present : public engine::Component, public TapFixture, public GiftSlot {
    ENGINE_COMPONENT(XMAS_Present)
public:
    bool isAvailable = true;
    engine::Ref<XMAS_Controller> myXMASController;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::BoxCollider> myBoxCollider;
    engine::Ref<engine::ParticlePlayer> poofEffect, sparkleEffect, GiftGlow_PE, GiftConfetti_PE;
    engine::Ref<engine::SoundSource> sparkleSound, poofSound;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::SceneObject> newGift;
    engine::Ref<engine::SceneObject> propsParent;

    void RevealGiftBox(bool showbox);
    void UnWrapGift();
    void RemoveGiftFromTree() override;

    bool AnswersTap(TapKind kind) const override { return kind == TapKind::XmasPresent; }
    void OnFixtureTap(TapKind) override { UnWrapGift(); }
    static void Reflect(engine::TypeBuilder<XMAS_Present>& t);
};

}  // namespace game
