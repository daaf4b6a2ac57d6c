#pragma once
// A world with dolls: the world-state singletons, floors and dolls built from short
// YAML pieces, and the character, body part, prop, drawer and stand-in types registered.

#include <string>

#include "engine/physics/body2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_controller.h"
#include "game/characters/doll_foot.h"
#include "game/characters/bed.h"
#include "game/environment/floor_collider.h"
#include "game/characters/seat.h"
#include "game/world/state/fsm.h"
#include "tests/game/common/stand_ins.h"
#include "tests/game/state/game_test_world.h"

namespace dolltest {

// A doll at (x, y, -3): a body, a main collider, a foot sensor 0.9 below, a head with a
// sprite, two arms with colliders, a body part and a sorting group. `fields` adds lines
// to its Doll_Controller (each "        name: value\n").
inline std::string Doll(const std::string& name, float x, float y, const std::string& fields = "") {
    const std::string p = "/" + name;
    return "  - name: " + name + "\n    layer: 12\n    position: [" + std::to_string(x) + ", " + std::to_string(y) +
           ", -3]\n    components:\n"
           "      - type: Body\n      - type: BoxCollider\n        size: [1, 2]\n"
           "      - type: Doll_Controller\n"
           "        myFeet: \"" + p + "/Foot\"\n        myHead: \"" + p + "/Head\"\n"
           "        myLeftArm: \"" + p + "/LeftArm\"\n        myRightArm: \"" + p + "/RightArm\"\n"
           "        dollsArse: \"" + p + "/Arse\"\n        myBlanket: \"" + p + "/Blanket\"\n"
           "        myPropMask: \"" + p + "/PropMask\"\n        myDollMask: \"" + p + "/DollMask\"\n" +
           fields +
           "    children:\n"
           "      - name: Foot\n        position: [0, -0.9, 0]\n        components:\n"
           "          - type: BoxCollider\n            size: [0.2, 0.2]\n          - type: Doll_Foot\n"
           "      - name: Art\n        components:\n          - type: SortingGroup\n            sortingLayerName: Floor01\n"
           "      - name: Head\n        components:\n          - type: SpriteRenderer\n          - type: Animator\n"
           "          - type: Doll_Head\n            myAnimator: \"" + p + "/Head:Animator\"\n"
           "      - name: Body\n        tag: DollBody\n        components:\n          - type: Doll_Body\n"
           "          - type: BoxCollider\n            size: [1, 1.5]\n"
           "      - name: PropMask\n        tag: PropMask\n        components:\n"
           "          - type: CapsuleCollider\n            offset: [0.2, 0.9]\n            size: [1.5, 3.8]\n"
           "      - name: DollMask\n        components:\n          - type: BoxCollider\n            enabled: false\n"
           "      - name: LeftArm\n        components:\n          - type: SpriteRenderer\n"
           "          - type: BoxCollider\n            size: [0.3, 0.3]\n"
           "      - name: RightArm\n        components:\n          - type: SpriteRenderer\n"
           "          - type: BoxCollider\n            size: [0.3, 0.3]\n"
           "      - name: Arse\n"
           "      - name: Blanket\n        active: false\n        components:\n          - type: SpriteRenderer\n";
}

// A floor collider on world layer 10, 40 wide, centred at (0, y).
inline std::string Floor(const std::string& name, float y, int level, const std::string& collidesWith = "Both") {
    return "  - name: " + name + "\n    layer: 10\n    position: [0, " + std::to_string(y) +
           ", 0]\n    components:\n      - type: BoxCollider\n        size: [40, 0.5]\n"
           "      - type: ENV_FloorCollider\n        floorColliderLevel: " + std::to_string(level) +
           "\n        collidesWith: " + collidesWith + "\n";
}

inline const char* kWorldState =
    "objects:\n"
    "  - name: GameState\n    components:\n      - type: FSM\n"
    "  - name: WorldStore\n    components:\n      - type: PERSISTENCE\n"
    "        furColours: [\"#FF0000\", \"#00FF00\", \"#0000FF\"]\n"
    "        OutfitListForStandingOutfit: [a, b]\n        OutfitListForSittingOutfit: [a, b]\n"
    "        OutfitListForStraightArm: [a, b]\n        OutfitListForBentArm: [a, b]\n";

class DollWorld : public gametest::GameWorldTest {
protected:
    DollWorld() {
        game::FSM::dollCount = 0;
        game::FSM::propCount = 0;
        engine::TypeRegistry& types = world.types();
        game::RegisterGamePersistTypes(types);
        game::RegisterGameDrawerTypes(types);
        game::RegisterGameCharacterTypes(types);
        game::RegisterGameBodyPartTypes(types);
        game::RegisterGamePropTypes(types);
        types.Add<game::ENV_FloorCollider>();
        types.Add<game::ENV_Seat>();
        types.Add<game::ENV_Bed>();
        standin::RegisterStandIns(types);
    }
    ~DollWorld() override { game::FSM::dollCount = 0; }

    // Loads the world state plus these objects as scene `index`.
    void Build(const std::string& objects, int index = 1) { LoadScene(std::string(kWorldState) + objects, index); }

    game::Doll_Controller& DollAt(const std::string& path) { return Get<game::Doll_Controller>(path); }
    engine::Body& BodyOf(const std::string& path) { return Get<engine::Body>(path); }
    static engine::Vec3 Pos(const game::Doll_Controller& d) { return d.object().position(); }

    // Picks the doll up, holds it at (x, y) for one physics step, and lets go.
    void PickAndRelease(game::Doll_Controller& doll, float x, float y) {
        doll.OnTouchBegan();
        doll.object().SetPosition({x, y, -3});
        Frames();
        doll.OnTouchEnded();
    }
};

}  // namespace dolltest
