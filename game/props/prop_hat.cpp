/*
 * Puts headwear on the head it is dropped over and takes it off again, driven by the prop
 * controller's steps. A drop goes through TakeDrop to CheckIfDollShouldWearHat, which sets
 * thisDollsHead, then to PutOn, which parents the hat, tucks the ears and calls PositionHeadwear;
 * these read thisDollsHead, so it must be set first. Contact events keep heads_, the list a drop
 * is checked against, and also dye a wig. isRotated and hatDirection remember a lying turn so that
 * a pick-up can undo it.
 */
#include "game/props/prop_hat.h"

#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "game/props/prop_bottle.h"

namespace game {

namespace {

using species = Doll_Controller::species;

bool IsCat(species s) { return s == species::cat || s == species::kitten; }

// Compares by identity. Pass a real object: an empty reference in the list would match null.
bool Touches(const std::vector<engine::Ref<engine::SceneObject>>& touched, const engine::SceneObject* o) {
    for (const auto& t : touched)
        if (t.get() == o) return true;
    return false;
}

}  // namespace

float UprightTurn(ENV_Bed::bedDirection direction) {
    return direction == ENV_Bed::bedDirection::left ? -90.0f : 90.0f;
}

// The exact opposite of UprightTurn, so the two cancel out: for left, +90 to lie down and -90 to
// stand up.
float LyingTurn(ENV_Bed::bedDirection direction) { return -UprightTurn(direction); }

void TurnAboutZ(engine::SceneObject& o, float degrees) {
    o.SetRotation(engine::Quat::FromZDegrees(degrees) * o.rotation());
}

const float* HatScaleFor(species s) {
    static constexpr float kScales[] = {1.0f, 0.8f, 0.8f, 0.7f};  // by species
    // The enum's value is the index, so the table must keep the order in which the species are
    // declared.
    const int i = static_cast<int>(s);
    return i >= 0 && i < 4 ? &kScales[i] : nullptr;
}

void Prop_Hat::OnCreate() {
    if (!myPropController) myPropController = object().GetComponentInParent<Prop_Controller>();
}

// Without a controller among the parents the hat's own object stands in for the prop, so callers
// need no null check.
engine::SceneObject& Prop_Hat::HatProp() const {
    if (const Prop_Controller* prop = myPropController.get()) return prop->object();
    return object();
}

// ----- the prop controller's steps -----

void Prop_Hat::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step != PickUpStep::OffWearer || !prop.object().CompareTag("Hat")) return;
    if (prop.dollHeadObject) {
        TuckDollEars(false);
        isOnWigStand = false;
    }
    // Taken off: the head wears it no more, even one whose contacts are off (asleep).
    if (Doll_Head* head = thisDollsHead.get(); head && head->hatOnHead.get() == &prop.object()) {
        head->isWearingHat = false;
        head->hatOnHead = nullptr;
    }
    if (isRotated) {
        // hatDirection still holds the side the hat was laid towards, so this takes back the turn
        // made by PositionHeadwear.
        prop.TurnAboutZ(UprightTurn(hatDirection));
        isRotated = false;
    } else if (hideWigAccessory) {
        HideWigAccessory(false);
    }
}

bool Prop_Hat::TakeDrop(Prop_Controller& prop) {
    if (!prop.object().CompareTag("Hat")) return false;
    if (prop.dollHeadObject) {
        // The prop's own flag is not enough: the head must also be in heads_, which drops a head
        // as soon as the contact ends.
        CheckIfDollShouldWearHat(prop.dollHeadObject.get(), prop.overDollHead && Touches(heads_, prop.dollHeadObject.get()));
    } else {
        prop.PawStep();
        if (hideWigAccessory) HideWigAccessory(true);
    }
    // True for anything tagged as a hat, worn or not; only other props are left for the caller to
    // deal with.
    return true;
}

void Prop_Hat::WearAgain(engine::SceneObject& part) { CheckIfDollShouldWearHat(&part, true); }

