#pragma once
// The headless runner's script language: plain text, one command per line, '#' at the
// start of a word begins a comment (except "#Name" right after press, expect and
// wait-until, see PATH below). Words are separated by spaces; double quotes group
// words that hold spaces ("a b") and are removed.
//
//   set NAME               load the scene set content/sets/NAME.yaml at scene 0
//   chooser                show the world chooser (one picture button per set)
//   scene N                load scene N of the current set
//   seed N                 seed the random numbers
//   size WxH               resize the screen (and the offscreen target)
//   wait SECONDS           run frames for that much game time (at most 3600)
//   frames N               run N frames (at most 216000)
//   down F POS             finger F (0..9) touches at POS
//   move F POS             finger F moves to POS
//   up F                   finger F lifts where it is
//   cancel F               the platform cancels finger F
//   drag F POS POS SECONDS finger F moves smoothly, one step per frame, then stays down
//   tap POS                finger 0 touches, and lifts one frame later
//   press PATH [ARG]       presses the UI button at PATH (ARG replaces its binding's argument)
//   screenshot FILE        draws the world and writes a PNG
//   dump FILE              writes the state as JSON
//   expect TARGET OP VALUE TARGET is /Path.field or /Path.Component.field[.sub|[i]];
//                          OP one of == != < <= > >= ~= (~= within 0.001, numbers and vectors)
//   expect-log TEXT        a log message so far contains TEXT
//   expect-no-log TEXT     no log message so far contains TEXT
//   expect-event NAME      an analytics event named NAME was recorded
//   expect-event NAME PARAM OP VALUE
//                          ... and the latest one's parameter PARAM compares so
//   wait-until TARGET OP VALUE within SECONDS
//                          runs frames until the expect would hold (none when it holds
//                          already); fails when SECONDS of game time pass first
//   camera POS             places the main camera at POS (world X Y or @PATH; z kept)
//
// PATH is /Root/Child (where the object hangs now) or #Name[/Child] (the one live object
// of that name, whatever its parent). TARGET may also be $field, a top-level field of
// the state dump ($soundPaused, $soundsStarted[0].sound).
// POS is X Y in world units, or screen X Y in pixels, or @PATH (the world position of
// that object) with an optional + DX DY in world units.
// Touch commands only queue finger events; the next frame (wait, frames, drag, tap)
// reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/json_value.h"
#include "engine/core/data_error.h"
#include "engine/core/math.h"

namespace playset {

// The most one command may run, so a slip of the keyboard cannot run a script for days
// (or overflow the frame count): an hour of game time for wait, drag and wait-until's
// limit, an hour at 60 frames a second for frames.
inline constexpr double kMaxScriptSeconds = 3600;
inline constexpr int64_t kMaxScriptFrames = 216'000;
// The largest script file read, in bytes.
inline constexpr uintmax_t kMaxScriptBytes = 16u << 20;

struct ScriptPosition {
    enum class Kind { World, Screen, Object };
    Kind kind = Kind::World;
    engine::Vec2 xy;      // world or screen point; the offset for Object
    std::string path;     // Object
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };
const char* CompareOpText(CompareOp op);

struct ScriptCommand {
    enum class Kind {
        Set, Chooser, Scene, Seed, Size, Wait, Frames,
        Down, Move, Up, Cancel, Drag, Tap,
        Press, Screenshot, Dump,
        Expect, ExpectLog, ExpectEvent,
        ExpectNoLog, WaitUntil, Camera,
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int finger = 0;
    ScriptPosition from;       // Down, Move, Tap, Drag
    ScriptPosition to;         // Drag
    double seconds = 0;        // Wait, Drag, WaitUntil (the time limit)
    int64_t count = 0;         // Scene index, Seed, Frames, Size width
    int64_t count2 = 0;        // Size height
    std::string text;          // Set name, Press path, file, log text, event name, expect target
    std::string param;         // ExpectEvent: the parameter compared (empty: none)
    std::optional<std::string> arg;  // Press
    CompareOp op = CompareOp::Equal;
    JsonValue value;           // Expect, WaitUntil, ExpectEvent with PARAM
    std::string valueText;     // the same, as written
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Parses the whole text first: on any error returns it (file and line, the word's
// column, the command and argument in `field`) and leaves `out` untouched.
std::optional<engine::DataError> ParseScript(std::string_view text, const std::string& file, Script& out);
// Reads and parses a script file.
std::optional<engine::DataError> LoadScript(const std::string& path, Script& out);

// Scene-set names become file names: letters, digits, '_' and '-' only.
bool IsValidSetName(std::string_view name);

}  // namespace playset
