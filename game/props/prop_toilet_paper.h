#pragma once
// Prop_ToiletPaper: the sheet hanging from a toilet-roll holder (kind flag isToiletPaper).
// Pulled (picked up) while it hangs from a holder that still has paper, it tears off: the
// holder counts it and hangs the next one, and the sheet shows itself as a free prop.
// The holders belong to their scenes, so after each scene load the sheet finds its holder
// again through the PERSISTENCE slot of its place.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/prop_kind.h"
#include "game/environment/paper_holders.h"

namespace game {

// Tears a hanging sheet off `holder` (both kinds of sheet): only while it still hangs and
// the holder has paper; the holder dispenses, the sheet's picture among its children is
// switched on. True when it tore.
template <class Holder>
bool TearSheetOff(engine::SceneObject& sheet, bool& inHolder, Holder* holder) {
    if (!inHolder || !holder || holder->empty) return false;
    holder->DispenseSheetOfToiletPaper();
    if (auto* view = sheet.GetComponentInChildren<engine::SpriteRenderer>(true)) view->SetEnabled(true);
    inHolder = false;
    return true;
}

class Prop_ToiletPaper : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_ToiletPaper)
public:
    using toiletRollHolder = ENV_ToiletRollHolder::toiletRollHolder;

    bool inHolder = true;
    engine::Ref<ENV_ToiletRollHolder> myToiletRollHolder;
    toiletRollHolder positionOfHolder = toiletRollHolder::upstairsLeft;

    void OnSelect();

    void OnEnable() override;
    void OnDisable() override;
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_ToiletPaper>& t);

private:
    void FindHolder();
};

}  // namespace game
