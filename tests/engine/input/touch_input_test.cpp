// Frame touch lists built from raw events: phases, taps within one frame,
// ordering, finger limits, the UI hook, and no allocation per frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch_input.h"
#include "tests/support/alloc_counter.h"

namespace {

using namespace engine;
using namespace engine::input;

// "0:Began@10,20+0,0" per touch, in list order.
std::string Describe(const TouchInput& in) {
    // Indexed by the numeric value of the phase, so the order here must match the declaration
    // order of TouchPhase.
    static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
    std::string out;
    for (const Touch& t : in.Touches()) {
        if (!out.empty()) out += " ";
        // The casts drop fractions, so a row can only tell whole-number coordinates apart: 5.7
        // would print as 5.
        out += std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.screenPosition.x)) + "," +
               std::to_string(static_cast<int>(t.screenPosition.y)) + "+" +
               std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
               std::to_string(static_cast<int>(t.deltaPosition.y));
    }
    return out;
}

// One row of a table. A null events pointer means a frame without input; being a plain function
// pointer, it takes only lambdas that capture nothing.
struct Frame {
    void (*events)(TouchInput&);
    const char* expected;
};

// One TouchInput lives through all rows, so each row starts from the state the rows above left
// behind. Events go in before BeginFrame because that call builds the list being compared.
void RunFrames(const std::vector<Frame>& frames) {
    TouchInput in;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].events != nullptr) frames[i].events(in);
        in.BeginFrame();
        EXPECT_EQ(Describe(in), frames[i].expected) << "frame " << i;
    }
}

// Moves within a frame merge into one delta against the previous frame: (10,20) to (12,20) to
// (15,25) gives 5,5. A move to the same spot stays Stationary, and a lift at a new spot carries
// its own delta, here 3,0.
TEST(TouchPhases, HoldMoveAndLift) {
    RunFrames({
        {[](TouchInput& in) { in.FingerDown(0, {10, 20}); }, "0:Began@10,20+0,0"},
        {nullptr, "0:Stationary@10,20+0,0"},
        {[](TouchInput& in) { in.FingerMove(0, {12, 20}); in.FingerMove(0, {15, 25}); }, "0:Moved@15,25+5,5"},
        {[](TouchInput& in) { in.FingerMove(0, {15, 25}); }, "0:Stationary@15,25+0,0"},
        {[](TouchInput& in) { in.FingerUp(0, {18, 25}); }, "0:Ended@18,25+3,0"},
        {nullptr, ""},
    });
}

// A touch has one phase per frame, so a lift in the frame of its down waits for the next one, and
// a second tap waits for the first to finish. The move to (4,0) never shows by itself: Ended
// reports 6,0 straight from the down position.
TEST(TouchPhases, TapWithinOneFrameIsNeverLost) {
    RunFrames({
        {[](TouchInput& in) { in.FingerDown(3, {5, 5}); in.FingerUp(3, {5, 5}); }, "3:Began@5,5+0,0"},
        {nullptr, "3:Ended@5,5+0,0"},
        {nullptr, ""},
        // Moved before lifting, and two taps in one frame: each shows Began then Ended.
        {[](TouchInput& in) {
             in.FingerDown(1, {0, 0});
             in.FingerMove(1, {4, 0});
             in.FingerUp(1, {6, 0});
             in.FingerDown(1, {50, 50});
             in.FingerUp(1, {50, 50});
         },
         "1:Began@0,0+0,0"},
        {nullptr, "1:Ended@6,0+6,0"},
        {nullptr, "1:Began@50,50+0,0"},
        {nullptr, "1:Ended@50,50+0,0"},
        {nullptr, ""},
    });
}

TEST(TouchPhases, CancelAndStrayEvents) {
    RunFrames({
        {[](TouchInput& in) {
             // The stray move to (1,1) must leave no position behind, or the later Began of finger
             // 2 would show a delta of 6,6.
             in.FingerMove(2, {1, 1});   // hover / stray events of a finger that is not down
             in.FingerUp(4, {1, 1});
             in.FingerCancel(5);
             in.FingerDown(2, {7, 7});
         },
         "2:Began@7,7+0,0"},
        {[](TouchInput& in) { in.FingerMove(2, {9, 7}); in.FingerCancel(2); }, "2:Cancelled@9,7+2,0"},
        {nullptr, ""},
    });
}

TEST(TouchPhases, ListKeepsDownOrderAndIgnoresFingerTen) {
    RunFrames({
        {[](TouchInput& in) {
             // Finger 7 comes before finger 0 because order follows the downs, not the ids. Once
             // lifted and put down again it joins at the end, behind finger 4.
             in.FingerDown(7, {1, 0});
             in.FingerDown(10, {1, 0});   // outside 0..9
             in.FingerDown(-1, {1, 0});
             in.MouseDown({2, 0});        // finger 0
         },
         "7:Began@1,0+0,0 0:Began@2,0+0,0"},
        {[](TouchInput& in) { in.FingerDown(4, {3, 0}); in.FingerUp(7, {1, 0}); }, "7:Ended@1,0+0,0 0:Stationary@2,0+0,0 4:Began@3,0+0,0"},
        {[](TouchInput& in) { in.FingerDown(7, {8, 0}); }, "0:Stationary@2,0+0,0 4:Stationary@3,0+0,0 7:Began@8,0+0,0"},
    });
}

TEST(TouchInputHooks, OverUiAsksTheHookWithTheFingerPosition) {
    TouchInput in;
    in.FingerDown(1, {100, 40});
    in.BeginFrame();
    EXPECT_FALSE(in.IsFingerOverUi(1));   // no hook yet
    // The hook works on the list already built, without another BeginFrame.
    in.SetOverUiHook([](Vec2 p) { return p.y < 50; });
    EXPECT_TRUE(in.IsFingerOverUi(1));
    EXPECT_FALSE(in.IsFingerOverUi(2));   // not touching
    in.FingerMove(1, {100, 60});
    in.BeginFrame();
    EXPECT_FALSE(in.IsFingerOverUi(1));
}

TEST(TouchInputCost, SteadyFramesDoNotAllocate) {
    TouchInput in;
    for (int f = 0; f < 10; ++f) in.FingerDown(f, {float(f), 0});
    in.BeginFrame();
    // Counted after the first BeginFrame, so growth while the ten fingers go down is left out.
    const long long before = test_support::AllocationCount();
    for (int frame = 0; frame < 100; ++frame) {
        for (int f = 0; f < 10; ++f) in.FingerMove(f, {float(f), float(frame)});
        // Lifting and pressing finger 3 in one frame also exercises events held over to the next.
        // The last such frame is 98, which leaves frame 99 to bring the finger back before the
        // final count of ten.
        if (frame % 7 == 0) {
            in.FingerUp(3, {0, 0});
            in.FingerDown(3, {1, 1});
        }
        in.BeginFrame();
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0);
    EXPECT_EQ(in.Touches().size(), 10u);
}

TEST(TouchInputCost, FloodOfEventsInOneFrameStillLifts) {
    TouchInput in;
    for (int i = 0; i < 100; ++i) {
        in.FingerDown(0, {float(i), 0});
        in.FingerUp(0, {float(i), 0});
    }
    // The list is also empty before the first BeginFrame, hence the frame > 0 test. A hundred taps
    // shown in full, two frames each, would fill all 200 frames and leave the last Ended listed,
    // so passing needs the list to empty sooner.
    for (int frame = 0; frame < 200 && !(frame > 0 && in.Touches().empty()); ++frame) in.BeginFrame();
    EXPECT_TRUE(in.Touches().empty());   // the finger did not stick down
}

}  // namespace
