#pragma once
// Doll_Body: the doll's body (tag "DollBody"). Shows the outfit standing or sitting, or
// the bare fur; the fur body behind an outfit, a cape, and an arm cast (the right arm
// is hidden while one is worn). An outfit index selects one entry in each appearance
// list of PERSISTENCE; an index outside a list the body needs is logged in the
// "ERROR INSIDE : Class > Operation()" form and that look is skipped.

#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Doll_Arm;
class Doll_Sleeve;
class PERSISTENCE;

class Doll_Body : public engine::Component {
    ENGINE_COMPONENT(Doll_Body)
public:
    // ----- scene data -----
    bool isWearingCostume = false;        // an outfit from the lists, otherwise only fur
    engine::Ref<engine::SpriteRenderer> outfitView;   // the outfit, or the fur; its own when not set
    engine::Ref<engine::SpriteRenderer> bodyFurView;  // the fur behind an outfit
    engine::Ref<engine::SpriteRenderer> capeView;
    engine::SpriteRef bodyFurStanding, bodyFurSitting;
    engine::Ref<engine::SceneObject> myLeftArm, myRightArm, myHead;
    engine::Ref<engine::ParticlePlayer> myEffect;     // played when the outfit changes
    engine::Ref<engine::SoundSource> myAudioSource;

    // ----- state -----
    int currentOutfitIndex = 0;           // the doll copies its currentCostume here
    bool isSitting = false;
    bool isShowingFur = false;
    bool isWearingCape = false;
    bool isWearingCast = false;
    bool isStandingOnFloor = false;       // written by the doll when it lands, cleared when seated
    float floorYposition = 0;             // the y it landed at
    bool oneCheckBool = true;

    // Sitting or standing pose.
    void DollHasBeenSeated(bool hasBeenSeated);
    // Puts on outfit toCostumeIndex (a costume dropped on the body).
    void ChangeBodyOutfit(int toCostumeIndex);
    void RemoveBodyOutfit();

    void OnCreate() override;
    void OnStart() override;
    static void Reflect(engine::TypeBuilder<Doll_Body>& t);

private:
    // Fur view and outfit view for the pose and outfit index; false (logged) when the
    // index lies outside the outfit list of the pose.
    bool ShowOutfitForPose(int outfitIndex, const char* caller);
    void ShowFurForPose();
    void SleevesShow(int outfitIndex);
    void ArmsRemoveOutfit();
    Doll_Sleeve* SleeveOf(const engine::Ref<engine::SceneObject>& arm) const;
    Doll_Arm* ArmOf(const engine::Ref<engine::SceneObject>& arm) const;
    const engine::SpriteRef& FurForPose() const { return isSitting ? bodyFurSitting : bodyFurStanding; }
};

}  // namespace game
