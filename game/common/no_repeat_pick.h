#pragma once
// The no-repeat pick: a random template index that avoids the last few picks (presents,
// groceries, costumes). It draws from 0 to size - 2 (the last template of a list is never
// drawn), never one of the `history` entries, then shifts the history and stores the pick
// as its newest entry (front). The pick is uniform among the allowed indices; when a list
// is too short to leave any index outside the history, it is uniform among them all
// instead of drawing for ever.

#include <array>

namespace game {

template <int K>
struct PickHistory {
    static constexpr int kNone = 1000;  // an entry no list reaches
    std::array<int, K> last;            // [0] newest
    PickHistory() { last.fill(kNone); }
};

// The index picked from a list of `size` templates, or -1 for an empty list.
template <int K>
int NoRepeatPick(PickHistory<K>& history, int size);

using PickHistory5 = PickHistory<5>;
extern template int NoRepeatPick<5>(PickHistory<5>&, int);

}  // namespace game
