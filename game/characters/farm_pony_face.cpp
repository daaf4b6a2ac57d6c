/*
 * Looks the animator up again at each enable, then calls Blink.
 */
#include "game/characters/farm_pony_face.h"

namespace game {

void FARM_Animal_PonyFace::OnEnable() {
    myAnimator = object().GetComponent<engine::Animator>();
    Blink();
}

}  // namespace game
