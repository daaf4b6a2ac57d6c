#include "game/world/drawer/ui_button_character_drawer.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"

namespace game {

void UI_Button_CharacterDrawer::MoveButtonUp() {
    // A UI control is placed by its element's offset, not by its object's transform.
    if (auto* element = object().GetComponent<engine::UIElement>()) {
        element->position.y += moveUpBy;
        return;
    }
    const engine::Vec3 p = object().localPosition();
    object().SetLocalPosition({p.x, p.y + moveUpBy, p.z});
}

void UI_Button_CharacterDrawer::Reflect(engine::TypeBuilder<UI_Button_CharacterDrawer>& t) {
    t.ENGINE_FIELD(moveUpBy);
    t.ENGINE_METHOD(MoveButtonUp);
}

}  // namespace game
