/*
 * Checks the script parser by itself, with no runtime: text goes in, and either a list of commands
 * or one error with file, line and column comes out. The accepted forms are checked mostly one
 * line at a time through a helper that returns the single parsed command. A table of rejected
 * lines then pins the position and wording of the errors. Numeric limits are tested as well,
 * because the parser is where overlong waits and frame counts are turned away.
 */
#include <gtest/gtest.h>

#include "apps/script.h"

namespace playset {
namespace {

using Kind = ScriptCommand::Kind;

// Parses text that must yield exactly one command. On failure it records the error and returns a
// default command, so the caller's checks still run and no index goes out of range.
ScriptCommand ParseOne(const std::string& line) {
    Script s;
    auto error = ParseScript(line, "t.script", s);
    EXPECT_FALSE(error) << line << " -> " << (error ? error->ToString() : "");
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? ScriptCommand{} : s.commands[0];
}

TEST(ScriptParse, CommandsAndTheirArguments) {
    ScriptCommand c = ParseOne("set town");
    EXPECT_EQ(c.kind, Kind::Set);
    EXPECT_EQ(c.text, "town");

    c = ParseOne("scene 3");
    EXPECT_EQ(c.kind, Kind::Scene);
    EXPECT_EQ(c.count, 3);

    c = ParseOne("wait 0.5");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 0.5);

    // A size uses both counters, width in the first and height in the second.
    c = ParseOne("size 640x480");
    EXPECT_EQ(c.count, 640);
    EXPECT_EQ(c.count2, 480);

    c = ParseOne("down 2 1.5 -2");
    EXPECT_EQ(c.kind, Kind::Down);
    EXPECT_EQ(c.finger, 2);
    EXPECT_EQ(c.from.kind, ScriptPosition::Kind::World);
    EXPECT_EQ(c.from.xy, engine::Vec2(1.5f, -2));

    c = ParseOne("move 0 screen 100 200");
    EXPECT_EQ(c.from.kind, ScriptPosition::Kind::Screen);
    EXPECT_EQ(c.from.xy, engine::Vec2(100, 200));

    // Quotes let a path contain a space. The path and the offset after the plus sign are kept
    // apart, so the object's position is not needed until the script runs.
    c = ParseOne("tap @\"/Room/Hidden Box\" + 0.5 -1");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_EQ(c.from.kind, ScriptPosition::Kind::Object);
    EXPECT_EQ(c.from.path, "/Room/Hidden Box");
    EXPECT_EQ(c.from.xy, engine::Vec2(0.5f, -1));

    // Two positions of different kinds follow each other, so the parser has to know where the
    // first ends: an object without a plus sign takes no offset and leaves xy at zero. The last
    // number is the duration.
    c = ParseOne("drag 1 @/Room/Bed01 screen 5 6 0.25");
    EXPECT_EQ(c.kind, Kind::Drag);
    EXPECT_EQ(c.from.path, "/Room/Bed01");
    EXPECT_EQ(c.from.xy, engine::Vec2());
    EXPECT_EQ(c.to.kind, ScriptPosition::Kind::Screen);
    EXPECT_DOUBLE_EQ(c.seconds, 0.25);

    c = ParseOne("press /UI/Next 3");
    EXPECT_EQ(c.kind, Kind::Press);
    EXPECT_EQ(c.text, "/UI/Next");
    ASSERT_TRUE(c.arg);
    EXPECT_EQ(*c.arg, "3");
    // A press without an argument leaves it unset instead of empty, which lets the runner tell it
    // from one that was given.
    EXPECT_FALSE(ParseOne("press /UI/Next").arg);

