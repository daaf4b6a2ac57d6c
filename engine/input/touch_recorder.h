#pragma once
// Writes a session's raw touch events as script lines that TouchPlayer reads:
//   down F screen X Y | move F screen X Y | up F | cancel F | frames N
// Idle frames are coalesced into "frames N" lines of at most kMaxFramesPerLine frames
// (the most the script runner takes in one line). Positions are written in the shortest
// form that reads back to the same float.

#include <array>
#include <string>

#include "engine/core/math.h"

namespace engine::input {

// An hour at 60 frames a second.
inline constexpr long long kMaxFramesPerLine = 216'000;

class TouchRecorder {
public:
    void Down(int fingerId, Vec2 screenPosition);
    void Move(int fingerId, Vec2 screenPosition);
    // Writes a move first when the lift is away from the finger's last written position.
    void Up(int fingerId, Vec2 screenPosition);
    void Cancel(int fingerId);
    // A frame began: events written after this belong to the next frame.
    void Frame();

    // The script so far, pending frames included.
    std::string Text() const;
    void Clear();

private:
    void FlushFrames();
    void WritePosition(const char* command, int fingerId, Vec2 p);

    std::string text_;
    long long pendingFrames_ = 0;
    std::array<Vec2, 10> last_{};
    std::array<bool, 10> known_{};
};

}  // namespace engine::input
