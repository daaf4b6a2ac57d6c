#pragma once
// The touch lines of a script, parsed. Syntax, one command per line:
//   down F screen X Y    finger F (0..9) touches at screen pixel (X, Y)
//   move F screen X Y    finger F moves to (X, Y)
//   up F                 finger F lifts where it last was
//   cancel F             the platform cancels finger F
//   frames N             N frames begin (N >= 1)
// Blank lines are skipped; '#' starts a comment that runs to the end of the line.

#include <string>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/math.h"

namespace engine::input {

struct TouchCommand {
    enum class Kind : unsigned char { Down, Move, Up, Cancel, Frames };
    Kind kind = Kind::Frames;
    int fingerId = 0;         // Down, Move, Up, Cancel
    Vec2 screenPosition;      // Down, Move
    long long frames = 0;     // Frames
    int line = 0;             // 1-based source line
};

// On failure returns false, fills `error` with the file, the line number and
// the offending text, and leaves `out` untouched.
bool ParseTouchScript(const std::string& text, const std::string& fileName, std::vector<TouchCommand>& out,
                      DataError& error);

}  // namespace engine::input
