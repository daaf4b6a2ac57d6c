#include "game/common/no_repeat_pick.h"

#include <algorithm>

#include "engine/core/random.h"

namespace game {

template <int K>
int NoRepeatPick(PickHistory<K>& history, int size) {
    if (size <= 0) return -1;
    const int drawable = std::max(1, size - 1);  // 0 .. size-2; a one-entry list gives its only one
    const auto recent = [&](int i) { return std::find(history.last.begin(), history.last.end(), i) != history.last.end(); };
    int allowed = 0;
    for (int i = 0; i < drawable; ++i) allowed += recent(i) ? 0 : 1;
    int pick = 0;
    if (allowed == 0) {
        pick = engine::Random::Range(0, drawable);
    } else {
        int n = engine::Random::Range(0, allowed);
        for (pick = 0; pick < drawable; ++pick)
            if (!recent(pick) && n-- == 0) break;
    }
    std::rotate(history.last.rbegin(), history.last.rbegin() + 1, history.last.rend());
    history.last[0] = pick;
    return pick;
}

template int NoRepeatPick<5>(PickHistory<5>&, int);

}  // namespace game
