#include <gtest/gtest.h>

#include "apps/options.h"

namespace playset {
namespace {

TEST(Options, ModesAndValues) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--headless", "--script", "a.script", "--size", "640x480", "--fps", "30", "--set", "farm",
                              "--content", "/c", "--out", "shots", "--seed", "7"},
                             o, error))
        << error;
    EXPECT_EQ(o.mode, Options::Mode::Headless);
    EXPECT_EQ(o.script, "a.script");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.set, "farm");
    EXPECT_TRUE(o.setGiven);
    EXPECT_EQ(o.contentRoot, "/c");
    EXPECT_EQ(o.outputDir, "shots");
    EXPECT_EQ(o.seed, 7u);

    ASSERT_TRUE(ParseOptions({"--check", "a.yaml", "b.yaml", "--content", "x"}, o, error)) << error;
    EXPECT_EQ(o.mode, Options::Mode::Check);
    EXPECT_EQ(o.checkFiles, (std::vector<std::string>{"a.yaml", "b.yaml"}));

    ASSERT_TRUE(ParseOptions({}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Window);
    EXPECT_EQ(o.set, "town");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.fps, 60);
}

TEST(Options, BadCommandLines) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--size", "1280"}, "--size takes WxH"},
        {{"--size", "0x720"}, "--size takes WxH"},
        {{"--fps", "0"}, "--fps takes a whole number from 1 to 1000"},
        {{"--fps"}, "--fps needs a value"},
        {{"--set", "../x"}, "--set takes a scene-set name"},
        {{"--check"}, "--check needs at least one file"},
        {{"--check", "a.yaml", "--headless"}, "do not go together"},
        {{"--script", "a.script"}, "need --headless"},
        {{"--headless", "--record", "r.script"}, "for the window"},
        {{"--seed", "-3"}, "--seed takes a whole number"},
    };
    for (const auto& [args, fragment] : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
        EXPECT_NE(error.find(fragment), std::string::npos) << args[0] << ": " << error;
    }
}

}  // namespace
}  // namespace playset
