#pragma once
// DollData: a doll's snapshot record (Doll_Controller.dollSavedState). The doll keeps
// position, sortingLayerName and myOrderInLayer up to date as it lands; nothing reads the
// record back, it is there for the state dump and for later use.

#include <string>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace game {

struct DollData {
    ENGINE_RECORD(DollData)
    int level = 0;                    // scene index of the doll
    engine::Vec3 position{};          // last position
    std::string sortingLayerName;     // floor sorting layer
    int myOrderInLayer = 0;
    int costumeIndex = 0;             // outfit worn
    bool isInCharacterDrawer = false;

    static void Reflect(engine::TypeBuilder<DollData>& t) {
        t.ENGINE_FIELD(level)
            .ENGINE_FIELD(position)
            .ENGINE_FIELD(sortingLayerName)
            .ENGINE_FIELD(myOrderInLayer)
            .ENGINE_FIELD(costumeIndex)
            .ENGINE_FIELD(isInCharacterDrawer);
    }
};

}  // namespace game
