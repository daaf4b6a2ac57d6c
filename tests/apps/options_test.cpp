/*
 * Checks command-line handling at two levels. Some tests call the parser directly and inspect the
 * options or the error text it fills in; others run the whole program entry with string streams
 * and compare its exit code and output. The demo folder test works on the real temporary directory
 * and removes what it made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/app.h"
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

    // The same Options object is parsed into again. The file list must end at the next option, so
    // "x" goes to --content and not into checkFiles.
    ASSERT_TRUE(ParseOptions({"--check", "a.yaml", "b.yaml", "--content", "x"}, o, error)) << error;
    EXPECT_EQ(o.mode, Options::Mode::Check);
    EXPECT_EQ(o.checkFiles, (std::vector<std::string>{"a.yaml", "b.yaml"}));

    // An empty command line has to bring back the defaults even though o still carries the earlier
    // results, such as the 640x480 size from the first parse.
    ASSERT_TRUE(ParseOptions({}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Window);
    EXPECT_EQ(o.set, "town");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.fps, 60);
}

TEST(Options, VersionAndHelpStopAtOnce) {
    Options o;
    std::string error;
    // "--bogus" alone is an error, so success here shows that parsing ends at --version and never
    // reaches it.
    ASSERT_TRUE(ParseOptions({"--version", "--bogus"}, o, error)) << error;
    EXPECT_EQ(o.mode, Options::Mode::Version);
    std::ostringstream out, err;
    EXPECT_EQ(RunPlayset({"--version"}, out, err), 0);
    EXPECT_EQ(out.str(), VersionText() + "\n");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(out.str().rfind("playset ", 0), 0u) << out.str();
}

TEST(Options, AnUnknownSetListsTheSetsThereAre) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPlayset({"--headless", "--content", PLAYSET_TEST_DATA, "--set", "NOSUCH", "--script",
                          std::string(PLAYSET_TEST_DATA) + "/../basics.script"},
                         out, err),
              1);
    // The list of sets is matched in full, names and order included, so a change to the sets
    // reported for the test data needs a change here.
    EXPECT_NE(err.str().find("no scene set named \"NOSUCH\" (the sets: checks, probe, tiny)"), std::string::npos)
        << err.str();
}

// Two demo runs side by side never share a folder.
TEST(Options, EveryDemoRunGetsAFreshFolder) {
    namespace fs = std::filesystem;
    std::string error;
    const std::string a = MakeDemoFolder(error);
    const std::string b = MakeDemoFolder(error);
    // An empty path signals failure. Stopping here also keeps the directory checks and the
    // removals below from running on an empty path.
    ASSERT_FALSE(a.empty()) << error;
    ASSERT_FALSE(b.empty()) << error;
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_TRUE(fs::is_empty(b));
    EXPECT_EQ(fs::path(a).parent_path(), fs::temp_directory_path());
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(Options, BadCommandLines) {
    // Each fragment is only part of the expected message, so the wording around it may change.
    // "0x720" has the right shape but a zero width, and must be refused like the size without a
    // height.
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
    // Fresh options and error text for each case keep one failure from leaking into the next.
    // Every argument list needs at least one entry, because args[0] labels the failures.
    for (const auto& [args, fragment] : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
        EXPECT_NE(error.find(fragment), std::string::npos) << args[0] << ": " << error;
    }
}

}  // namespace
}  // namespace playset
