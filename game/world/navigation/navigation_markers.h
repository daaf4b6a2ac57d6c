#pragma once
// Marker components without behaviour: a lift's scene-change button, and the mall's
// back button. Other behaviours find them by type.

#include "engine/core/component.h"

namespace game {

class UI_SceneChange_Elevator : public engine::Component {
    ENGINE_COMPONENT(UI_SceneChange_Elevator)
};

class UI_BackButton_Mall : public engine::Component {
    ENGINE_COMPONENT(UI_BackButton_Mall)
};

}  // namespace game
