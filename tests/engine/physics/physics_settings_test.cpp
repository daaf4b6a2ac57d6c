// Loading content/project/physics.yaml and rejecting broken settings files.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/physics/physics_settings.h"

namespace {

using namespace engine;
using namespace engine::physics;

// The environment variable wins over the root compiled in. A variable that is set but empty is not
// null, so it is used too, and paths then start at "/content".
std::string RepoRoot() {
    const char* env = std::getenv("PLAYSET_ROOT");
    return env != nullptr ? env : PLAYSET_SOURCE_ROOT;
}

TEST(PhysicsSettings, ProjectFileLoadsWithDefaults) {
    PhysicsSettings s;
    // Differs from the value in the file, so the check below proves that gravity was really
    // written.
    s.gravity = {1, 1};
    DataError error;
    ASSERT_TRUE(LoadPhysicsSettings(RepoRoot() + "/content/project/physics.yaml", s, error)) << error.ToString();
    EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
    EXPECT_EQ(s.layers, LayerMatrix{});
}

// A pair given in one order, [12, 9], must clear both lookups. [31, 31] stops a layer from meeting
// itself, while naming 12 in a pair with 9 leaves 12 against 12 alone.
TEST(PhysicsSettings, IgnoredPairsClearBothDirections) {
    PhysicsSettings s;
    DataError error;
    ASSERT_TRUE(ParsePhysicsSettings("gravity: [0, -20]\nignoredLayerPairs: [[12, 9], [31, 31]]\n", "t.yaml", s, error))
        << error.ToString();
    EXPECT_EQ(s.gravity, (Vec2{0, -20}));
    EXPECT_FALSE(s.layers.Collides(9, 12));
    EXPECT_FALSE(s.layers.Collides(12, 9));
    EXPECT_FALSE(s.layers.Collides(31, 31));
    EXPECT_TRUE(s.layers.Collides(12, 12));
    EXPECT_TRUE(s.layers.Collides(0, 31));
}

// The field is a path with indexes from zero, and is empty when the error belongs to no key.
struct BadCase {
    const char* text;
    int line;
    const char* field;
    const char* messagePart;
};

class BrokenSettings : public testing::TestWithParam<BadCase> {};

TEST_P(BrokenSettings, NamesLineAndFieldAndLeavesOutputUntouched) {
    const BadCase& c = GetParam();
    PhysicsSettings s;
    // A marker value: rows with a valid gravity line before the broken one show that nothing is
    // stored until the whole text has passed.
    s.gravity = {7, 7};
    DataError error;
    EXPECT_FALSE(ParsePhysicsSettings(c.text, "physics.yaml", s, error));
    EXPECT_EQ(error.file, "physics.yaml");
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.message;
    EXPECT_EQ(s.gravity, (Vec2{7, 7}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSettings,
    testing::Values(BadCase{"gravity: [0, -9.81]\nignoredLayerPairs: [[8, 32]]\n", 2, "ignoredLayerPairs[0]", "0..31"},
                    BadCase{"ignoredLayerPairs:\n  - [8, 12]\n  - [8]\n", 3, "ignoredLayerPairs[1]", "[layer, layer]"},
                    BadCase{"ignoredLayerPairs: [[a, 1]]\n", 1, "ignoredLayerPairs[0]", "\"a\""},
                    BadCase{"gravity: [0, down]\n", 1, "gravity[1]", "finite number"},
                    BadCase{"gravity: 3\n", 1, "gravity", "[x, y]"},
                    BadCase{"gravity: [0, -9.81]\nlayers: []\n", 2, "layers", "unknown key"},
                    BadCase{"gravity: [0, -9.81\n", 2, "", "not valid YAML"}));

TEST(PhysicsSettings, MissingFileIsNamed) {
    PhysicsSettings s;
    DataError error;
    EXPECT_FALSE(LoadPhysicsSettings("/nonexistent/physics.yaml", s, error));
    EXPECT_EQ(error.file, "/nonexistent/physics.yaml");
    EXPECT_FALSE(error.message.empty());
}

}  // namespace