    // The text runs to the end of the line without quotes, including the colon and the > sign. The
    // comment and the blanks before it are cut off.
    c = ParseOne("expect-log ERROR INSIDE : Bed > Wake()   # trailing comment");
    EXPECT_EQ(c.kind, Kind::ExpectLog);
    EXPECT_EQ(c.text, "ERROR INSIDE : Bed > Wake()");
}

TEST(ScriptParse, ExpectedValues) {
    struct Case {
        const char* line;
        CompareOp op;
        const char* value;  // as compact JSON
    };
    // Values are normalised to compact JSON whatever way they were written. Bare numbers in a row
    // become an array, so "1 2 0" gives [1,2,0]; bare words become one string, spaces included; a
    // quoted "3" stays a string and is not turned into a number.
    const Case cases[] = {
        {"expect /A.layer == 8", CompareOp::Equal, "8"},
        {"expect /A.position ~= 1 2 0", CompareOp::Near, "[1,2,0]"},
        {"expect /A.position ~= [1, 2.5, 0]", CompareOp::Near, "[1,2.5,0]"},
        {"expect /A.activeSelf != false", CompareOp::NotEqual, "false"},
        {"expect /A.Door.target == null", CompareOp::Equal, "null"},
        {"expect /A.tag == \"Bed 01\"", CompareOp::Equal, "\"Bed 01\""},
        {"expect /A.tag == Bed", CompareOp::Equal, "\"Bed\""},
        {"expect /A.Door.mode == \"3\"", CompareOp::Equal, "\"3\""},
        {"expect /A.rotation >= -90", CompareOp::GreaterEqual, "-90"},
        {"expect /A.name == Shelf Top", CompareOp::Equal, "\"Shelf Top\""},
    };
    for (const Case& k : cases) {
        const ScriptCommand c = ParseOne(k.line);
        EXPECT_EQ(c.kind, Kind::Expect) << k.line;
        EXPECT_EQ(c.op, k.op) << k.line;
        EXPECT_EQ(c.valueText, k.value) << k.line;
    }
}

TEST(ScriptParse, CommentsBlankLinesAndLineNumbers) {
    Script s;
    ASSERT_FALSE(ParseScript("# header\n\n  frames 2 # two\r\n\tup 0\n", "t.script", s));
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].count, 2);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[1].kind, Kind::Up);
}

// "#Name" right after press, expect and wait-until names an object; everywhere else '#'
// still starts a comment, so "wait 1 #later" and "# note" keep working.
TEST(ScriptParse, StableNamesAndTheNewChecks) {
    // The first # belongs to the name and the second starts a comment, so the argument is just 2.
    ScriptCommand c = ParseOne("press #MapButton 2 # the map");
    EXPECT_EQ(c.kind, Kind::Press);
    EXPECT_EQ(c.text, "#MapButton");
    EXPECT_EQ(c.arg, "2");

    // The slash descends to a child of the named object, and everything after the first dot is the
    // field path.
    c = ParseOne("expect #CatMum/Head.position.x > 1");
    EXPECT_EQ(c.text, "#CatMum/Head.position.x");
    EXPECT_EQ(c.op, CompareOp::Greater);

    c = ParseOne("tap @#Apple + 0 1");
    EXPECT_EQ(c.from.path, "#Apple");

    c = ParseOne("expect $soundsStarted[0].sound == pop");
    EXPECT_EQ(c.text, "$soundsStarted[0].sound");

    // The word "within" ends the expected value, so 2.5 goes into seconds and not into the vector.
    c = ParseOne("wait-until #Car.position ~= 1 2 0 within 2.5");
    EXPECT_EQ(c.kind, Kind::WaitUntil);
    EXPECT_EQ(c.text, "#Car.position");
    EXPECT_EQ(c.valueText, "[1,2,0]");
    EXPECT_DOUBLE_EQ(c.seconds, 2.5);

    // With a parameter the event name stays in text, while the parameter name has a field of its
    // own.
    c = ParseOne("expect-event SceneChange SceneIndex >= 3");
    EXPECT_EQ(c.text, "SceneChange");
    EXPECT_EQ(c.param, "SceneIndex");
    EXPECT_EQ(c.op, CompareOp::GreaterEqual);

    c = ParseOne("expect-no-log Problem inside Doll_Controller");
    EXPECT_EQ(c.kind, Kind::ExpectNoLog);
    EXPECT_EQ(c.text, "Problem inside Doll_Controller");

    c = ParseOne("camera @#CatMum + 0 -1");
    EXPECT_EQ(c.kind, Kind::Camera);
    EXPECT_EQ(c.from.kind, ScriptPosition::Kind::Object);

    Script s;
    // A # after an argument or at the start of a line is a comment even when a word follows
    // directly. The middle line therefore gives no command, and the last keeps a count of 2.
    ASSERT_FALSE(ParseScript("wait 1 #later\n#CatMum is a note\nframes 2 #3\n", "t.script", s));
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].count, 2);
}

