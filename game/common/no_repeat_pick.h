#pragma once
// NoRepeatPick: the random choice of a template index that avoids the indices drawn
// last. Racks, bag and baby makers keep one for as long as their component lives, so
// every load of the scene starts a fresh history.
//
// Every index of the list may be drawn, the last one included, uniformly among those
// allowed. An index is allowed unless it is among the last `historyLength` draws; on a
// list too short for that (historyLength or fewer entries) only the last length - 1
// draws are avoided, so a draw always ends and a list of one always gives 0.

#include <array>

namespace game {

class NoRepeatPick {
public:
    static constexpr int kMaxHistory = 5;

    // `historyLength` is clamped to 0 .. kMaxHistory.
    explicit NoRepeatPick(int historyLength);

    // An index in [0, count), recorded as the newest draw; -1 when count <= 0 (nothing
    // is recorded then).
    int Pick(int count);

    // Forgets every draw.
    void Clear() { size_ = 0; }

    int historyLength() const { return length_; }
    // The draw `age` steps back (0 the newest), or -1 when there is none.
    int Drawn(int age) const { return age >= 0 && age < size_ ? history_[age] : -1; }

private:
    bool RecentlyDrawn(int index, int depth) const;

    std::array<int, kMaxHistory> history_{};  // newest first
    int length_ = 0;
    int size_ = 0;  // draws held, up to length_
};

}  // namespace game
