/*
 * Builds the script text while events come in. Frame() just raises a counter, and the next event
 * line first writes that count out, so idle frames collapse into few lines yet stay in order with
 * the events. Each finger's last written position is kept to decide whether a lift needs a move
 * line before it.
 */
#include "engine/input/touch_recorder.h"

#include <algorithm>
#include <charconv>

namespace engine::input {
namespace {

void AppendFloat(std::string& out, float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

bool Valid(int id) { return id >= 0 && id < 10; }

// "frames N" lines for n frames, none longer than the runner takes.
void AppendFrames(std::string& out, long long n) {
    // 500,000 frames become lines of 216,000, 216,000 and 68,000; zero frames write nothing.
    for (; n > 0; n -= kMaxFramesPerLine) out += "frames " + std::to_string(std::min(n, kMaxFramesPerLine)) + "\n";
}

}  // namespace

void TouchRecorder::FlushFrames() {
    AppendFrames(text_, pendingFrames_);
    pendingFrames_ = 0;
}

// The id indexes last_ and known_ directly, so callers check Valid() first.
void TouchRecorder::WritePosition(const char* command, int fingerId, Vec2 p) {
    FlushFrames();
    text_ += command;
    text_ += ' ';
    text_ += std::to_string(fingerId);
    text_ += " screen ";
    AppendFloat(text_, p.x);
    text_ += ' ';
    AppendFloat(text_, p.y);
    text_ += '\n';
    last_[fingerId] = p;
    known_[fingerId] = true;
}

void TouchRecorder::Down(int fingerId, Vec2 screenPosition) {
    if (Valid(fingerId)) WritePosition("down", fingerId, screenPosition);
}

void TouchRecorder::Move(int fingerId, Vec2 screenPosition) {
    if (Valid(fingerId)) WritePosition("move", fingerId, screenPosition);
}

void TouchRecorder::Up(int fingerId, Vec2 screenPosition) {
    if (!Valid(fingerId)) return;
    // An up line has no coordinates, so the lift point must already stand in the script.
    if (!known_[fingerId] || !(last_[fingerId] == screenPosition)) WritePosition("move", fingerId, screenPosition);
    FlushFrames();
    text_ += "up " + std::to_string(fingerId) + "\n";
}

void TouchRecorder::Cancel(int fingerId) {
    if (!Valid(fingerId)) return;
    FlushFrames();
    text_ += "cancel " + std::to_string(fingerId) + "\n";
}

void TouchRecorder::Frame() { ++pendingFrames_; }

std::string TouchRecorder::Text() const {
    std::string out = text_;
    // Pending frames go into the copy, so calling Text() mid-session does not split a later frames
    // line.
    AppendFrames(out, pendingFrames_);
    return out;
}

void TouchRecorder::Clear() {
    text_.clear();
    pendingFrames_ = 0;
    known_.fill(false);
}

}  // namespace engine::input
