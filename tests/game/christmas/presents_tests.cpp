// The gift boxes' present draw and slot hand-out, on bare components (no scene needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/locations/christmas/xmas_presents.h"

namespace game {
namespace {

class PresentsTest : public testing::Test {
protected:
    void SetUp() override {
        XMAS_Controller::LastFiveGifts.Clear();
        engine::Random::Seed(11);
    }
    XMAS_Controller& ControllerWithPresents(int count) {
        auto* o = world.CreateObject("Tree");
        auto& c = *o->AddComponent<XMAS_Controller>();
        for (int i = 0; i < count; ++i) c.PresentList.emplace_back(world.CreateObject("Present" + std::to_string(i)));
        return c;
    }
    engine::World world;
};

// Every list ends its draw, draws from the whole list (its last present too), and repeats
// none of the last five draws while the list leaves another choice.
TEST_F(PresentsTest, DrawAvoidsTheLastFiveAndAlwaysEnds) {
    for (const int count : {1, 2, 3, 4, 6, 7, 12}) {
        SCOPED_TRACE(testing::Message() << count << " presents");
        SetUp();
        XMAS_Controller& c = ControllerWithPresents(count);
        const int drawable = count;
        std::vector<int> drawn;
        for (int n = 0; n < 40; ++n) {
            const int pick = c.SelectNextGift();
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, drawable);
            EXPECT_EQ(c.nextPresent, pick);
            // The window that can be avoided: the last five, or fewer on a short list.
            const int window = std::min(5, drawable - 1);
            for (int back = 1; back <= window && back <= static_cast<int>(drawn.size()); ++back)
                EXPECT_NE(pick, drawn[drawn.size() - back]) << "draw " << n << " repeats draw " << n - back;
            drawn.push_back(pick);
        }
        EXPECT_EQ(XMAS_Controller::LastFiveGifts.Drawn(0), drawn.back());
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), count - 1), drawn.end()) << "the last present is drawn too";
    }
}

TEST_F(PresentsTest, ListWithNothingToDrawGivesNone) {
    EXPECT_EQ(ControllerWithPresents(0).SelectNextGift(), -1);
}

// Slots are handed out in order, at most the first 29; once all are out nothing more is.
TEST_F(PresentsTest, SlotsHandedOutInOrderUpToTheTwentyNinth) {
    XMAS_Controller& c = ControllerWithPresents(3);
    std::vector<XMAS_Present*> slots;
    for (int i = 0; i < 31; ++i) {
        auto* o = world.CreateObject("Slot" + std::to_string(i));
        slots.push_back(o->AddComponent<XMAS_Present>());
        c.BoxList.emplace_back(o);
    }
    for (int i = 0; i < 29; ++i) {
        XMAS_Present* next = c.ReturnNextAvailableGiftBox();
        ASSERT_EQ(next, slots[static_cast<size_t>(i)]);
        next->isAvailable = false;
    }
    EXPECT_TRUE(c.allBoxesUsed);
    EXPECT_EQ(c.ReturnNextAvailableGiftBox(), nullptr);
    // A present taken frees its slot: that one is handed out again, and only that one.
    slots[4]->isAvailable = true;
    c.CheckBoxAvailable(false);
    EXPECT_FALSE(c.allBoxesUsed);
    EXPECT_EQ(c.ReturnNextAvailableGiftBox(), slots[4]);
    EXPECT_TRUE(c.allBoxesUsed);
}

}  // namespace
}  // namespace game
