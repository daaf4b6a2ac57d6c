// Touch scripts: record a session, replay it into a fresh TouchInput and get
// the same per-frame lists; reject lines that are not touch commands.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/touch_input.h"
#include "engine/input/touch_player.h"
#include "engine/input/touch_recorder.h"
#include "engine/input/touch_script.h"

namespace {

using namespace engine;
using namespace engine::input;

using FrameLists = std::vector<std::vector<Touch>>;

// Takes its own copy, so a frame's list can still be compared after the TouchInput has moved on.
std::vector<Touch> Copy(const TouchInput& in) { return {in.Touches().begin(), in.Touches().end()}; }

TEST(TouchScript, RecordedSessionReplaysToTheSameTouchLists) {
    TouchInput live;
    TouchRecorder recorder;
    // Attached before the first event; a down missing from the text would make the replay differ
    // from its first frame.
    live.SetRecorder(&recorder);
    FrameLists recorded;
    // Each call closes one frame and stores its list, so an index into recorded is the number of
    // earlier calls.
    auto frame = [&] {
        live.BeginFrame();
        recorded.push_back(Copy(live));
    };
    live.FingerDown(0, {100.25f, 200.5f});
    frame();
    // Values such as 101.1 have no exact float form, so the text must carry enough digits to read
    // back as an equal position.
    live.FingerMove(0, {101.1f, 203.3f});
    live.FingerDown(1, {400, 300});
    frame();
    frame();
    frame();   // three idle frames in a row: one "frames" line
    live.FingerUp(0, {120.7f, 210});   // lifted away from its last move
    live.FingerDown(2, {5, 5});
    live.FingerUp(2, {5, 5});         // a tap inside one frame
    frame();
    live.FingerCancel(1);
    frame();
    frame();
    // Three frames follow because the click needs two, Began at (1,2) and Ended at (3,4), before
    // the list is empty.
    live.MouseDown({1, 2});
    live.MouseUp({3, 4});
    frame();
    frame();
    frame();

    const std::string text = recorder.Text();
    EXPECT_NE(text.find("frames 2\n"), std::string::npos) << text;
    // An up line has no position, so the recorder puts a move line before it. Without that, the
    // replay would end the touch at its last move, (101.1, 203.3).
    EXPECT_NE(text.find("move 0 screen 120.7 210\nup 0\n"), std::string::npos) << text;

    std::vector<TouchCommand> commands;
    DataError error;
    ASSERT_TRUE(ParseTouchScript("# recorded session\n" + text, "session.txt", commands, error)) << error.ToString();
    TouchInput replay;
    TouchPlayer player(std::move(commands));
    // AdvanceFrame both feeds the commands and builds the list, so no BeginFrame is called here.
    // When it returns false there is no frame to store.
    FrameLists replayed;
    while (player.AdvanceFrame(replay)) replayed.push_back(Copy(replay));
    EXPECT_TRUE(player.Finished());
    // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
    // recorded.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i;

    // Spot-check the phases, not only the agreement.
    ASSERT_EQ(recorded[4].size(), 3u);
    // Frame 4 lists fingers 0, 1 and 2 in down order. In frame 5 finger 0 is gone, so finger 1
    // moves to index 0 and the tap of finger 2 to index 1.
    EXPECT_EQ(recorded[4][0].phase, TouchPhase::Ended);
    EXPECT_EQ(recorded[4][2].phase, TouchPhase::Began);
    EXPECT_EQ(recorded[5][1].phase, TouchPhase::Ended);       // the tap, one frame later
    EXPECT_EQ(recorded[5][0].phase, TouchPhase::Cancelled);   // finger 1
}

TEST(TouchScript, AcceptsCommentsBlankLinesAndCrlf) {
    std::vector<TouchCommand> commands;
    DataError error;
    ASSERT_TRUE(ParseTouchScript("# start\r\n\r\n  down 3 screen 1.5 -2  # note\r\nframes 4\r\nup 3", "s.txt", commands,
                                 error))
        << error.ToString();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, TouchCommand::Kind::Down);
    EXPECT_EQ(commands[0].fingerId, 3);
    EXPECT_EQ(commands[0].screenPosition, (Vec2{1.5f, -2}));
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].frames, 4);
    EXPECT_EQ(commands[2].kind, TouchCommand::Kind::Up);
}

struct BadLine {
    const char* line;
    const char* messagePart;
};

class RejectedLines : public testing::TestWithParam<BadLine> {};

TEST_P(RejectedLines, ErrorNamesLineNumberAndText) {
    const BadLine& c = GetParam();
    // Starts with one entry, so a size of 1 afterwards shows that the failed parse neither cleared
    // the vector nor added the valid down line.
    std::vector<TouchCommand> commands{TouchCommand{}};
    DataError error;
    EXPECT_FALSE(ParseTouchScript(std::string("down 0 screen 1 1\n# fine\n") + c.line + "\nup 0\n", "bad.txt", commands,
                                  error));
    EXPECT_EQ(error.file, "bad.txt");
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find(std::string("\"") + c.line + "\""), std::string::npos) << error.message;
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.message;
    EXPECT_EQ(commands.size(), 1u);   // untouched
}

// Each row breaks one rule: 10 is the first id past the range, nan reads as a number but is not
// finite, and "cancel 1 2" has one argument too many.
INSTANTIATE_TEST_SUITE_P(Table, RejectedLines,
                         testing::Values(BadLine{"tap 0 screen 1 1", "unknown command"},
                                         BadLine{"down 10 screen 1 1", "finger id"},
                                         BadLine{"down 1 world 1 1", "down F screen X Y"},
                                         BadLine{"move 1 screen 1", "move F screen X Y"},
                                         BadLine{"move 1 screen 1 nan", "finite"},
                                         BadLine{"up", "up F"},
                                         BadLine{"cancel 1 2", "cancel F"},
                                         BadLine{"frames 0", "N >= 1"},
                                         BadLine{"frames -3", "N >= 1"}));

}  // namespace
