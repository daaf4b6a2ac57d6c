/*
 * Chooses the body's sprites from the pose and the outfit index, and passes the matching look on
 * to the sleeves or arms. OnStart sets the first look, DollHasBeenSeated redraws it when the pose
 * changes, and ChangeBodyOutfit checks an index against the appearance lists before it alters
 * anything. Outfit sprites come from PERSISTENCE, so without an instance outfits are logged and
 * skipped while bare fur can still be shown. The pose, fur flag and outfit index carry the look
 * from one call to the next.
 */
#include "game/characters/doll_body.h"

#include <string>

#include "engine/core/log.h"
#include "game/characters/doll_arm.h"
#include "game/characters/doll_controller.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_sleeve.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

const PERSISTENCE* Store(const char* caller) {
    const PERSISTENCE* store = PERSISTENCE::instance.get();
    if (!store) engine::Log::Error(std::string("ERROR INSIDE : ") + caller + " no PERSISTENCE");
    return store;
}

// The outfit sprite for the pose, or nullptr (logged) when the index lies outside the list.
const engine::SpriteRef* OutfitSprite(const PERSISTENCE& store, bool sitting, int index, const char* caller,
                                      const engine::Component& where) {
    const auto& list = sitting ? store.OutfitListForSittingOutfit : store.OutfitListForStandingOutfit;
    if (!OutfitIndexFits(index, list.size(),
                         sitting ? "OutfitListForSittingOutfit" : "OutfitListForStandingOutfit", caller, where))
        return nullptr;
    // Points into the store's own list, so callers use it at once and do not keep it.
    return &list[static_cast<size_t>(index)];
}

}  // namespace

// ---------------------------------------------------------------- parts

Doll_Sleeve* Doll_Body::SleeveOf(const engine::Ref<engine::SceneObject>& arm) const {
    // The sleeve is searched for among the arm's children, while ArmOf looks on the arm object
    // itself. An unset arm gives null, which the callers skip.
    const engine::SceneObject* a = arm.get();
    return a ? a->GetComponentInChildren<Doll_Sleeve>(true) : nullptr;
}

Doll_Arm* Doll_Body::ArmOf(const engine::Ref<engine::SceneObject>& arm) const {
    const engine::SceneObject* a = arm.get();
    return a ? a->GetComponent<Doll_Arm>() : nullptr;
}

void Doll_Body::SleevesShow(int outfitIndex) {
    if (Doll_Sleeve* s = SleeveOf(myLeftArm)) s->ChangeArmOutfit(outfitIndex);
    if (Doll_Sleeve* s = SleeveOf(myRightArm)) s->ChangeArmOutfit(outfitIndex);
}

void Doll_Body::ArmsRemoveOutfit() {
    if (Doll_Arm* a = ArmOf(myLeftArm)) a->RemoveArmOutfit();
    if (Doll_Arm* a = ArmOf(myRightArm)) a->RemoveArmOutfit();
}

// The fur goes into outfitView, the renderer that also shows outfits, so it replaces the outfit
// sprite. bodyFurView is not touched.
void Doll_Body::ShowFurForPose() {
    if (engine::SpriteRenderer* view = outfitView.get()) view->SetSprite(FurForPose());
}

bool Doll_Body::ShowOutfitForPose(int outfitIndex, const char* caller) {
    // The fur behind the outfit is updated before the outfit is looked up, so it may have changed
    // even when the result is false.
    if (engine::SpriteRenderer* fur = bodyFurView.get()) {
        fur->SetEnabled(isShowingFur);
        if (isShowingFur) fur->SetSprite(FurForPose());
    }
    const PERSISTENCE* store = Store(caller);
    const engine::SpriteRef* outfit = store ? OutfitSprite(*store, isSitting, outfitIndex, caller, *this) : nullptr;
    if (!outfit) return false;
    if (engine::SpriteRenderer* view = outfitView.get()) view->SetSprite(*outfit);
    return true;
}

// ---------------------------------------------------------------- lifecycle

void Doll_Body::OnCreate() {
    if (!outfitView) outfitView = object().GetComponent<engine::SpriteRenderer>();
}

void Doll_Body::OnStart() {
    const Doll_Controller* doll = object().GetComponentInParent<Doll_Controller>();
    // The doll's OnChair decides the starting pose and overrides any scene value; with no doll
    // above, the body starts standing.
    isSitting = doll && doll->OnChair;
    if (isWearingCostume) {
        const char* caller = "Doll_Body > Start()";
        const PERSISTENCE* store = Store(caller);
        if (const engine::SpriteRef* outfit =
                store ? OutfitSprite(*store, isSitting, currentOutfitIndex, caller, *this) : nullptr) {
            // Only the outfit view and the sleeves are set at start. The fur behind, the cape and
            // the cast keep the state the scene gave them.
            if (engine::SpriteRenderer* view = outfitView.get()) view->SetSprite(*outfit);
            SleevesShow(currentOutfitIndex);
        }
        oneCheckBool = false;
        return;
    }
    ShowFurForPose();
    // A doll that starts seated without an outfit counts as wearing outfit
    // currentOutfitIndex from then on.
    isWearingCostume = isSitting;
    // The bare look stays until the next pose change. A doll seated at start with index 0 shows
    // sitting fur now; DollHasBeenSeated(false) then shows standing outfit 0 and its sleeves.
    ArmsRemoveOutfit();
}

