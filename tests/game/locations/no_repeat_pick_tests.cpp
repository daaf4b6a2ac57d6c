// The no-repeat pick: always ends, draws every index of the list (the last one too)
// uniformly among those allowed, and never repeats one of the last k draws when the
// list is long enough; on a shorter list it avoids the last length - 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "game/common/no_repeat_pick.h"

using game::NoRepeatPick;

TEST(NoRepeatPick, OverManySeedsNeverRepeatsARecentDrawAndReachesEveryIndex) {
    constexpr int kSeeds = 200;
    constexpr int kDraws = 40;
    for (int k : {2, 3, 5}) {
        for (int count = 1; count <= 9; ++count) {
            SCOPED_TRACE("history " + std::to_string(k) + ", list of " + std::to_string(count));
            // Lists of k or fewer cannot avoid k draws: they avoid all but the newest.
            const int avoided = std::min(k, count - 1);
            std::vector<int> drawn(count, 0);
            for (int seed = 0; seed < kSeeds; ++seed) {
                engine::Random::Seed(seed);
                NoRepeatPick pick(k);
                std::vector<int> history;
                for (int d = 0; d < kDraws; ++d) {
                    const int i = pick.Pick(count);
                    ASSERT_GE(i, 0);
                    ASSERT_LT(i, count);
                    for (int back = 0; back < avoided && back < static_cast<int>(history.size()); ++back)
                        ASSERT_NE(i, history[history.size() - 1 - back]) << "draw " << d << ", seed " << seed;
                    history.push_back(i);
                    ++drawn[i];
                }
            }
            // By symmetry every index, the last included, is drawn equally often.
            const double mean = double(kSeeds) * kDraws / count;
            for (int i = 0; i < count; ++i) EXPECT_NEAR(drawn[i], mean, 0.1 * mean) << "index " << i;
        }
    }
}

TEST(NoRepeatPick, DrawsUniformlyAmongTheAllowedIndices) {
    // On a list of five with a history of two, the third draw falls on each of the three
    // indices the first two left free equally often (counted by their rank among them).
    constexpr int kSeeds = 6000;
    std::vector<int> rank(3, 0);
    for (int seed = 0; seed < kSeeds; ++seed) {
        engine::Random::Seed(seed);
        NoRepeatPick pick(2);
        const int a = pick.Pick(5), b = pick.Pick(5), c = pick.Pick(5);
        ASSERT_TRUE(c != a && c != b);
        int r = 0;
        for (int i = 0; i < c; ++i)
            if (i != a && i != b) ++r;
        ++rank[r];
    }
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(rank[r], kSeeds / 3.0, 0.06 * kSeeds / 3.0) << "rank " << r;
}

TEST(NoRepeatPick, OneHistoryServesTwoListsAndEmptyListsDrawNothing) {
    engine::Random::Seed(7);
    NoRepeatPick pick(5);
    EXPECT_EQ(pick.Pick(0), -1);
    EXPECT_EQ(pick.Drawn(0), -1);  // nothing recorded
    // An index drawn from one list keeps the same index of the other list out.
    const int first = pick.Pick(8);
    for (int d = 0; d < 4; ++d) EXPECT_NE(pick.Pick(8), first);
    EXPECT_EQ(pick.Drawn(4), first);
    // Without history every draw is free.
    NoRepeatPick free(0);
    EXPECT_EQ(free.Pick(1), 0);
    EXPECT_EQ(free.Pick(1), 0);
}
