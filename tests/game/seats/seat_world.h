/*
 * Writes scenes as text and loads them into a test world. Doll, Seat and Bed each return an entry
 * for the objects list; a test joins the entries it needs and passes them to Build, which puts
 * kWorld in front, or passes a complete scene to Fresh. Both empty the world before loading, so
 * references obtained earlier are dead afterwards. The pieces are joined as plain strings, so
 * their indentation and line ends must fit exactly. The fixture's constructor registers the
 * component types this text names.
 */
#pragma once
// A world with dolls built from their real parts (head, face, body, arms, foot, blanket),
// a floor at y 0 (level 1), and the seats and beds each test adds.

#include <string>

#include "engine/core/log.h"
#include "game/characters/doll_arm.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_controller.h"
#include "game/characters/doll_head.h"
#include "game/characters/bed.h"
#include "game/characters/seat.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#include "tests/game/state/game_test_world.h"

namespace seattest {

// Gives six decimals and no exponent, so 0.9 becomes 0.900000 and anything finer is rounded away.
inline std::string F(float v) { return std::to_string(v); }

// A doll at (x, y, -3) with dollID `id`. `body` adds lines to its Doll_Body.
inline std::string Doll(const std::string& name, int id, float x, float y, const std::string& body = "") {
    // Links between parts are written as absolute paths, so a doll has to be a root object with a
    // name of its own. A colon in a path, as in /Cat/Head:Animator, picks a component on that
    // object.
    const std::string p = "/" + name;
    // Writes one arm with its sleeve as a child. The side must be a name of the arm's side enum,
    // left or right.
    auto arm = [&](const std::string& armName, const char* side) {
        return "      - name: " + armName + "\n        components:\n          - type: SpriteRenderer\n"
               "          - type: Doll_Arm\n            thisArm: " + side + "\n"
               "            straightArmFur: armStraight\n            bentArmFur: armBent\n"
               "            mySleeve: \"" + p + "/" + armName + "/Sleeve:Doll_Sleeve\"\n"
               "        children:\n          - name: Sleeve\n"
               "            components: [{type: SpriteRenderer}, {type: Doll_Sleeve}]\n";
    };
    // Head, Face and Body have no offset, so they share the doll's position; the foot is 0.9
    // lower, which puts it at y 0 for a doll built at y 0.9. The blanket starts inactive. The
    // extra body lines land between Doll_Body's last field and the children, so they need twelve
    // spaces of indent and a line end.
    return "  - name: " + name + "\n    layer: 12\n    position: [" + F(x) + ", " + F(y) +
           ", -3]\n    components:\n"
           "      - type: Body\n      - type: BoxCollider\n        size: [1, 2]\n"
           "      - type: Doll_Controller\n        dollID: " + std::to_string(id) + "\n        isShopDoll: true\n"
           "        dollColour: \"#FFCC00\"\n"
           "        myFeet: \"" + p + "/Foot\"\n        myHead: \"" + p + "/Head\"\n        myFace: \"" + p + "/Face\"\n"
           "        myBody: \"" + p + "/Body\"\n"
           "        myLeftArm: \"" + p + "/LeftArm\"\n        myRightArm: \"" + p + "/RightArm\"\n"
           "        dollsArse: \"" + p + "/Arse\"\n        myBlanket: \"" + p + "/Blanket\"\n"
           "        redBlanket: red\n        purpleBlanket: purple\n        yellowBlanket: yellow\n"
           "        blueBlanket: blue\n        pinkBlanket: pink\n        greenBlanket: green\n        lilacBlanket: lilac\n"
           "    children:\n"
           "      - name: Foot\n        position: [0, -0.9, 0]\n        components:\n"
           "          - type: BoxCollider\n            size: [0.2, 0.2]\n          - type: Doll_Foot\n"
           "      - name: Art\n        components:\n          - type: SortingGroup\n            sortingLayerName: Floor01\n"
           "      - name: Head\n        components:\n          - type: SpriteRenderer\n          - type: Animator\n"
           "          - type: Doll_Head\n            myAnimator: \"" + p + "/Head:Animator\"\n"
           "            closedEyeSprite: shut\n            headWithEars: ears\n            headForHat: hatHead\n"
           "            headForWig: wigHead\n"
           "            leftEye: \"" + p + "/Head/LeftEye:SpriteRenderer\"\n"
           "            rightEye: \"" + p + "/Head/RightEye:SpriteRenderer\"\n"
           "        children:\n"
           "          - name: LeftEye\n            components: [{type: SpriteRenderer, sprite: open}]\n"
           "          - name: RightEye\n            components: [{type: SpriteRenderer, sprite: open}]\n"
           "          - name: Mouth\n            components:\n"
           "              - {type: SpriteRenderer, sprite: smile}\n              - {type: BoxCollider, size: [0.3, 0.3]}\n"
           "              - {type: Doll_Mouth, healthyFace: smile, sickFace: sick}\n"
           "      - name: Face\n        components: [{type: Doll_Face}]\n"
           "      - name: Body\n        tag: DollBody\n        components:\n          - type: SpriteRenderer\n"
           "          - type: Doll_Body\n            bodyFurStanding: furStanding\n            bodyFurSitting: furSitting\n"
           "            bodyFurView: \"" + p + "/Body/Fur:SpriteRenderer\"\n"
           "            capeView: \"" + p + "/Body/Cape:SpriteRenderer\"\n"
           "            myLeftArm: \"" + p + "/LeftArm\"\n            myRightArm: \"" + p + "/RightArm\"\n"
           "            myHead: \"" + p + "/Head\"\n" + body +
           "        children:\n"
           "          - name: Fur\n            components: [{type: SpriteRenderer}]\n"
           "          - name: Cape\n            components: [{type: SpriteRenderer}]\n" +
           arm("LeftArm", "left") + arm("RightArm", "right") +
           "      - name: Arse\n        position: [0, -0.5, 0]\n        components: [{type: BoxCollider, size: [0.4, 0.4]}]\n"
           "      - name: Blanket\n        active: false\n        components: [{type: SpriteRenderer}]\n";
}

inline std::string Seat(const std::string& name, float x, float y, const std::string& fields = "") {
    // The seat position is written in the same coordinates as the chair, not as an offset: a chair
    // at (3, 1) gets (3, 1.2). Extra fields follow as whole lines with eight spaces of indent.
    return "  - name: " + name + "\n    tag: Chair\n    position: [" + F(x) + ", " + F(y) +
           ", 0]\n    components:\n      - type: BoxCollider\n        size: [2, 2]\n"
           "      - type: ENV_Seat\n        seatPosition: [" + F(x) + ", " + F(y + 0.2f) + "]\n" + fields;
}

inline std::string Bed(const std::string& name, int number, float x, float y, const std::string& direction,
                       const std::string& fields = "") {
    // The number is written unchecked, which lets tests build beds numbered 0 or 10. The sleeping
    // place is 0.5 above the bed's centre: a bed at (8, 0.5) gets (8, 1). The direction is the
    // enum's name, left or right.
    return "  - name: " + name + "\n    tag: Bed\n    position: [" + F(x) + ", " + F(y) +
           ", 0]\n    components:\n      - type: BoxCollider\n        size: [3, 2]\n"
           "      - type: ENV_Bed\n        bedNumber: " + std::to_string(number) + "\n        bedPosition: [" + F(x) +
           ", " + F(y + 0.5f) + "]\n        OrderInBed: 4\n        thisBlanketColour: blue\n        thisBedDirection: " +
           direction + "\n" + fields;
}

// The outfit lists have two entries, so 0 and 1 are the usable outfits, and the three flags are on
// for outfit 1 alone. The text ends inside the objects list, which lets further entries be
// appended. wearingCastCostume has to stay the last PERSISTENCE field, spelled as it is, because
// the costume tests insert their lists after it.
inline const char* kWorld =
    "objects:\n"
    "  - name: GameState\n    components: [{type: FSM}]\n"
    "  - name: WorldStore\n    components:\n      - type: PERSISTENCE\n"
    "        OutfitListForStandingOutfit: [standing0, standing1]\n"
    "        OutfitListForSittingOutfit: [sitting0, sitting1]\n"
    "        OutfitListForStraightArm: [straight0, straight1]\n        OutfitListForBentArm: [bent0, bent1]\n"
    "        OutfitListForCapes: [cape0, cape1]\n"
    "        showingFurBehindCostumes: [false, true]\n        wearingCapeWithCostume: [false, true]\n"
    "        wearingCastCostume: [false, true]\n"
    "  - name: Floor\n    layer: 10\n    components:\n      - type: BoxCollider\n        size: [40, 0.5]\n"
    "      - type: ENV_FloorCollider\n        floorColliderLevel: 1\n";

class SeatWorld : public gametest::GameWorldTest {
protected:
    SeatWorld() {
        // The count is static and outlives the world, so it is cleared here and again in the
        // destructor; otherwise dolls of one test would be counted in the next.
        game::FSM::dollCount = 0;
        engine::TypeRegistry& types = world.types();
        game::RegisterGamePersistTypes(types);
        game::RegisterGameCharacterTypes(types);
        game::RegisterGameEnvironmentTypes(types);
        game::RegisterGameBodyPartTypes(types);
        game::RegisterGameSeatTypes(types);
    }
    ~SeatWorld() override { game::FSM::dollCount = 0; }