void Prop_Hat::LieDown(bool asleep, ENV_Bed::bedDirection direction) {
    isRotated = asleep;
    if (asleep) hatDirection = direction;
}

// ----- wearing -----

void Prop_Hat::CheckIfDollShouldWearHat(engine::SceneObject* headObject, bool overDollHead) {
    Doll_Head* head = headObject ? headObject->GetComponent<Doll_Head>() : nullptr;
    if (!head) return;
    thisDollsHead = head;
    if (head->isWigStand) isOnWigStand = true;
    hatDirection = head->directionDollIsSleeping;
    engine::SceneObject& hat = HatProp();
    if (!overDollHead) {
        Prop_Controller* prop = myPropController.get();
        hat.SetParent(prop ? prop->Props.get() : nullptr, true);
        // With no head set, later calls of TuckDollEars and PositionHeadwear do nothing.
        thisDollsHead = nullptr;
        return;
    }
    // Another hat on this head: the prop controller lets this one fall.
    if (head->isWearingHat && head->hatOnHead && head->hatOnHead.get() != &hat) return;
    // From here the hat follows the head as its child. A dynamic body would go on falling under
    // gravity, and leftover speed would carry even a kinematic one away.
    if (engine::Body* body = hat.GetComponent<engine::Body>()) {
        body->SetBodyType(engine::Body::BodyType::Kinematic);
        body->SetVelocity({0, 0});
    }
    PutOn(*head);
    if (Prop_Controller* prop = myPropController.get()) prop->isChildedToDoll = true;
}

void Prop_Hat::PutOn(Doll_Head& head) {
    engine::SceneObject& hat = HatProp();
    // (A head whose doll has not landed yet names no layer.)
    if (engine::SortingGroup* group = hat.GetComponent<engine::SortingGroup>())
        if (!head.dollSortingGroup.empty()) group->sortingLayerName = head.dollSortingGroup;
    hat.SetParent(&head.object(), true);
    if (!isHeadband) TuckDollEars(true);
    PositionHeadwear();
    head.isWearingHat = true;
    head.hatOnHead = &hat;
}

// Works in world coordinates from the head's position. Awake, with the head at (2, 1) and a hat
// offset of (0.1, 0.05), the hat goes to x = 2.1 and y = 1 + 0.35 + 0.05 = 1.4.
void Prop_Hat::PositionHeadwear() {
    const Doll_Head* head = thisDollsHead.get();
    if (!head) return;
    engine::SceneObject& hat = HatProp();
    const engine::Vec3 p = head->object().position();
    const float z = p.z - kInFront;
    // Clears the scale left by an earlier head; a species outside the table keeps this size and is
    // not moved by species.
    hat.SetLocalScale({1, 1, 1});
    const float* hatScale = HatScaleFor(head->dollSpecies);
    if (!hatScale) {
        engine::Log::Error("Wear the hat");
    } else {
        const bool cat = IsCat(head->dollSpecies);
        const engine::Vec2 h = cat ? hatOffsetKitty : hatOffsetBunny;
        const engine::Vec2 w = cat ? wigOffsetKitty : wigOffsetBunny;
        engine::Vec3 at{};
        // The upright offset turned by -90 degrees: (h.x, kHeadTop + h.y) becomes (kHeadTop + h.y,
        // -h.x). With h = (0.1, 0.05) that is 0.4 along x and -0.1 along y.
        if (head->dollIsSleeping && head->directionDollIsSleeping == ENV_Bed::bedDirection::right)
            at = {p.x + kHeadTop + h.y, p.y - h.x, z};
        else if (head->dollIsSleeping)
            at = {p.x - kHeadTop - h.y, p.y, z};
        else if (!isWig)
            at = {p.x + h.x, p.y + kHeadTop + h.y, z};
        else
            at = {p.x + w.x, p.y + kHeadTop + w.y, z};
        hat.SetPosition(at);
        float scale = *hatScale;
        if (isWig) {
            const float wigScales[] = {wigScaleKitty, wigScaleKitten, wigScaleBunny, wigScaleBunnyChild};
            // The null check on hatScale has already limited the species to 0 to 3, so this index
            // stays inside the array, which follows the same order as the hat table.
            scale = wigScales[static_cast<int>(head->dollSpecies)];
        }
        hat.SetLocalScale({scale, scale, 1});
    }
    if (head->dollIsSleeping) {
        // Adds to the rotation the hat already has, so the hat has to arrive here upright.
        TurnAboutZ(HatProp(), LyingTurn(head->directionDollIsSleeping));
        isRotated = true;
    }
    // Comes last because it replaces the place and scale chosen by species above.
    if (isOnWigStand) {
        hat.SetPosition({p.x + wigOffsetWigStand.x, p.y + kHeadTop + wigOffsetWigStand.y, z});
        hat.SetLocalScale({wigScaleWigStand, wigScaleWigStand, 1});
    }
}

