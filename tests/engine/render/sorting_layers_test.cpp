/*
 * Checks the table that maps sorting layer names to back-to-front indices, first with the
 * project's own file and then with short texts. The project tests load the file and compare the
 * indices of the layers the game names. The error tests parse a good table and then a bad one, to
 * see both the reported position and the survival of the first table. The lookup tests contrast
 * IndexOf, which answers -1 for an unknown name, with Require, which throws.
 */
#include "engine/render/sorting_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::render {
namespace {

std::string ProjectFile() { return std::string(PLAYSET_SOURCE_ROOT) + "/content/project/sorting_layers.yaml"; }

// Pads to two digits, so level 1 is "Floor01" and level 36 is "Floor36", the spelling that the
// exact-match lookup needs.
std::string FloorName(int level) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Floor%02d", level);
    return buf;
}

TEST(SortingLayersProject, HoldsEveryLayerTheGameNames) {
    SortingLayers layers;
    auto error = layers.LoadFile(ProjectFile());
    ASSERT_FALSE(error) << error->ToString();
    std::vector<std::string> names = {"Default", "HiddenShelves03", "HiddenShelves02", "Shelves00", "Shelves",
                                      "Staircase01", "Staircase02", "Staircase03", "Selected", "CharacterDrawer",
                                      "HiddenDoll", "Furniture", "Characters", "Props", "Background",
                                      "Foreground", "Effects"};
    // The floors must run through 36 without a gap, as the order test below compares each level
    // with the next.
    for (int level = 1; level <= 36; ++level) names.push_back(FloorName(level));
    for (const std::string& n : names) EXPECT_GE(layers.IndexOf(n), 0) << n;
}

// Each pair must draw back (first) to front (second).
TEST(SortingLayersProject, DrawsInTheOrderTheGameRelies) {
    SortingLayers layers;
    ASSERT_FALSE(layers.LoadFile(ProjectFile()));
    // An absent name yields -1, which sorts before every real layer, so a name used in these pairs
    // must also be in the list of the test above, which checks that it exists.
    auto at = [&](const std::string& n) { return layers.IndexOf(n); };
    const std::vector<std::pair<std::string, std::string>> backToFront = {
        {"Background", "Default"},          {"HiddenShelves03", "HiddenShelves02"},
        {"HiddenShelves02", "Shelves00"},   {"Shelves00", "Shelves"},
        {"Shelves", "HiddenDoll"},          {"HiddenDoll", "Floor01"},
        {"Staircase01", "Staircase02"},     {"Staircase02", "Staircase03"},
        {"Floor36", "Selected"},            {"Furniture", "Selected"},
        {"Characters", "Selected"},         {"Foreground", "Selected"},
        {"Selected", "CharacterDrawer"},
    };
    for (const auto& [back, front] : backToFront) EXPECT_LT(at(back), at(front)) << back << " vs " << front;
    // Stops at 35 because each step looks one level ahead. With the pairs HiddenDoll to Floor01
    // and Floor36 to Selected, this chain puts all 36 floors between the doll and the selection.
    for (int level = 1; level < 36; ++level) EXPECT_LT(at(FloorName(level)), at(FloorName(level + 1))) << level;
    // Nothing but the shelves and the sleeper sits between the backdrop layers and floor 1.
    EXPECT_EQ(at("HiddenDoll"), at("Shelves") + 1);
}

struct BadFile {
    const char* name;
    const char* text;
    int line;
    const char* field;
    const char* messagePart;
};

class SortingLayersErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SortingLayersErrors, NameLineAndFieldAndKeepTheTable) {
    const BadFile& c = GetParam();
    SortingLayers layers;
    // Loads a valid table first, so that there is something for the failing Parse to leave alone.
    // A parser that filled the table as it read would fail the count at the end.
    ASSERT_FALSE(layers.Parse("layers: [Back, Front]", "good.yaml"));
    auto error = layers.Parse(c.text, "layers.yaml");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "layers.yaml");
    EXPECT_EQ(error->line, c.line) << error->ToString();
    EXPECT_EQ(error->field, c.field) << error->ToString();
    EXPECT_NE(error->message.find(c.messagePart), std::string::npos) << error->ToString();
    EXPECT_EQ(layers.Count(), 2);  // the earlier table is untouched
    EXPECT_EQ(layers.IndexOf("Front"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortingLayersErrors,
    ::testing::Values(BadFile{"duplicate", "layers:\n  - A\n  - B\n  - A\n", 4, "layers[2]", "twice"},
                      BadFile{"not_a_name", "layers:\n  - A\n  - {x: 1}\n", 3, "layers[1]", "layer name"},
                      BadFile{"empty_name", "layers:\n  - A\n  - \"\"\n", 3, "layers[1]", "layer name"},
                      BadFile{"empty_list", "layers: []\n", 1, "layers", "non-empty"},
                      BadFile{"unknown_key", "layers: [A]\nlayer: [B]\n", 2, "layer", "unknown key"},
                      BadFile{"syntax", "layers: [A, B\n", 2, "", "syntax"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(SortingLayersLookup, UnknownNamesAtRunTimeAndInData) {
    SortingLayers layers;
    ASSERT_FALSE(layers.Parse("layers: [Back, Front]", "l.yaml"));
    EXPECT_EQ(layers.IndexOf("Front"), 1);
    // Lookup is case-sensitive.
    EXPECT_EQ(layers.IndexOf("front"), -1);
    EXPECT_EQ(layers.Name(5), "");

    // Stands for the place in a data file that names the layer; Require must pass it on unchanged,
    // so that the error points at the scene and not at the layer table.
    DataError where;
    where.file = "house.scene";
    where.line = 12;
    where.field = "SpriteRenderer.sortingLayer";
    EXPECT_EQ(layers.Require("Back", where), 0);
    try {
        layers.Require("Flor01", where);
        // Without this, a Require that returned normally would let the test pass.
        FAIL() << "expected a DataException";
    } catch (const DataException& ex) {
        EXPECT_EQ(ex.error.file, "house.scene");
        EXPECT_EQ(ex.error.line, 12);
        EXPECT_EQ(ex.error.field, "SpriteRenderer.sortingLayer");
        EXPECT_NE(ex.error.message.find("\"Flor01\""), std::string::npos);
    }
}

// An unreadable file comes back as a returned error carrying the path asked for, not as an
// exception.
TEST(SortingLayersLookup, MissingFileIsADataError) {
    SortingLayers layers;
    auto error = layers.LoadFile("/nonexistent/sorting_layers.yaml");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "/nonexistent/sorting_layers.yaml");
}

}  // namespace
}  // namespace engine::render
