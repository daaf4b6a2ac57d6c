/*
 * Toggles the tab pictures and their colliders together, with isOpen as the only state. Opening
 * first has tab 1 run OpenCD, which makes it the active tab and refreshes its slots, and then
 * enables all the sprites and colliders. Two tables of member pointers let a single loop reach the
 * separately named fields.
 */
#include "game/world/drawer/character_drawer.h"

#include "game/world/drawer/ui_character_drawer_tab.h"

namespace game {

using C = Character_Drawer;

namespace {
constexpr engine::Ref<engine::SpriteRenderer> C::*kTabs[C::kTabCount] = {&C::Tab01, &C::Tab02, &C::Tab03,
                                                                         &C::Tab04, &C::Tab05, &C::Tab06};
constexpr engine::Ref<engine::BoxCollider> C::*kTabColliders[C::kTabCount] = {
    &C::TabCollider01, &C::TabCollider02, &C::TabCollider03, &C::TabCollider04, &C::TabCollider05, &C::TabCollider06};
}  // namespace

void Character_Drawer::ActivateCharacterDrawer() {
    if (!isOpen) {
        if (engine::SpriteRenderer* first = Tab01.get()) {
            if (auto* tab = first->object().GetComponent<UI_CharacterDrawer_Tab>()) tab->OpenCD();
        }
        ShowTabs(true);
        isOpen = true;
    } else {
        // Closing leaves the active tab and the slots as they are; only the sprites and colliders
        // are switched off.
        ShowTabs(false);
        isOpen = false;
    }
}

void Character_Drawer::ShowTabs(bool show) {
    for (int i = 0; i < kTabCount; ++i) {
        // Each link is tested separately, so a missing sprite does not stop its collider from
        // being switched.
        if (engine::SpriteRenderer* sprite = (this->*kTabs[i]).get()) sprite->SetEnabled(show);
        if (engine::BoxCollider* collider = (this->*kTabColliders[i]).get()) collider->SetEnabled(show);
    }
}

void Character_Drawer::Reflect(engine::TypeBuilder<Character_Drawer>& t) {
    t.ENGINE_FIELD(isOpen);
    t.ENGINE_FIELD(Tab01).ENGINE_FIELD(Tab02).ENGINE_FIELD(Tab03);
    t.ENGINE_FIELD(Tab04).ENGINE_FIELD(Tab05).ENGINE_FIELD(Tab06);
    t.ENGINE_FIELD(TabCollider01).ENGINE_FIELD(TabCollider02);
    t.ENGINE_FIELD(TabCollider03).ENGINE_FIELD(TabCollider04);
    t.ENGINE_FIELD(TabCollider05).ENGINE_FIELD(TabCollider06);
    t.ENGINE_METHOD(ActivateCharacterDrawer);
}

}  // namespace game