void Prop_Hat::TuckDollEars(bool tuck) {
    if (Doll_Head* head = thisDollsHead.get()) head->HideEars(tuck, isWig);
}

void Prop_Hat::HideWigAccessory(bool hide) {
    if (engine::SpriteRenderer* ornament = wigAccessory.get()) ornament->SetEnabled(!hide);
}

// ----- hair dye -----

void Prop_Hat::OnContactEnd(engine::Collider& other) {
    // Also clears out references whose object is gone. Erasing moves the next entry into slot i,
    // so i steps back to test that slot too; at i = 0 the unsigned value wraps round and ++i
    // brings it back to 0.
    for (size_t i = 0; i < heads_.size(); ++i)
        if (!heads_[i] || heads_[i].get() == &other.object()) heads_.erase(heads_.begin() + static_cast<long>(i--));
}

void Prop_Hat::OnContactBegin(engine::Collider& other) {
    // Heads are noted for every kind of headwear, so this stands before the return that leaves
    // only wigs.
    if (other.object().CompareTag("DollHead") && !Touches(heads_, &other.object())) heads_.emplace_back(&other.object());
    if (!isWig || !other.object().CompareTag("Bottle")) return;
    const engine::SortingGroup* group = mySortingGroup.get();
    if (group && group->sortingLayerName == "Selected") return;
    const Prop_Bottle* bottle = other.object().GetComponentInChildren<Prop_Bottle>(true);
    if (!bottle || !bottle->isHairDye) return;
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    if (engine::ParticlePlayer* e = myEffect.get()) e->Play();
    if (engine::SpriteRenderer* s = mySprite.get()) s->color = bottle->liquidColor;
}

void Prop_Hat::Reflect(engine::TypeBuilder<Prop_Hat>& t) {
    t.ENGINE_FIELD(isHeadband)
        .ENGINE_FIELD(isWig)
        .ENGINE_FIELD(hatOffsetKitty)
        .ENGINE_FIELD(hatOffsetBunny)
        .ENGINE_FIELD(wigOffsetKitty)
        .ENGINE_FIELD(wigOffsetBunny)
        .ENGINE_FIELD(wigScaleKitty)
        .ENGINE_FIELD(wigScaleKitten)
        .ENGINE_FIELD(wigScaleBunny)
        .ENGINE_FIELD(wigScaleBunnyChild)
        .ENGINE_FIELD(wigOffsetWigStand)
        .ENGINE_FIELD(wigScaleWigStand)
        .ENGINE_FIELD(hideWigAccessory)
        .ENGINE_FIELD(wigAccessory)
        .ENGINE_FIELD(mySprite)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(myEffect)
        .ENGINE_FIELD(mySortingGroup)
        .ENGINE_FIELD(myPropController)
        .ENGINE_FIELD(isOnWigStand)
        .ENGINE_FIELD(thisDollsHead)
        .ENGINE_FIELD(isRotated)
        .ENGINE_FIELD(hatDirection);
    t.ENGINE_METHOD(TuckDollEars).ENGINE_METHOD(HideWigAccessory).ENGINE_METHOD(PositionHeadwear);
}

}  // namespace game
