/*
 * Exercises the static Services front: an Analytics object is installed, a World is stepped to
 * move game time, and CustomEvent stamps each event with that time before it goes to the list and
 * the file. The installed object is shared state, so the test puts an empty one back, which also
 * closes the file before it is read. The remote settings file in the content folder is loaded
 * through the same front.
 */
#include "engine/services/services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "tests/support/test_dir.h"

namespace engine {
namespace {

TEST(Services, CustomEventsCarryGameTimeAndGoToTheInstalledFile) {
    const test_support::TestDir dir;
    const auto path = dir / "events.jsonl";
    Services::SetAnalytics(services::Analytics(path.string()));
    ASSERT_TRUE(Services::analytics().IsWritingFile());
    {
        World world;
        world.SetFixedFrameTime(0.05f);
        // 50 steps of 0.05 s make 2.5 s; the ten steps after timeScale = 0 add nothing, so both
        // events carry 2.5.
        for (int i = 0; i < 50; ++i) world.Step(0.05f);  // 2.5 s of game time
        Services::CustomEvent("SceneChange", {{"SceneIndex", 2}});
        world.time().timeScale = 0;  // game time stands still, and so does the stamp
        for (int i = 0; i < 10; ++i) world.Step(0.05f);
        Services::CustomEvent("FoodEaten", {{"FoodType", "Carrot"}});
    }
    // A reference into the installed object, so it is read before SetAnalytics replaces that
    // object below.
    const auto& events = Services::analytics().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[0].time, 2.5);
    EXPECT_DOUBLE_EQ(events[1].time, 2.5);
    Services::SetAnalytics(services::Analytics());  // closes the file
    EXPECT_TRUE(Services::analytics().Events().empty());

    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"t":2.5,"event":"SceneChange","params":{"SceneIndex":2}})");
    EXPECT_EQ(second, R"({"t":2.5,"event":"FoodEaten","params":{"FoodType":"Carrot"}})");
    // A third read must fail: the file holds the two events and nothing after them.
    EXPECT_FALSE(std::getline(in, third));
    std::filesystem::remove(path);
}

TEST(Services, ShippedRemoteSettingsFileLoads) {
    const char* root = std::getenv("PLAYSET_ROOT");
    // An unset or empty PLAYSET_ROOT falls back to the source root fixed at build time.
    const std::string file = std::string(root && *root ? root : PLAYSET_SOURCE_ROOT) + "/content/project/remote_settings.yaml";
    ASSERT_TRUE(std::filesystem::exists(file));
    auto error = Services::remoteSettings().LoadFile(file);
    EXPECT_FALSE(error) << error->ToString();
}

}  // namespace
}  // namespace engine
