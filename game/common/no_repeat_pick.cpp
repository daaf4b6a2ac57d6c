#include "game/common/no_repeat_pick.h"

#include <algorithm>

#include "engine/core/random.h"

namespace game {

NoRepeatPick::NoRepeatPick(int historyLength) : length_(std::clamp(historyLength, 0, kMaxHistory)) {}

bool NoRepeatPick::RecentlyDrawn(int index, int depth) const {
    for (int i = 0; i < depth && i < size_; ++i)
        if (history_[i] == index) return true;
    return false;
}

int NoRepeatPick::Pick(int count) {
    if (count <= 0) return -1;
    // At most count - 1 indices are held back, so at least one is always allowed. One
    // random number picks among the allowed ones: no search that might not end.
    const int depth = std::min(length_, count - 1);
    int allowed = 0;
    for (int i = 0; i < count; ++i)
        if (!RecentlyDrawn(i, depth)) ++allowed;
    int nth = engine::Random::Range(0, allowed);
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        if (RecentlyDrawn(i, depth)) continue;
        if (nth-- == 0) {
            chosen = i;
            break;
        }
    }
    if (length_ > 0) {
        for (int i = std::min(size_, length_ - 1); i > 0; --i) history_[i] = history_[i - 1];
        history_[0] = chosen;
        size_ = std::min(size_ + 1, length_);
    }
    return chosen;
}

}  // namespace game
