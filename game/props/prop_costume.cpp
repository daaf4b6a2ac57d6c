/*
 * Trades the outfit index of a costume prop with the one a doll wears, and picks the sprite that
 * shows the result. Contacts with colliders tagged "DollBody" record the body being touched; the
 * release reads that record and either swaps or puts back the resting look. One index selects from
 * the folded, unfolded and crumpled-colour lists held by PERSISTENCE, so those lists must keep the
 * same order. isFolded and crumpledOutfitColor carry the resting look from one release to the
 * next, until WashCostume resets it.
 */
#include "game/props/prop_costume.h"

#include <string>

#include "engine/core/log.h"
#include "game/characters/doll_body.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

const PERSISTENCE* Store() { return PERSISTENCE::instance.get(); }

}  // namespace

void Prop_Costume::OnCreate() {
    if (!mySprite) mySprite = object().GetComponent<engine::SpriteRenderer>();
    if (!myPropController) myPropController = object().GetComponentInParent<Prop_Controller>();
    // Looked up after myPropController, because CostumeProp() starts from that reference.
    if (!myPropStack) myPropStack = CostumeProp().GetComponentInChildren<Prop_Stackable>(true);
    myBoxCollider_ = object().GetComponent<engine::BoxCollider>();
}

void Prop_Costume::OnStart() {
    if (inGarmentBag) {
        // A bagged costume keeps the sprite its scene gave it. The tall collider lasts until the
        // first pick-up, which sets the folded size.
        SetColliderSize(kGarmentBagSize);
        return;
    }
    if (const PERSISTENCE* store = Store()) ShowOutfit(store->foldedOutfitList, costumeOutfitIndex, "OnStart");
    SetColliderSize(kFoldedSize);
}

engine::SceneObject& Prop_Costume::CostumeProp() const {
    if (const Prop_Controller* prop = myPropController.get()) return prop->object();
    // Without a prop controller: the object it sits on.
    return object().parent() ? *object().parent() : object();
}

void Prop_Costume::SetColliderSize(engine::Vec2 size) {
    if (engine::BoxCollider* box = myBoxCollider_.get()) {
        box->size = size;
        // Half the height as offset keeps the bottom edge at the object's origin: a height of 0.7
        // gives 0.35, so the box spans 0 to 0.7.
        box->offset = {0, size.y / 2};
    }
}

bool Prop_Costume::ShowOutfit(const std::vector<engine::SpriteRef>& list, int index, const char* operation) {
    // On failure the old sprite stays; OnTouchBegan relies on the false result to leave the tint
    // alone too.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Error(std::string("ERROR INSIDE : Prop_Costume > ") + operation + "() outfit " +
                           std::to_string(index) + " is not in the outfit list");
        return false;
    }
    if (engine::SpriteRenderer* s = mySprite.get()) s->SetSprite(list[static_cast<size_t>(index)]);
    return true;
}

// ----- the input controller's calls -----

void Prop_Costume::OnFingerDown(Prop_Controller& prop) {
    if (prop.object().CompareTag("Costume")) OnTouchBegan();
}

void Prop_Costume::OnFingerUp(Prop_Controller& prop) {
    if (prop.object().CompareTag("Costume")) OnTouchEnded();
}

bool Prop_Costume::MayHangInPaw(const Prop_Controller& /*prop*/) const { return isStacked; }

void Prop_Costume::OnTouchBegan() {
    const Prop_Stackable* stack = myPropStack.get();
    if (!(stack && stack->hasStackedProp)) {
        // The tint returns to white because a crumpled costume is still coloured by its last swap.
        // crumpledOutfitColor keeps that colour for ShowAtRest.
        if (const PERSISTENCE* store = Store())
            if (ShowOutfit(store->unfoldedOutfitList, costumeOutfitIndex, "OnTouchBegan"))
                if (engine::SpriteRenderer* s = mySprite.get()) s->color = {1, 1, 1, 1};
    }
    SetColliderSize(kFoldedSize);
}

