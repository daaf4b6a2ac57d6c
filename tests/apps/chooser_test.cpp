// The world chooser's layout: any number of sets fits the screen at 16:9 and 4:3, each
// button whole and clear of the others.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/chooser.h"

namespace playset {
namespace {

TEST(ChooserLayout, EveryButtonFitsAndNoneOverlap) {
    struct Case {
        int count;
        float visibleWidth;  // reference units: 1280 at 16:9, 960 at 4:3
    };
    for (const Case c : {Case{1, 1280}, Case{2, 960}, Case{3, 960}, Case{4, 1280}, Case{5, 960}, Case{7, 960}, Case{12, 960}}) {
        SCOPED_TRACE(testing::Message() << c.count << " sets, " << c.visibleWidth << " wide");
        SetChooser chooser;
        const SetChooser::Layout layout = chooser.Arrange(c.count, c.visibleWidth);
        ASSERT_EQ(static_cast<int>(layout.positions.size()), c.count);
        EXPECT_GT(layout.size.x, 60);  // still a big target
        for (size_t i = 0; i < layout.positions.size(); ++i) {
            const engine::Vec2 p = layout.positions[i];
            EXPECT_LE(std::abs(p.x) + layout.size.x / 2, c.visibleWidth / 2 + 0.01f);
            EXPECT_LE(std::abs(p.y) + layout.size.y / 2, 360 + 0.01f);
            for (size_t j = 0; j < i; ++j) {
                const engine::Vec2 q = layout.positions[j];
                EXPECT_TRUE(std::abs(p.x - q.x) >= layout.size.x - 0.01f || std::abs(p.y - q.y) >= layout.size.y - 0.01f)
                    << "buttons " << j << " and " << i << " overlap";
            }
        }
    }
}

}  // namespace
}  // namespace playset
