// The character drawer: six tabs, six slots, a home per slot and tab.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/game_types.h"
#include "game/world/drawer/character_drawer.h"
#include "game/world/drawer/ui_button_character_drawer.h"
#include "game/world/drawer/ui_character_drawer_slot.h"
#include "game/world/drawer/ui_character_drawer_tab.h"
#include "tests/game/common/keeper_stand_ins.h"
#include "tests/support/game_statics.h"

using engine::SceneObject;
using fixture::Doll_Controller;
using game::Character_Drawer;
using game::UI_CharacterDrawer_Slot;
using game::UI_CharacterDrawer_Tab;

namespace {

// Builds a closed drawer by hand, without a scene file. The six tabs share the same six slots, and
// a slot keeps a doll, an occupied flag and a locked flag for each tab number, so changing tab
// means asking the slots to swap dolls.
class Drawer : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a single test, so they are reset before anything is built.
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::RegisterRenderTypes(world.types());
        engine::RegisterPhysicsTypes(world.types());
        fixture::RegisterFixtureTypes(world.types());
        game::RegisterGameDrawerTypes(world.types());

        SceneObject* root = world.CreateObject("CharacterDrawer");
        drawer = root->AddComponent<Character_Drawer>();
        background = world.CreateObject("Background", root)->AddComponent<engine::SpriteRenderer>();
        for (int s = 0; s < 6; ++s)
            slots.push_back(world.CreateObject("Slot" + std::to_string(s + 1), root)->AddComponent<UI_CharacterDrawer_Slot>());
        // Pointers to the drawer's separately named fields, so that the loop below can fill them
        // by index.
        engine::Ref<engine::SpriteRenderer>* tabSprites[] = {&drawer->Tab01, &drawer->Tab02, &drawer->Tab03,
                                                             &drawer->Tab04, &drawer->Tab05, &drawer->Tab06};
        engine::Ref<engine::BoxCollider>* tabColliders[] = {&drawer->TabCollider01, &drawer->TabCollider02,
                                                            &drawer->TabCollider03, &drawer->TabCollider04,
                                                            &drawer->TabCollider05, &drawer->TabCollider06};
        for (int t = 0; t < 6; ++t) {
            SceneObject* o = world.CreateObject("Tab (" + std::to_string(t + 1) + ")", root);
            auto* sprite = o->AddComponent<engine::SpriteRenderer>();
            auto* collider = o->AddComponent<engine::BoxCollider>();
            auto* tab = o->AddComponent<UI_CharacterDrawer_Tab>();
            // Tab numbers count from 1 while the vectors count from 0, so tabs[2] is tab 3.
            tab->tabNumber = t + 1;
            tab->backgroundSprite.name = "drawer_bg_" + std::to_string(t + 1);
            tab->background = background;
            engine::Ref<UI_CharacterDrawer_Slot>* tabSlots[] = {&tab->Slot01, &tab->Slot02, &tab->Slot03,
                                                               &tab->Slot04, &tab->Slot05, &tab->Slot06};
            for (int s = 0; s < 6; ++s) *tabSlots[s] = slots[s];
            *tabSprites[t] = sprite;
            *tabColliders[t] = collider;
            // Sprites and colliders start switched off, as in a closed drawer; the opening test
            // relies on this to see them come on.
            sprite->SetEnabled(false);
            collider->SetEnabled(false);
            tabs.push_back(tab);
        }
    }
    // A doll whose home is `slot` on `tab` (1 to 7).
    Doll_Controller* Home(int slot, int tab, bool inDrawer, bool locked = false) {
        // Both numbers must be in range, slot 1 to 6 and tab 1 to 7, because the lookups below are
        // dereferenced unchecked and give null for an unknown tab. Tab 7 is a home in the slot
        // with no tab of its own on screen.
        SceneObject* o = world.CreateObject("Doll_" + std::to_string(slot) + "_" + std::to_string(tab));
        auto* doll = o->AddComponent<Doll_Controller>();
        UI_CharacterDrawer_Slot* s = slots[slot - 1];
        *s->DollOnTab(tab, nullptr) = o;
        *s->IsOccupiedOnTab(tab, nullptr) = inDrawer;
        *s->IsLockedOnTab(tab, nullptr) = locked;
        return doll;
    }
    // The shown tab has order 0 and the others -6, which places them behind it.
    int Order(int tab) const { return tabs[tab - 1]->object().GetComponent<engine::SpriteRenderer>()->sortingOrder; }

    engine::World world;
    Character_Drawer* drawer = nullptr;
    engine::SpriteRenderer* background = nullptr;
    std::vector<UI_CharacterDrawer_Slot*> slots;
    std::vector<UI_CharacterDrawer_Tab*> tabs;
};