void Prop_Costume::OnTouchEnded() {
    engine::Collider* onDoll = colliderOnDoll.get();
    // The flag is tested as well as the collider, since OnContactEnd clears only the flag and
    // colliderOnDoll still names the last body.
    Doll_Body* body = touchingADoll && onDoll ? onDoll->object().GetComponent<Doll_Body>() : nullptr;
    if (!body) {
        ShowAtRest();
        return;
    }
    const PERSISTENCE* store = Store();
    // What the doll wears now, read at the swap: a doll dressed again without the costume
    // leaving her in between wears what she was given last.
    dollOutfitIndex = body->currentOutfitIndex;
    // Both indexes are checked before anything changes, so a bad one on either side leaves doll
    // and prop as they were instead of half swapped.
    if (!store || static_cast<size_t>(dollOutfitIndex) >= store->foldedOutfitList.size() ||
        costumeOutfitIndex < 0 || static_cast<size_t>(costumeOutfitIndex) >= store->foldedOutfitList.size() ||
        dollOutfitIndex < 0) {
        engine::Log::Error("ERROR INSIDE : Prop_Costume > OnTouchEnded() an outfit is not in the outfit list");
        ShowAtRest();
        return;
    }
    // The prop's index goes to the doll before it is overwritten below. With prop 4 and doll 9,
    // the doll gets 4 and the prop becomes 9, the value saved in dollOutfitIndex beforehand.
    body->ChangeBodyOutfit(costumeOutfitIndex);
    dollIsStanding = body->isStandingOnFloor;
    dollFloorY = body->floorYposition;
    costumeOutfitIndex = dollOutfitIndex;
    if (costumeCrumples) {
        isFolded = false;
        const auto& colours = store->crumpledOutfitColors;
        // The colour list may be shorter than the outfit list; an outfit without an entry crumples
        // in white. The index is known not to be negative here.
        crumpledOutfitColor = static_cast<size_t>(costumeOutfitIndex) < colours.size()
                                  ? colours[static_cast<size_t>(costumeOutfitIndex)]
                                  : engine::Color{1, 1, 1, 1};
        // Full opacity is forced so that the alpha stored in the list can't make the clothes
        // see-through.
        crumpledOutfitColor.a = 1;
        if (engine::SpriteRenderer* s = mySprite.get()) {
            s->SetSprite(store->crumpledOutfitSprite);
            s->color = crumpledOutfitColor;
        }
    } else {
        ShowOutfit(store->foldedOutfitList, costumeOutfitIndex, "OnTouchEnded");
    }
    if (dollIsStanding) {
        engine::SceneObject& prop = CostumeProp();
        const engine::Vec3 p = prop.position();
        // The shift counts from where the prop was let go. Released at x 3 over a doll whose floor
        // is at -2, it ends at x 5, y -2, with its depth unchanged.
        prop.SetPosition({p.x + kBesideDoll, dollFloorY, p.z});
    }
}

// Undoes the unfolded view of the pick-up when no swap took place.
void Prop_Costume::ShowAtRest() {
    const PERSISTENCE* store = Store();
    if (!store) return;
    if (isFolded) {
        ShowOutfit(store->foldedOutfitList, costumeOutfitIndex, "OnTouchEnded");
        return;
    }
    if (engine::SpriteRenderer* s = mySprite.get()) {
        // The crumpled sprite is the same for every outfit; only the tint tells them apart, so
        // both are set together.
        s->SetSprite(store->crumpledOutfitSprite);
        s->color = crumpledOutfitColor;
    }
}

void Prop_Costume::WashCostume() {
    if (const PERSISTENCE* store = Store()) ShowOutfit(store->foldedOutfitList, costumeOutfitIndex, "WashCostume");
    if (engine::SpriteRenderer* s = mySprite.get()) s->color = {1, 1, 1, 1};
    // Without this the next release would bring the crumpled look back through ShowAtRest.
    isFolded = true;
}

// ----- contacts -----

void Prop_Costume::OnContactBegin(engine::Collider& other) {
    if (!other.object().CompareTag("DollBody")) return;
    touchingADoll = true;
    colliderOnDoll = &other;
    // An early note only: OnTouchEnded reads the index again before it swaps.
    if (const Doll_Body* body = other.object().GetComponent<Doll_Body>()) dollOutfitIndex = body->currentOutfitIndex;
}

void Prop_Costume::OnContactEnd(engine::Collider& other) {
    if (other.object().CompareTag("DollBody")) touchingADoll = false;
}

void Prop_Costume::Reflect(engine::TypeBuilder<Prop_Costume>& t) {
    t.ENGINE_FIELD(inGarmentBag)
        .ENGINE_FIELD(costumeCrumples)
        .ENGINE_FIELD(costumeOutfitIndex)
        .ENGINE_FIELD(isStacked)
        .ENGINE_FIELD(mySprite)
        .ENGINE_FIELD(myPropController)
        .ENGINE_FIELD(myPropStack)
        .ENGINE_FIELD(touchingADoll)
        .ENGINE_FIELD(isFolded)
        .ENGINE_FIELD(dollOutfitIndex)
        .ENGINE_FIELD(dollIsStanding)
        .ENGINE_FIELD(dollFloorY)
        .ENGINE_FIELD(colliderOnDoll)
        .ENGINE_FIELD(crumpledOutfitColor);
    t.ENGINE_METHOD(OnTouchBegan).ENGINE_METHOD(OnTouchEnded).ENGINE_METHOD(WashCostume);
}

}  // namespace game
