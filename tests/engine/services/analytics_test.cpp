/*
 * Sends events in through CustomEvent and reads the JSON lines back from disk, so what is asserted
 * is what reached the file and not just what the object remembers. SetRunTime sets the stamp for
 * the events that follow it. The list in memory, Events(), is checked beside the file, both when
 * the file cannot be opened and when more events arrive than the list holds.
 */
#include "engine/services/analytics.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/test_dir.h"

namespace engine::services {
namespace {

class AnalyticsFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_ / "events.jsonl";
    }


    std::vector<std::string> Lines() const {
        // A file that does not exist reads as no lines, so a missing file shows up as a wrong
        // count.
        std::ifstream in(path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    test_support::TestDir dir_;
    std::filesystem::path path_;
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineThatReadsBack) {
    {
        Analytics analytics(path_.string());
        ASSERT_TRUE(analytics.IsWritingFile());
        // The stamp is written with one decimal: 12.34 becomes 12.3 in the first line, and 20.06
        // becomes 20.1 in the second.
        analytics.SetRunTime(12.34);
        analytics.CustomEvent("SceneChange", {{"SceneIndex", 3}});
        analytics.SetRunTime(20.06);
        analytics.CustomEvent("FoodEaten", {{"food type", "Apple \"red\"\n"}, {"time eaten", 20.06f}, {"healthy", true}});
        analytics.CustomEvent("");  // no name: not an event
        ASSERT_EQ(analytics.Events().size(), 2u);
        EXPECT_EQ(analytics.Events()[1].params[0].name, "food type");
    }
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"t":12.3,"event":"SceneChange","params":{"SceneIndex":3}})");

    YAML::Node food = YAML::Load(lines[1]);  // JSON is YAML: any strict reader must accept it
    EXPECT_DOUBLE_EQ(food["t"].as<double>(), 20.1);
    EXPECT_EQ(food["event"].as<std::string>(), "FoodEaten");
    EXPECT_EQ(food["params"]["food type"].as<std::string>(), "Apple \"red\"\n");
    // 20.06f is not exactly 20.06, hence the tolerance.
    EXPECT_NEAR(food["params"]["time eaten"].as<double>(), 20.06, 1e-5);
    EXPECT_TRUE(food["params"]["healthy"].as<bool>());
    // Nothing about the child or the device rides along.
    EXPECT_EQ(food.size(), 3u);

    // A later run adds to the file rather than replacing it.
    Analytics again(path_.string());
    again.CustomEvent("TimerButton", {{"Button", int64_t{2}}});
    // Counted while the second object is still alive, so an event must reach the file without
    // waiting for the destructor.
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(AnalyticsFile, UnwritablePathStillKeepsEventsInMemory) {
    Log::SetEcho(false);
    // A message left by an earlier test could satisfy Contains below.
    Log::Clear();
    Analytics analytics((path_.parent_path() / "no_such_dir" / "events.jsonl").string());
    EXPECT_FALSE(analytics.IsWritingFile());
    EXPECT_TRUE(Log::Contains("cannot open")) << "said once, not silently dropped";
    analytics.CustomEvent("SceneChange", {{"SceneIndex", 1}});
    EXPECT_EQ(analytics.Events().size(), 1u);
}

TEST(Analytics, MemoryKeepsOnlyTheNewestEvents) {
    Analytics analytics;
    for (size_t i = 0; i < Analytics::kMaxKept + 5; ++i)
        analytics.CustomEvent("Tick", {{"n", static_cast<int64_t>(i)}});
    ASSERT_EQ(analytics.Events().size(), Analytics::kMaxKept);
    // Five events too many push out n = 0 to 4, so the oldest one left carries 5.
    EXPECT_EQ(std::get<int64_t>(analytics.Events().front().params[0].value), 5);
}

}  // namespace
}  // namespace engine::services