using Calls = std::vector<std::string>;

TEST_F(Drawer, ChangingTabHidesUnlockedDollsAndShowsTheTabsDoll) {
    Doll_Controller* two = Home(1, 2, true);
    Doll_Controller* three = Home(1, 3, false);
    Doll_Controller* four = Home(1, 4, true);
    Doll_Controller* lockedFive = Home(1, 5, true, true);
    Doll_Controller* seven = Home(1, 7, true);
    // Set beforehand, so the last check can tell that changing tab leaves this flag alone; a flag
    // that started false would prove nothing.
    seven->myCDSlotActive = true;

    // Two passes show in the calls: first the dolls that are in the drawer and not locked are
    // hidden (2, 4 and 7), then the doll of tab 4 is shown. Tab 4's own doll therefore gets both
    // calls, in that order.
    slots[0]->ChangeTab(4);
    EXPECT_EQ(two->calls, (Calls{"hidden"}));
    EXPECT_EQ(three->calls, Calls{});  // out in the world: the slot shows nothing of it
    EXPECT_EQ(four->calls, (Calls{"hidden", "shown"}));
    EXPECT_EQ(lockedFive->calls, Calls{});
    EXPECT_EQ(seven->calls, (Calls{"hidden"}));
    EXPECT_TRUE(four->myCDSlotActive);
    EXPECT_FALSE(two->myCDSlotActive);
    EXPECT_FALSE(lockedFive->myCDSlotActive);
    EXPECT_TRUE(seven->myCDSlotActive);  // the tab-7 doll is not marked
}

TEST_F(Drawer, TabNumbersOutsideTheirRangesAreLoggedAndSkipped) {
    Doll_Controller* one = Home(2, 1, true);
    // 7 is a valid home but not a tab that can be changed to, so it is refused here along with 0
    // and -3.
    for (int bad : {0, 7, -3}) {
        engine::Log::Clear();
        // Emptied for each number, since the check below expects exactly one call.
        one->calls.clear();
        slots[1]->ChangeTab(bad);
        EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateActiveSlots()")) << bad;
        EXPECT_TRUE(engine::Log::Contains("Error in UI_CharacterDrawer_Slot")) << bad;
        EXPECT_EQ(one->calls, (Calls{"hidden"})) << bad;  // hidden, never shown
    }

    // Each of the 7 x 6 homes has its own flag; a number outside 1 to 7 touches none.
    for (int s = 0; s < 6; ++s)
        for (int t = 1; t <= 7; ++t) {
            UI_CharacterDrawer_Slot* slot = slots[s];
            // Clears the seven flags first, so a true left by the previous pass cannot hide a
            // write to the wrong one.
            for (int k = 1; k <= 7; ++k) *slot->IsOccupiedOnTab(k, nullptr) = false;
            slot->UpdateDollOccupancy(true, t);
            for (int k = 1; k <= 7; ++k) EXPECT_EQ(*slot->IsOccupiedOnTab(k, nullptr), k == t) << s << " " << t << " " << k;
        }
    engine::Log::Clear();
    // 8 and 0 lie just outside the range at either end.
    slots[0]->UpdateDollOccupancy(true, 8);
    slots[0]->UpdateDollOccupancy(true, 0);
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateDollOccupancy()"));
    // The loop above ended with tab 7, which left this flag false, so true would mean an
    // out-of-range number had been written to tab 1.
    EXPECT_FALSE(slots[0]->isOccupiedOnTab01);
    EXPECT_EQ(slots[0]->IsLockedOnTab(8, "test"), nullptr);
}

