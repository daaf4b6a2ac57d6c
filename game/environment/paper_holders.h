#pragma once
// The paper dispensers. A holder shows a full or an empty roll and, while paper is left,
// one sheet hanging from it; the sheet, picked up, becomes a free prop and the holder
// hangs the next (DispenseSheetOfToiletPaper). A fresh roll let go over an empty holder
// refills it with ten sheets (Replace...). The four toilet-roll holders of a house keep
// their counts in PERSISTENCE for the run; the kitchen-roll holder is a kept-alive
// singleton shown in its own scene (one of the first two) only. A count never goes below
// zero nor past a full roll.

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/tap_fixture.h"

namespace game {

// PaperRoll: a roll prop (Prop_Toiletry, Prop_KitchenPaper_Roll) as a holder sees it: told
// while it is over the holder (true on contact begin, false on contact end).
class PaperRoll {
public:
    virtual ~PaperRoll() = default;
    virtual void OverHolder(bool over, engine::Collider* holderCollider, bool holderIsEmpty) = 0;
};

// The parts and the count both holders share, and their dispensing (reflected once here,
// inherited by both; not a type of its own in scene data).
class PaperHolder : public engine::Component {
    ENGINE_COMPONENT(PaperHolder)
public:
    static constexpr int kFreshRoll = 10;  // sheets on a new roll

    int sheetsRemaining = 0;
    bool empty = false;
    engine::SpriteRef emptyRoll, fullRoll;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // its own when unset
    engine::Ref<engine::Collider> myCollider;              // passed to the rolls over it
    static void Reflect(engine::TypeBuilder<PaperHolder>& t);

protected:
    // Takes one sheet off; false when the roll is empty now (or was).
    bool TakeSheet();
    // A fresh roll: ten sheets and the full roll shown.
    void Refill();
    void ShowRoll();
    // Clones the hanging sheet from `sheetTemplate` at the holder: a prop from now on.
    void HangSheet(const engine::Ref<engine::SceneObject>& sheetTemplate);
    // Tells a roll tagged `rollTag` touching the holder.
    void TellRoll(engine::Collider& other, const char* rollTag, bool over);
    engine::Ref<engine::CircleCollider> circle_;  // found when created
};

class ENV_ToiletRollHolder : public PaperHolder, public TapFixture {
    ENGINE_COMPONENT_DERIVED(ENV_ToiletRollHolder, PaperHolder)
public:
    enum class toiletRollHolder : int { upstairsLeft = 0, upstairsRight = 1, downstairsLeft = 2, downstairsRight = 3 };
    ENGINE_NESTED_ENUM_NAMES(toiletRollHolder, upstairsLeft, upstairsRight, downstairsLeft, downstairsRight)

    toiletRollHolder thisToiletRollHolder = toiletRollHolder::upstairsLeft;
    engine::Ref<engine::SceneObject> mySheetOfToiletPaper;  // the Prop_ToiletPaper template

    // Called by the hanging sheet when it is picked up.
    void DispenseSheetOfToiletPaper();
    // Called by a roll let go over this holder while it is empty.
    void ReplaceToiletRoll();
    // Writes the count into the holder's PERSISTENCE slot.
    void UpdateSheetsRemaining();

    // Holders are worked by dragging: a tap on one is swallowed.
    bool AnswersTap(TapKind kind) const override { return kind == TapKind::ToiletPaper; }
    void OnFixtureTap(TapKind) override {}

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override { TellRoll(other, "ToiletRoll", true); }
    void OnContactEnd(engine::Collider& other) override { TellRoll(other, "ToiletRoll", false); }
    static void Reflect(engine::TypeBuilder<ENV_ToiletRollHolder>& t);

private:
    int* KeptCount() const;  // this holder's PERSISTENCE count, or nullptr
};

class ENV_KitchenRollHolder : public PaperHolder {
    ENGINE_COMPONENT_DERIVED(ENV_KitchenRollHolder, PaperHolder)
public:
    static engine::Ref<ENV_KitchenRollHolder> instance;

    engine::Ref<engine::SceneObject> mySheetOfKitchenPaper;  // the Prop_KitchenPaper_Sheet template
    int holderIsOnLevel = 1;  // the scene (1 or 2) it is shown in

    void DispenseSheetOfToiletPaper();
    void ReplaceKitchenRoll();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContactBegin(engine::Collider& other) override { TellRoll(other, "KitchenRoll", true); }
    void OnContactEnd(engine::Collider& other) override { TellRoll(other, "KitchenRoll", false); }
    static void Reflect(engine::TypeBuilder<ENV_KitchenRollHolder>& t);

private:
    void OnSceneLoaded();
    void Show(bool shown);
};

}  // namespace game
