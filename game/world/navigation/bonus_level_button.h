#pragma once
// BonusLevelButton: switches between the bonus level and the start scene. While the
// bonus level is shown the character drawer's button is hidden and this button shows
// the way back. It lives in the kept-alive interface, so its routine outlives the load:
// three seconds after the press it is pressable again and the curtain is hidden.

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"

namespace game {

class BonusLevelButton : public engine::Component {
    ENGINE_COMPONENT(BonusLevelButton)
public:
    engine::Ref<engine::UIButton> myButton;
    engine::Ref<engine::UIImage> myImage;
    engine::SpriteRef bonusLevelSprite;  // shown while outside the bonus level
    engine::SpriteRef backButtonSprite;  // shown while inside it

    void TriggerSceneChange();
    static void Reflect(engine::TypeBuilder<BonusLevelButton>& t);

private:
    engine::Routine SwitchScenes();
};

}  // namespace game