TEST_F(Drawer, ShowingATabHidesTheOthersAndAsksEverySlot) {
    std::vector<Doll_Controller*> ofThree;
    for (int s = 1; s <= 6; ++s) ofThree.push_back(Home(s, 3, true));
    // Showing tab 1 first gives the second call a tab to put back, so the test covers the switch
    // and not just a first showing.
    tabs[0]->ShowPanel();
    tabs[2]->ShowPanel();
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(Order(t), t == 3 ? 0 : -6) << t;
        EXPECT_EQ(tabs[t - 1]->isActiveTab, t == 3) << t;
    }
    EXPECT_EQ(background->sprite.name, "drawer_bg_3");
    for (Doll_Controller* d : ofThree) {
        EXPECT_TRUE(d->myCDSlotActive);
        // Only the last call matters: a doll in the drawer is hidden at each change of tab before
        // its own tab shows it.
        EXPECT_EQ(d->calls.back(), "shown");
    }
}

TEST_F(Drawer, OpeningAlwaysShowsTabOneAndClosingHidesTheTabs) {
    // Tab 4 is left showing, so the checks below prove that opening returns to tab 1 rather than
    // to the last tab used.
    tabs[3]->ShowPanel();
    drawer->ActivateCharacterDrawer();
    EXPECT_TRUE(drawer->isOpen);
    EXPECT_TRUE(tabs[0]->isActiveTab);
    EXPECT_FALSE(tabs[3]->isActiveTab);
    EXPECT_EQ(Order(1), 0);
    EXPECT_EQ(Order(4), -6);
    // Tab 6 is the last one wired, so finding its sprite and collider on suggests the opening did
    // not stop early.
    EXPECT_TRUE(drawer->Tab06->enabled());
    EXPECT_TRUE(drawer->TabCollider06->enabled());

    // The same call toggles: the first one opened the drawer, this one closes it.
    drawer->ActivateCharacterDrawer();
    EXPECT_FALSE(drawer->isOpen);
    EXPECT_FALSE(drawer->Tab01->enabled());
    EXPECT_FALSE(drawer->TabCollider01->enabled());

    tabs[1]->isActiveTab = true;
    tabs[1]->OpenCD();  // any tab but the first just steps back
    EXPECT_FALSE(tabs[1]->isActiveTab);
}

TEST_F(Drawer, TheTabMarkedInTheSceneShowsItselfBeforeTheFirstFrame) {
    Doll_Controller* ofFive = Home(4, 5, true);
    // Marked before the first step, as a scene file would do it; no ShowPanel or ChangeTab is
    // called by the test.
    tabs[4]->isActiveTab = true;
    world.Step(0.02f);
    EXPECT_EQ(Order(5), 0);
    // The hide and show pair shows that the marked tab went through its slots and did not merely
    // set its own order.
    EXPECT_EQ(ofFive->calls, (Calls{"hidden", "shown"}));
}

// Covers both kinds of button. A plain scene object moves its local position, y 2 + 1.5 = 3.5,
// while one with a UIElement moves the element's position instead, y 20 + 30 = 50. The other
// coordinates must not change.
TEST(DrawerButton, MovesUpByItsDistance) {
    engine::World world;
    engine::RegisterUiTypes(world.types());
    SceneObject* plain = world.CreateObject("Button");
    plain->SetLocalPosition({1, 2, 3});
    auto* move = plain->AddComponent<game::UI_Button_CharacterDrawer>();
    move->moveUpBy = 1.5f;
    move->MoveButtonUp();
    EXPECT_EQ(plain->localPosition(), (engine::Vec3{1, 3.5f, 3}));

    SceneObject* control = world.CreateObject("UIButton");
    // Added before the button component, so the element is already there when the button looks for
    // it.
    auto* element = control->AddComponent<engine::UIElement>();
    element->position = {10, 20};
    auto* lift = control->AddComponent<game::UI_Button_CharacterDrawer>();
    lift->moveUpBy = 30;
    lift->MoveButtonUp();
    EXPECT_EQ(element->position, (engine::Vec2{10, 50}));
}

}  // namespace
