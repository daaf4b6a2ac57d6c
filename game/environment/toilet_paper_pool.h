#pragma once
// TEMP_ToiletPaperPool: six sheets of toilet paper waiting switched off; each call (a
// button bound in the scene) lets the next one fall from the pool as if a child had let
// go of it, Sheet06 first, down to Sheet01.

#include "engine/core/component.h"

namespace game {

// ReleasedProp: a prop told it was let go (Prop_Controller.OnTouchEnded), so that it
// falls and lands like any released prop.
class ReleasedProp {
public:
    virtual ~ReleasedProp() = default;
    virtual void OnTouchEnded() = 0;
};

class TEMP_ToiletPaperPool : public engine::Component {
    ENGINE_COMPONENT(TEMP_ToiletPaperPool)
public:
    static constexpr int kSheets = 6;
    int leftInPool = kSheets;
    engine::Ref<engine::SceneObject> Sheet01, Sheet02, Sheet03, Sheet04, Sheet05, Sheet06;

    // Lets the next sheet fall; nothing when none is left.
    void DispenseSheet();
    static void Reflect(engine::TypeBuilder<TEMP_ToiletPaperPool>& t);
};

}  // namespace game
