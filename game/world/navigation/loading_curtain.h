#pragma once
// The loading curtain and the global sound pause around a scene change: a change shows
// the curtain and pauses sound; the next scene's buttons resume sound and hide it.

#include "engine/core/scene_object.h"

namespace game {

// PERSISTENCE.LoadingCurtain (null when there is no PERSISTENCE or no curtain).
engine::SceneObject* SharedLoadingCurtain();
void ShowLoadingCurtain(engine::SceneObject* curtain, bool show);
// Shows the curtain and pauses all sound.
void BeginSceneChange(engine::SceneObject* curtain);
// Resumes sound and hides the curtain.
void EndSceneChange(engine::SceneObject* curtain);
// Shows or hides PERSISTENCE.CDButton, the character drawer's button.
void ShowDrawerButton(bool show);
// Closes the character drawer at once when it is open (before a change that needs it shut).
void CloseDrawerIfOpen();

}  // namespace game
