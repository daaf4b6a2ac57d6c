/*
 * Passes contacts on the mouth on to the food or drink that made them, and changes the mouth's
 * picture on request. The tag of the touching object decides which interface is searched for, and
 * the prop found is handed the mouth's collider. EatSomething, EatMedication and GetSick are not
 * called from the contact handlers; they are bound to reflection in Reflect.
 */
#include "game/characters/doll_mouth.h"

#include "engine/core/scene_object.h"
#include "game/characters/doll_controller.h"

namespace game {

namespace {

// The first component of kind T on the object or among its children.
template <class T>
T* FindIn(const engine::SceneObject& o) {
    // The object's own components come before its children, and one child's whole subtree before
    // the next child. The dynamic_cast lets T be an interface such as MouthFood that is not itself
    // a component.
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    for (const engine::SceneObject* child : o.children())
        if (T* t = FindIn<T>(*child)) return t;
    return nullptr;
}

}  // namespace

void Doll_Mouth::OnCreate() {
    if (!myCollider) myCollider = object().GetComponent<engine::Collider>();
}

// Replaces a mouthView set in scene data, while myCollider is only filled when empty.
void Doll_Mouth::OnStart() { mouthView = object().GetComponent<engine::SpriteRenderer>(); }

void Doll_Mouth::OnContactBegin(engine::Collider& other) {
    const engine::SceneObject& o = other.object();
    if (o.CompareTag("Food")) {
        if (MouthFood* food = FindIn<MouthFood>(o)) food->OverMouth(true, myCollider.get());
    } else if (o.CompareTag("Drink")) {
        if (MouthDrink* drink = FindIn<MouthDrink>(o)) drink->OverMouth(myCollider.get());
    }
}

void Doll_Mouth::OnContactEnd(engine::Collider& other) {
    // Food that was switched off (eaten) is not told it left; a drink is never told.
    const engine::SceneObject& o = other.object();
    if (!o.CompareTag("Food") || !o.activeInHierarchy()) return;
    if (MouthFood* food = FindIn<MouthFood>(o)) food->OverMouth(false, myCollider.get());
}

void Doll_Mouth::EatSomething() {
    if (engine::ParticlePlayer* e = myEffect.get()) e->Play();
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
}

void Doll_Mouth::EatMedication() {
    EatSomething();
    if (engine::SpriteRenderer* view = mouthView.get()) view->SetSprite(healthyFace);
    // Looked up at each call; without a controller above the mouth only the picture changes.
    if (Doll_Controller* doll = object().GetComponentInParent<Doll_Controller>()) doll->ChangeFaceColourBack();
}

void Doll_Mouth::GetSick() {
    if (engine::SpriteRenderer* view = mouthView.get()) view->SetSprite(sickFace);
}

void Doll_Mouth::Reflect(engine::TypeBuilder<Doll_Mouth>& t) {
    t.ENGINE_FIELD(myEffect)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(myCollider)
        .ENGINE_FIELD(mouthView)
        .ENGINE_FIELD(healthyFace)
        .ENGINE_FIELD(sickFace);
    t.ENGINE_METHOD(EatSomething).ENGINE_METHOD(EatMedication).ENGINE_METHOD(GetSick);
}

}  // namespace game
