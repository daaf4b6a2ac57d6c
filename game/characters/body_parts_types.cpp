/*
 * Registers the doll body part and farm animal components with the registry passed in, one Add
 * call per class. The headers are included because Add is instantiated with the class itself, so a
 * component joining this group needs both its include and its Add line.
 */
#include "engine/core/type_registry.h"
#include "game/characters/doll_arm.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_face.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_mouth.h"
#include "game/characters/doll_sleeve.h"
#include "game/characters/farm_animal_face.h"
#include "game/characters/farm_pony_face.h"
#include "game/characters/farm_pony_hair.h"
#include "game/game_types.h"

namespace game {

void RegisterGameBodyPartTypes(engine::TypeRegistry& registry) {
    registry.Add<Doll_Head>();
    registry.Add<Doll_Face>();
    registry.Add<Doll_Mouth>();
    registry.Add<Doll_Arm>();
    registry.Add<Doll_Sleeve>();
    registry.Add<Doll_Body>();
    registry.Add<FARM_Animal_Face>();
    registry.Add<FARM_Animal_PonyFace>();
    registry.Add<FARM_Pony_Hair>();
}

}  // namespace game
