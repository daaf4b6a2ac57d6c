#pragma once
// UI_CharacterDrawer_Tab: one page of the character drawer. Showing a tab hides every
// other (ChangeTabEvent), brings its own picture forward, puts its background in the
// drawer, and has the six slots show this tab's dolls and hide the others.

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class UI_CharacterDrawer_Slot;

class UI_CharacterDrawer_Tab : public engine::Component {
    ENGINE_COMPONENT(UI_CharacterDrawer_Tab)
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kActiveOrder = 0;     // the tab's picture order in layer while shown
    static constexpr int kInactiveOrder = -6;  // and while another tab is shown

    // Raised before a tab becomes active; every enabled tab listens with HidePanel.
    static engine::Event ChangeTabEvent;

    int tabNumber = 1;                             // 1 to 6
    engine::Ref<engine::SoundSource> myAudioSource;  // played when the player picks the tab
    engine::SpriteRef backgroundSprite;            // drawer background while this tab is shown
    engine::Ref<engine::SpriteRenderer> background;  // the drawer background, shared by all tabs
    bool isActiveTab = false;                      // set on the tab shown first
    engine::Ref<UI_CharacterDrawer_Slot> Slot01, Slot02, Slot03, Slot04, Slot05, Slot06;

    // The player picks this tab (a tap on it).
    void ShowPanel();
    // The drawer opens: tab 1 shows itself, the others step back.
    void OpenCD();
    void HidePanel();
    // Plays the effect among the tab's children (a doll arrived home on this tab).
    void AnimateTab();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    static void Reflect(engine::TypeBuilder<UI_CharacterDrawer_Tab>& t);

private:
    void Show(bool withSound);
};

}  // namespace game