// ---------------------------------------------------------------- poses and outfits

void Doll_Body::DollHasBeenSeated(bool hasBeenSeated) {
    // Set before any drawing, since both the fur and the outfit lookup choose by this flag.
    isSitting = hasBeenSeated;
    isStandingOnFloor = false;
    if (isWearingCostume) {
        // The sleeves follow only when the body's outfit was found, so they never change to an
        // outfit the body could not show.
        if (ShowOutfitForPose(currentOutfitIndex, "Doll_Body > DollHasBeenSeated()")) SleevesShow(currentOutfitIndex);
        return;
    }
    ShowFurForPose();
    ArmsRemoveOutfit();
}

void Doll_Body::ChangeBodyOutfit(int toCostumeIndex) {
    const char* caller = "Doll_Body > ChangeBodyOutfit()";
    const PERSISTENCE* store = Store(caller);
    if (!store) return;
    // The whole outfit is refused when its index lies outside any list this change
    // reads, so that no half-dressed look is shown.
    const int i = toCostumeIndex;
    // Both pose lists and both arm lists are checked whatever the current pose, so a later sit or
    // bend finds its sprite. The chain stops at the first list that is too short: with five
    // entries everywhere but four in OutfitListForBentArm, index 4 is refused and index 3 passes.
    const bool fits = OutfitIndexFits(i, store->showingFurBehindCostumes.size(), "showingFurBehindCostumes", caller, *this) &&
                      OutfitIndexFits(i, store->wearingCapeWithCostume.size(), "wearingCapeWithCostume", caller, *this) &&
                      OutfitIndexFits(i, store->wearingCastCostume.size(), "wearingCastCostume", caller, *this) &&
                      OutfitIndexFits(i, store->OutfitListForStandingOutfit.size(), "OutfitListForStandingOutfit", caller, *this) &&
                      OutfitIndexFits(i, store->OutfitListForSittingOutfit.size(), "OutfitListForSittingOutfit", caller, *this) &&
                      OutfitIndexFits(i, store->OutfitListForStraightArm.size(), "OutfitListForStraightArm", caller, *this) &&
                      OutfitIndexFits(i, store->OutfitListForBentArm.size(), "OutfitListForBentArm", caller, *this);
    if (!fits) return;
    const size_t at = static_cast<size_t>(i);
    const bool cape = store->wearingCapeWithCostume[at].value;
    // The cape list matters only for outfits with a cape, so it may be shorter than the others.
    if (cape && !OutfitIndexFits(i, store->OutfitListForCapes.size(), "OutfitListForCapes", caller, *this)) return;

    // Nothing has changed up to here, so a refused outfit plays no effect or sound and leaves the
    // old look whole.
    if (engine::ParticlePlayer* e = myEffect.get()) e->Play();
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    if (const engine::SceneObject* head = myHead.get())
        if (Doll_Head* h = head->GetComponent<Doll_Head>()) h->JustEaten();
    // Must be set before ShowOutfitForPose, which reads it to switch the fur view on or off.
    isShowingFur = store->showingFurBehindCostumes[at].value;
    isWearingCape = cape;
    isWearingCast = store->wearingCastCostume[at].value;
    // Switching the arm back on after a cast runs Doll_Arm::OnEnable, which restores its bend from
    // the doll's paw.
    if (engine::SceneObject* right = myRightArm.get()) right->SetActive(!isWearingCast);
    // Without a cape an empty sprite is set, so the previous outfit's cape does not remain.
    if (engine::SpriteRenderer* view = capeView.get()) view->SetSprite(cape ? store->OutfitListForCapes[at] : engine::SpriteRef{});
    ShowOutfitForPose(i, caller);  // the index was checked above
    // Kept for the next pose change, when DollHasBeenSeated redraws this outfit if
    // isWearingCostume is true.
    currentOutfitIndex = i;
    SleevesShow(i);
}

// Swaps sprites only: currentOutfitIndex and the state flags keep their values. The effect plays
// here without the sound that ChangeBodyOutfit adds.
void Doll_Body::RemoveBodyOutfit() {
    if (engine::ParticlePlayer* e = myEffect.get()) e->Play();
    ShowFurForPose();
    ArmsRemoveOutfit();
}

void Doll_Body::Reflect(engine::TypeBuilder<Doll_Body>& t) {
    t.ENGINE_FIELD(isWearingCostume)
        .ENGINE_FIELD(outfitView)
        .ENGINE_FIELD(bodyFurView)
        .ENGINE_FIELD(capeView)
        .ENGINE_FIELD(bodyFurStanding)
        .ENGINE_FIELD(bodyFurSitting)
        .ENGINE_FIELD(myLeftArm)
        .ENGINE_FIELD(myRightArm)
        .ENGINE_FIELD(myHead)
        .ENGINE_FIELD(myEffect)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(currentOutfitIndex)
        .ENGINE_FIELD(isSitting)
        .ENGINE_FIELD(isShowingFur)
        .ENGINE_FIELD(isWearingCape)
        .ENGINE_FIELD(isWearingCast)
        .ENGINE_FIELD(isStandingOnFloor)
        .ENGINE_FIELD(floorYposition)
        .ENGINE_FIELD(oneCheckBool);
    t.ENGINE_METHOD(DollHasBeenSeated)
        .ENGINE_METHOD(ChangeBodyOutfit)
        .ENGINE_METHOD(RemoveBodyOutfit);
}

}  // namespace game