    // Loads the world state plus these objects as scene `index`, on an empty world: the
    // kept-alive singletons of an earlier case (and the registry they hold) go first.
    void Build(const std::string& objects, int index = 1) { Fresh(std::string(kWorld) + objects, index); }
    void Fresh(const std::string& scene, int index = 1) {
        // A copy, because destroying objects may change the world's own list while the loop walks
        // it.
        const std::vector<engine::SceneObject*> roots = world.roots();
        for (engine::SceneObject* root : roots) world.Destroy(root);
        // Must come before the load: the new scene reuses paths such as /WorldStore, and a lookup
        // could otherwise meet the old object.
        world.FlushDestroyed();
        LoadScene(scene, index);
    }

    // Inside the fixture this name hides the text builder, which is why tests write seattest::Doll
    // to build one.
    game::Doll_Controller& Doll(const std::string& path) { return Get<game::Doll_Controller>(path); }
    // Needs an object named WorldStore at the root. kWorld has one; a scene passed straight to
    // Fresh must bring its own.
    game::PERSISTENCE& Store() { return Get<game::PERSISTENCE>("/WorldStore"); }

    // Picks the doll up, holds it at (x, y) for a physics step, and lets go.
    void PickAndRelease(game::Doll_Controller& doll, float x, float y) {
        doll.OnTouchBegan();
        doll.object().SetPosition({x, y, -3});
        // The step has to run between the move and the release, so that the colliders at the new
        // place have met the doll when she is let go.
        Frames();
        doll.OnTouchEnded();
    }
};

}  // namespace seattest
