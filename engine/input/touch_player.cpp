/*
 * Replays a list of touch commands into a TouchInput, one frame per AdvanceFrame call. Finger
 * commands queue raw events until a Frames command says how many frames to run.
 */
#include "engine/input/touch_player.h"

#include <utility>

namespace engine::input {

TouchPlayer::TouchPlayer(std::vector<TouchCommand> commands) : commands_(std::move(commands)) {}

bool TouchPlayer::AdvanceFrame(TouchInput& input) {
    while (framesLeft_ == 0 && next_ < commands_.size()) {
        const TouchCommand& c = commands_[next_++];
        switch (c.kind) {
            case TouchCommand::Kind::Down:
                input.FingerDown(c.fingerId, c.screenPosition);
                last_[c.fingerId] = c.screenPosition;
                break;
            case TouchCommand::Kind::Move:
                input.FingerMove(c.fingerId, c.screenPosition);
                last_[c.fingerId] = c.screenPosition;
                break;
            case TouchCommand::Kind::Up:
                // The lift uses the finger's last Down or Move position, not one from the Up
                // command.
                input.FingerUp(c.fingerId, last_[c.fingerId]);
                break;
            case TouchCommand::Kind::Cancel:
                input.FingerCancel(c.fingerId);
                break;
            case TouchCommand::Kind::Frames:
                framesLeft_ = c.frames;
                break;
        }
    }
    // After Frames 3, three calls return true and the fourth reads on. False means the commands
    // ran out, and BeginFrame is not called.
    if (framesLeft_ == 0) return false;
    --framesLeft_;
    input.BeginFrame();
    return true;
}

}  // namespace engine::input
