#pragma once
// Turns raw finger and mouse events into one touch list per frame.
//
// Events arrive between frames; BeginFrame() consumes them. A finger that went
// down is Began at its touch-down position (moves after the touch-down in the
// same frame show in the next frame); a held finger is Moved when its position
// changed, else Stationary; a lift is Ended and a cancel Cancelled, and the
// finger leaves the list at the following BeginFrame. A down and up within one
// frame still give Began, then Ended the next frame: no tap is lost. Touches
// are listed in the order their fingers went down. Finger ids 0..9; other ids
// are ignored. The mouse is finger 0. No allocation per frame.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine::input {

class TouchRecorder;

class TouchInput {
public:
    static constexpr int kMaxFingers = 10;

    // Raw events, positions in screen pixels (origin top-left, y down).
    void FingerDown(int fingerId, Vec2 screenPosition);
    void FingerMove(int fingerId, Vec2 screenPosition);
    void FingerUp(int fingerId, Vec2 screenPosition);   // lifts at that position
    void FingerCancel(int fingerId);
    void MouseDown(Vec2 screenPosition) { FingerDown(0, screenPosition); }
    void MouseMove(Vec2 screenPosition) { FingerMove(0, screenPosition); }  // ignored unless pressed
    void MouseUp(Vec2 screenPosition) { FingerUp(0, screenPosition); }

    // Builds this frame's touch list from the events received since the last call.
    void BeginFrame();
    // The current frame's list; valid until the next BeginFrame.
    std::span<const Touch> Touches() const { return {touches_.data(), static_cast<size_t>(touchCount_)}; }
    // The finger's touch in the current list, or nullptr.
    const Touch* Find(int fingerId) const;

    // Hook the UI layer sets: is this screen point over a UI control. Default: never.
    void SetOverUiHook(std::function<bool(Vec2 screenPosition)> hook) { overUi_ = std::move(hook); }
    // False when the finger is not in the current list or no hook is set.
    bool IsFingerOverUi(int fingerId) const;

    // Every accepted raw event and frame is also sent to `recorder` (not owned;
    // nullptr stops recording). It must outlive its use here.
    void SetRecorder(TouchRecorder* recorder) { recorder_ = recorder; }

private:
    enum class RawKind : uint8_t { Down, Move, Up, Cancel };
    struct RawEvent {
        RawKind kind = RawKind::Move;
        uint32_t sequence = 0;   // arrival order across fingers
        Vec2 position;
    };
    static constexpr int kQueueSize = 16;
    struct Finger {
        std::array<RawEvent, kQueueSize> queue{};
        int queued = 0;
        bool down = false;      // in the list as a live touch
        bool leaving = false;   // listed as Ended or Cancelled: drops out next frame
        Vec2 position;
    };

    void Push(int fingerId, RawKind kind, Vec2 position);
    void Pop(Finger& f);
    Touch Continue(int fingerId);   // a finger already in the list

    std::array<Finger, kMaxFingers> fingers_{};
    std::array<int, kMaxFingers> order_{};   // listed fingers, in the order they went down
    int orderCount_ = 0;
    std::array<Touch, kMaxFingers> touches_{};
    int touchCount_ = 0;
    uint32_t sequence_ = 0;
    std::function<bool(Vec2)> overUi_;
    TouchRecorder* recorder_ = nullptr;
};

}  // namespace engine::input
