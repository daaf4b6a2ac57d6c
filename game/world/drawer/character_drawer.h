#pragma once
// Character_Drawer: the strip below the play area that holds the dolls not in play. It
// shows or hides its six tabs; opening it always shows tab 1. It sits in the camera's
// kept-alive hierarchy, so its state survives scene loads.

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Character_Drawer : public engine::Component {
    ENGINE_COMPONENT(Character_Drawer)
public:
    static constexpr int kTabCount = 6;

    bool isOpen = false;  // the tabs are shown
    engine::Ref<engine::SpriteRenderer> Tab01, Tab02, Tab03, Tab04, Tab05, Tab06;
    engine::Ref<engine::BoxCollider> TabCollider01, TabCollider02, TabCollider03, TabCollider04, TabCollider05,
        TabCollider06;

    // Toggles the tabs; triggered together with Camera_Controller.OpenCharacterDrawer.
    void ActivateCharacterDrawer();

    static void Reflect(engine::TypeBuilder<Character_Drawer>& t);

private:
    void ShowTabs(bool show);
};

}  // namespace game
