#pragma once
// Prop_Toiletry: bathroom goods. A shampoo bottle held against a doll's head washes her
// hair, three times; a perfume sprays on each of its first two pick-ups; a used-up bottle
// lies down on its side at the end of its next contact (or, a perfume, when let go). A
// toilet roll (tag "ToiletRoll") let go over an empty holder goes into it and refills it.

#include "engine/anim/particle_player.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/common/prop_kind.h"
#include "game/environment/paper_holders.h"

namespace game {

// A roll let go (toilet or kitchen roll): when the holder it is over is empty at this
// moment, the roll's object is switched off and `replace` refills the holder. The holder
// is asked again here, not trusted from the contact: another roll may have filled it
// since, and this one must then stay a prop.
template <class Holder>
bool PutRollIntoHolder(engine::SceneObject& roll, bool overEmptyHolder, engine::SceneObject* holderObject,
                       void (Holder::*replace)()) {
    if (!overEmptyHolder || !holderObject) return false;
    Holder* holder = holderObject->GetComponentInParent<Holder>();
    if (!holder || !holder->empty) return false;
    roll.SetActive(false);
    (holder->*replace)();
    return true;
}

class Prop_Controller;

class Prop_Toiletry : public engine::Component, public PropKind, public PaperRoll {
    ENGINE_COMPONENT(Prop_Toiletry)
public:
    enum class toiletryType : int { ToiletPaperRoll = 0, Shampoo = 1, Perfume = 2 };
    ENGINE_NESTED_ENUM_NAMES(toiletryType, ToiletPaperRoll, Shampoo, Perfume)

    static constexpr int kShampooUses = 3, kPerfumeUses = 2;

    toiletryType thisToiletry = toiletryType::ToiletPaperRoll;
    int numberOfUses = 0;  // set when created for bottles; a roll keeps its scene value
    bool isOverEmptyToiletRollHolder = false;
    engine::Ref<engine::SceneObject> rollHolderReference;  // the holder last touched
    engine::Ref<Prop_Controller> myPropController;         // found when created
    engine::Ref<engine::ParticlePlayer> myPE;               // the perfume's spray; may be absent
    bool isEmpty = false;                                   // used up, lying on its side

    void SprayPerfume(bool spray);
    void CheckIfRollSHouldGoInHolder();
    void OverHolder(bool over, engine::Collider* holderCollider, bool holderIsEmpty) override;

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    void OnDroppedElsewhere(Prop_Controller& prop) override;
    static void Reflect(engine::TypeBuilder<Prop_Toiletry>& t);

private:
    bool IsBottle() const { return thisToiletry == toiletryType::Shampoo || thisToiletry == toiletryType::Perfume; }
    void LieDownIfUsedUp();
};

}  // namespace game