// One bad script, with the place and part of the message its error must give. Lines and columns
// count from 1.
TEST(ScriptParse, ErrorsNameLineColumnAndWhatWasExpected) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* fragment;
    };
    // A wrong word is reported where it starts, so the x in "  scene x" is column 9. A missing
    // argument is usually reported just past the end, as with column 6 for "scene". Two differ: a
    // wait-until without a limit points at its value, and a camera with a screen position points
    // at the command.
    const Case cases[] = {
        {"frames 1\njump 3", 2, 1, "unknown command \"jump\""},
        {"  scene x", 1, 9, "expected a scene index"},
        {"scene -1", 1, 7, "expected a scene index"},
        {"scene", 1, 6, "missing a scene index"},
        {"wait -1", 1, 6, "expected a game time in seconds"},
        {"wait nan", 1, 6, "expected a game time"},
        {"frames 1.5", 1, 8, "expected a number of frames"},
        {"down 10 1 2", 1, 6, "expected a finger number (0 to 9)"},
        {"down 0 1", 1, 9, "missing a world y"},
        {"down 0 screen 1", 1, 16, "missing a screen y"},
        {"move 0 @Room", 1, 8, "expected @ and an object path"},
        {"tap @/A + 1", 1, 12, "missing a y offset"},
        {"up 0 1", 1, 6, "too many arguments"},
        {"drag 0 1 2 3 4", 1, 15, "missing a duration"},
        {"set ../../etc", 1, 5, "expected a scene-set name"},
        {"size 10x10", 1, 6, "expected a screen size"},
        {"press UI/Next", 1, 7, "expected an object path"},
        {"screenshot", 1, 11, "missing a file name"},
        {"expect A.b == 1", 1, 8, "expected /Path.field"},
        {"expect /A/B == 1", 1, 8, "expected /Path.field"},
        {"expect /A.b =~ 1", 1, 13, "expected an operator"},
        {"expect /A.b ==", 1, 15, "missing the expected value"},
        {"expect /A.tag ~= Bed", 1, 18, "'~=' compares numbers and vectors"},
        {"expect /A.tag < Bed", 1, 17, "'<' compares numbers"},
        {"expect /A.p == [1, 2", 1, 16, "expected a JSON value"},
        {"expect-log \"open", 1, 12, "unterminated quote"},
        {"expect-event", 1, 13, "missing an event name"},
        {"expect-event SceneChange SceneIndex", 1, 36, "missing an operator"},
        {"expect-event SceneChange SceneIndex ==", 1, 39, "missing the expected value"},
        {"expect #A == 1", 1, 8, "expected /Path.field, #Name.field or $field"},
        {"tap @#", 1, 5, "expected @ and an object path (@/Root/Child or @#Name)"},
        {"wait-until /A.b == 1", 1, 20, "missing the time limit"},
        {"wait-until /A.b == 1 within 0", 1, 29, "expected a time limit in seconds"},
        {"wait-until /A.b == within 2", 1, 20, "missing the expected value"},
        {"camera screen 1 2", 1, 1, "placed in world units"},
        {"expect-no-log", 1, 14, "missing the text"},
        // Bounded, so no script runs for days or overflows the frame count (1e300 s ran no frame).
        {"wait 1e12", 1, 6, "expected a game time in seconds (0 to 3600)"},
        {"wait 1e300", 1, 6, "expected a game time in seconds (0 to 3600)"},
        {"frames 100000000", 1, 8, "a whole number, 0 to 216000"},
        {"drag 0 1 2 3 4 1e12", 1, 16, "expected a duration in seconds (0 to 3600)"},
        {"wait-until /A.b == 1 within 1e9", 1, 29, "at most 3600"},
        {"size 100000x100", 1, 6, "16 to 8192 each"},
    };
    for (const Case& k : cases) {
        Script s;
        s.commands.resize(1);  // must stay untouched on error
        const auto error = ParseScript(k.text, "bad.script", s);
        ASSERT_TRUE(error) << k.text;
        EXPECT_EQ(error->file, "bad.script");
        EXPECT_EQ(error->line, k.line) << k.text;
        EXPECT_EQ(error->column, k.column) << k.text << " -> " << error->ToString();
        EXPECT_NE(error->ToString().find(k.fragment), std::string::npos) << k.text << " -> " << error->ToString();
        EXPECT_EQ(s.commands.size(), 1u);
    }
}

TEST(ScriptParse, MissingFileIsOneClearError) {
    Script s;
    const auto error = LoadScript("/nonexistent/x.script", s);
    ASSERT_TRUE(error);
    // The whole message is compared, so it must carry no line or column: the failure concerns the
    // file and not a place in it.
    EXPECT_EQ(error->ToString(), "/nonexistent/x.script: cannot open the script file");
    // A device or a folder is refused, not read without end.
    for (const char* odd : {"/dev/zero", "/tmp"}) {
        const auto e = LoadScript(odd, s);
        ASSERT_TRUE(e) << odd;
        EXPECT_EQ(e->ToString(), std::string(odd) + ": the script is not a regular file");
    }
}

}  // namespace
}  // namespace playset
