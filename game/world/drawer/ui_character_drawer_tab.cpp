/*
 * Makes one tab the shown one by means of a static event that all tabs share. Show raises it so
 * that every enabled tab steps back through HidePanel, then brings its own picture forward, sets
 * the shared background and passes its tab number to its slots. OnStart and OpenCD go through Show
 * silently, while ShowPanel adds the sound.
 */
#include "game/world/drawer/ui_character_drawer_tab.h"

#include "engine/anim/particle_player.h"
#include "engine/core/scene_object.h"
#include "game/world/drawer/ui_character_drawer_slot.h"

namespace game {

using T = UI_CharacterDrawer_Tab;

engine::Event UI_CharacterDrawer_Tab::ChangeTabEvent;

namespace {
constexpr engine::Ref<UI_CharacterDrawer_Slot> T::*kSlots[T::kSlotCount] = {&T::Slot01, &T::Slot02, &T::Slot03,
                                                                             &T::Slot04, &T::Slot05, &T::Slot06};
}  // namespace

void UI_CharacterDrawer_Tab::OnEnable() { ChangeTabEvent.Add(this, &T::HidePanel); }

void UI_CharacterDrawer_Tab::OnDisable() { ChangeTabEvent.Remove(this); }

void UI_CharacterDrawer_Tab::OnStart() {
    if (isActiveTab) Show(false);
}

void UI_CharacterDrawer_Tab::ShowPanel() { Show(true); }

void UI_CharacterDrawer_Tab::OpenCD() {
    // The other tabs only drop their flag here; their pictures go back when tab 1 raises the event
    // from Show.
    if (tabNumber == 1) Show(false);
    else isActiveTab = false;
}

void UI_CharacterDrawer_Tab::HidePanel() {
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = kInactiveOrder;
    isActiveTab = false;
}

void UI_CharacterDrawer_Tab::Show(bool withSound) {
    // This has to come first: an enabled tab hears its own event, so raising it later would undo
    // the sorting order and isActiveTab set below.
    ChangeTabEvent.Raise();
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = kActiveOrder;
    if (engine::SpriteRenderer* drawer = background.get()) drawer->SetSprite(backgroundSprite);
    if (withSound) {
        if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    }
    isActiveTab = true;
    // The slots are told last, and an unlinked one is skipped.
    for (auto slot : kSlots)
        if (UI_CharacterDrawer_Slot* s = (this->*slot).get()) s->ChangeTab(tabNumber);
}

void UI_CharacterDrawer_Tab::AnimateTab() {
    if (auto* effect = object().GetComponentInChildren<engine::ParticlePlayer>(true)) effect->Play();
}

void UI_CharacterDrawer_Tab::Reflect(engine::TypeBuilder<T>& t) {
    t.ENGINE_FIELD(tabNumber)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(backgroundSprite)
        .ENGINE_FIELD(background)
        .ENGINE_FIELD(isActiveTab);
    t.ENGINE_FIELD(Slot01).ENGINE_FIELD(Slot02).ENGINE_FIELD(Slot03);
    t.ENGINE_FIELD(Slot04).ENGINE_FIELD(Slot05).ENGINE_FIELD(Slot06);
    t.ENGINE_METHOD(ShowPanel)
        .ENGINE_METHOD(OpenCD)
        .ENGINE_METHOD(HidePanel)
        .ENGINE_METHOD(AnimateTab);
}

}  // namespace game
