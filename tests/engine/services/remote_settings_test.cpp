/*
 * Feeds flag text and files to RemoteSettings and asks for the flags back through GetBool and Has.
 * A load returns an error that tests false on success, so ASSERT_FALSE on a load means it worked.
 * A failed load must also drop what an earlier load had set, leaving the caller's defaults in
 * charge.
 */
#include "engine/services/remote_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "tests/support/test_dir.h"

namespace engine::services {
namespace {

TEST(RemoteSettings, ReadsYamlOrJsonFlags) {
    for (const char* text : {"show_promo_farm: true\nshow_promo_school: false\n",
                             R"({"show_promo_farm": true, "show_promo_school": false})"}) {
        RemoteSettings settings;
        ASSERT_FALSE(settings.LoadText(text, "flags"));
        // The default passed is the opposite of the value in the text, so falling back to it would
        // fail the check.
        EXPECT_TRUE(settings.GetBool("show_promo_farm", false)) << text;
        EXPECT_FALSE(settings.GetBool("show_promo_school", true)) << text;
        EXPECT_TRUE(settings.GetBool("unknown", true)) << text;
        EXPECT_FALSE(settings.Has("unknown"));
    }
}

TEST(RemoteSettings, BrokenTextGivesOneErrorAndOnlyDefaults) {
    struct Case {
        const char* text;
        int line;
        // Empty when the error belongs to the whole text and not to one flag, as with a list at
        // the top or a syntax error.
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"show_promo_farm: true\nshow_promo_school: maybe\n", 2, "show_promo_school", "expected true or false"},
        {"show_promo_farm: [true]\n", 1, "show_promo_farm", "expected true or false"},
        {"show_promo_farm: true\nshow_promo_farm: false\n", 2, "show_promo_farm", "given twice"},
        {"- show_promo_farm\n", 1, "", "expected a map"},
        {"{\"show_promo_farm\": true,\n", 2, "", "syntax error"},
    };
    for (const Case& c : cases) {
        RemoteSettings settings;
        // A good load first: if the failed one left this flag in place, Has and GetBool below
        // would still find it.
        ASSERT_FALSE(settings.LoadText("show_promo_farm: true\n", "good"));
        auto error = settings.LoadText(c.text, "settings/flags.yaml");
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->file, "settings/flags.yaml");
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_EQ(error->field, c.field) << c.text;
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->ToString();
        EXPECT_FALSE(settings.Has("show_promo_farm")) << "no half-loaded or stale flags: " << c.text;
        EXPECT_FALSE(settings.GetBool("show_promo_farm", false));
    }
}

TEST(RemoteSettings, FilesMissingEmptyAndPresent) {
    const test_support::TestDir dir;
    RemoteSettings settings;
    EXPECT_FALSE(settings.LoadFile((dir / "missing.yaml").string())) << "missing means defaults";
    EXPECT_TRUE(settings.GetBool("show_promo_farm", true));

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile opens it. The same goes for the files written below.
    std::ofstream(dir / "empty.yaml") << "# nothing set\n";
    EXPECT_FALSE(settings.LoadFile((dir / "empty.yaml").string()));

    std::ofstream(dir / "flags.json") << R"({"show_promo_farm": false})";
    ASSERT_FALSE(settings.LoadFile((dir / "flags.json").string()));
    EXPECT_FALSE(settings.GetBool("show_promo_farm", true));

    // An unclosed list. The flag is still false from flags.json, so asking with a default of true
    // shows whether the old value is gone.
    std::ofstream(dir / "broken.yaml") << "show_promo_farm: [\n";
    auto error = settings.LoadFile((dir / "broken.yaml").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, (dir / "broken.yaml").string());
    EXPECT_TRUE(settings.GetBool("show_promo_farm", true)) << "back to defaults";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::services
