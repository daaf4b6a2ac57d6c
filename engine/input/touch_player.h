#pragma once
// Feeds parsed touch commands back into a TouchInput frame by frame, so a
// replay of a recorded session gives the same touch lists.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch_input.h"
#include "engine/input/touch_script.h"

namespace engine::input {

class TouchPlayer {
public:
    explicit TouchPlayer(std::vector<TouchCommand> commands);

    // Sends the events up to the next frame to `input` and calls its
    // BeginFrame(). Returns false, with no frame begun, once the commands run
    // out (trailing events are still sent).
    bool AdvanceFrame(TouchInput& input);
    bool Finished() const { return next_ >= commands_.size() && framesLeft_ == 0; }

private:
    std::vector<TouchCommand> commands_;
    size_t next_ = 0;
    long long framesLeft_ = 0;              // of the current "frames N"
    std::array<Vec2, TouchInput::kMaxFingers> last_{};   // where "up F" lifts
};

}  // namespace engine::input
