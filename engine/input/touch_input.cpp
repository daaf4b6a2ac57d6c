#include "engine/input/touch_input.h"

#include "engine/input/touch_recorder.h"

namespace engine::input {
namespace {
bool ValidFinger(int id) { return id >= 0 && id < TouchInput::kMaxFingers; }
}  // namespace

void TouchInput::Push(int fingerId, RawKind kind, Vec2 position) {
    Finger& f = fingers_[fingerId];
    if (kind == RawKind::Move && f.queued > 0 && f.queue[f.queued - 1].kind == RawKind::Move) {
        f.queue[f.queued - 1].position = position;   // only the latest move matters
        return;
    }
    const RawEvent e{kind, sequence_++, position};
    if (f.queued < kQueueSize) {
        f.queue[f.queued++] = e;
    } else if (kind == RawKind::Up || kind == RawKind::Cancel) {
        // A flood of events within one frame: never drop the lift, or the finger would stick.
        f.queue[kQueueSize - 1] = e;
    }
}

void TouchInput::Pop(Finger& f) {
    for (int i = 1; i < f.queued; ++i) f.queue[i - 1] = f.queue[i];
    --f.queued;
}

void TouchInput::FingerDown(int fingerId, Vec2 screenPosition) {
    if (!ValidFinger(fingerId)) return;
    if (recorder_ != nullptr) recorder_->Down(fingerId, screenPosition);
    Push(fingerId, RawKind::Down, screenPosition);
}

void TouchInput::FingerMove(int fingerId, Vec2 screenPosition) {
    if (!ValidFinger(fingerId)) return;
    const Finger& f = fingers_[fingerId];
    if (!f.down || f.leaving) {
        // A move of a finger that is not down (the mouse hovering) means nothing.
        bool downQueued = false;
        for (int i = 0; i < f.queued; ++i) downQueued = downQueued || f.queue[i].kind == RawKind::Down;
        if (!downQueued) return;
    }
    if (recorder_ != nullptr) recorder_->Move(fingerId, screenPosition);
    Push(fingerId, RawKind::Move, screenPosition);
}

void TouchInput::FingerUp(int fingerId, Vec2 screenPosition) {
    if (!ValidFinger(fingerId)) return;
    if (recorder_ != nullptr) recorder_->Up(fingerId, screenPosition);
    // The lift position travels as a move, so a replayed "move, up" matches exactly.
    Push(fingerId, RawKind::Move, screenPosition);
    Push(fingerId, RawKind::Up, screenPosition);
}

void TouchInput::FingerCancel(int fingerId) {
    if (!ValidFinger(fingerId)) return;
    if (recorder_ != nullptr) recorder_->Cancel(fingerId);
    Push(fingerId, RawKind::Cancel, {});
}

Touch TouchInput::Continue(int fingerId) {
    Finger& f = fingers_[fingerId];
    Vec2 position = f.position;
    TouchPhase phase = TouchPhase::Stationary;
    while (f.queued > 0) {
        const RawEvent e = f.queue[0];
        Pop(f);
        if (e.kind == RawKind::Up) {
            phase = TouchPhase::Ended;
            break;
        }
        if (e.kind == RawKind::Cancel) {
            phase = TouchPhase::Cancelled;
            break;
        }
        position = e.position;   // a second down for a held finger counts as a move
    }
    if (phase == TouchPhase::Stationary && !(position == f.position)) phase = TouchPhase::Moved;
    const Touch t{fingerId, position, position - f.position, phase};
    f.position = position;
    f.leaving = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    return t;
}

void TouchInput::BeginFrame() {
    if (recorder_ != nullptr) recorder_->Frame();

    // Fingers listed as ended last frame leave the list.
    int kept = 0;
    for (int i = 0; i < orderCount_; ++i) {
        Finger& f = fingers_[order_[i]];
        if (f.leaving) {
            f.down = false;
            f.leaving = false;
        } else {
            order_[kept++] = order_[i];
        }
    }
    orderCount_ = kept;

    touchCount_ = 0;
    for (int i = 0; i < orderCount_; ++i) touches_[touchCount_++] = Continue(order_[i]);

    // New touches: drop stray events before each idle finger's first down, then
    // list the fingers in the order their downs arrived.
    std::array<int, kMaxFingers> fresh{};
    int freshCount = 0;
    for (int id = 0; id < kMaxFingers; ++id) {
        Finger& f = fingers_[id];
        if (f.down) continue;
        while (f.queued > 0 && f.queue[0].kind != RawKind::Down) Pop(f);
        if (f.queued == 0) continue;
        int at = freshCount++;
        while (at > 0 && fingers_[fresh[at - 1]].queue[0].sequence > f.queue[0].sequence) {
            fresh[at] = fresh[at - 1];
            --at;
        }
        fresh[at] = id;
    }
    for (int i = 0; i < freshCount; ++i) {
        const int id = fresh[i];
        Finger& f = fingers_[id];
        f.position = f.queue[0].position;
        Pop(f);
        f.down = true;
        f.leaving = false;
        order_[orderCount_++] = id;
        touches_[touchCount_++] = Touch{id, f.position, {}, TouchPhase::Began};
    }
}

const Touch* TouchInput::Find(int fingerId) const {
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].fingerId == fingerId) return &touches_[i];
    }
    return nullptr;
}

bool TouchInput::IsFingerOverUi(int fingerId) const {
    const Touch* t = Find(fingerId);
    return t != nullptr && overUi_ && overUi_(t->screenPosition);
}

}  // namespace engine::input
