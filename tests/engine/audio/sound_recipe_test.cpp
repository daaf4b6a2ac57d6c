/*
 * Checks that recipe YAML turns into recipes, or into one error that says exactly where and what
 * is wrong. A table of bad texts feeds a parameterised test, which compares position, object path,
 * field and message with the values in each row. Separate tests cover the values read from good
 * text and the frequencies of note names. The last group writes YAML files to a directory of its
 * own and loads them through a bank, where a failed load must leave the bank's contents as they
 * were.
 */
#include "engine/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/sound_bank.h"
#include "tests/support/test_dir.h"

namespace engine::audio {
namespace {

struct BadRecipe {
    const char* label;
    const char* text;
    // Both count from 1. A bad value or an unwanted key is reported at its own first character, a
    // missing field at the start of the map that lacks it.
    int line, column;
    // Empty when the error belongs to no recipe, as with a syntax error or a top level that is a
    // list.
    const char* object;
    // A dotted path inside the recipe, with list indexes from 0. It is empty when the recipe as a
    // whole is at fault, as for the clip of 50 + 1 + 20 = 71 s.
    const char* field;
    const char* message;  // a fragment the message must contain
};

// Columns have to be counted in the text by hand: in the first row four spaces, "- wave:" and one
// more space fill 12 columns, so the bad word starts at 13. That row must stay first, because
// ErrorTextNamesFileLineRecipeAndField reads it by index.
const BadRecipe kBadRecipes[] = {
    {"unknown waveform",
     "pop:\n  layers:\n    - wave: sqare\n      freq: 400\n      envelope: {attack: 0.01, decay: 0.1}\n",
     3, 13, "pop", "layers[0].wave", "unknown waveform \"sqare\"; expected sine, triangle, square, saw or noise"},
    {"missing decay",
     "pop:\n  layers:\n    - wave: sine\n      freq: 400\n      envelope: {attack: 0.01}\n",
     5, 17, "pop", "layers[0].envelope.decay", "missing field \"decay\""},
    {"negative duration",
     "pop:\n  layers:\n    - {wave: sine, freq: 400, envelope: {attack: 0.01, decay: -0.1}}\n",
     3, 63, "pop", "layers[0].envelope.decay", "expected a duration >= 0 s, got -0.1"},
    {"missing pitch",
     "a: {layers: [{wave: sine, freq: 440, envelope: {attack: 0, decay: 1}}]}\nb:\n  layers:\n    - wave: saw\n"
     "      envelope: {attack: 0, decay: 1}\n",
     4, 7, "b", "layers[0].freq", "missing field \"freq\" (or \"sweep\")"},
    {"typo in a field name",
     "pop:\n  layers:\n    - {wave: sine, freq: 400, volum: 0.5, envelope: {attack: 0, decay: 1}}\n",
     3, 31, "pop", "layers[0].volum", "unknown field \"volum\""},
    {"text where a number is due",
     "pop:\n  layers:\n    - {wave: sine, freq: loud, envelope: {attack: 0, decay: 1}}\n",
     3, 26, "pop", "layers[0].freq", "expected a frequency from 20 to 20000 Hz, got \"loud\""},
    {"noise with a pitch",
     "hiss:\n  layers:\n    - {wave: noise, freq: 400, envelope: {attack: 0, decay: 1}}\n",
     3, 21, "hiss", "layers[0].freq", "noise has no pitch"},
    {"sustain that would end in a click",
     "hum:\n  layers:\n    - {wave: sine, freq: 400, envelope: {attack: 0, decay: 1, sustain: 0.5, hold: 1}}\n",
     3, 41, "hum", "layers[0].envelope.release", "needs a release"},
    {"clip longer than a minute",
     "long:\n  layers:\n    - {wave: sine, freq: 400, start: 50, envelope: {attack: 1, decay: 20}}\n",
     1, 1, "long", "", "the clip would be 71 s long; at most 60 s"},
    {"layers and sequence together",
     "x:\n  layers: [{wave: sine, freq: 400, envelope: {attack: 0, decay: 1}}]\n  sequence: {tempo: 90}\n",
     3, 3, "x", "sequence", "give layers or sequence, not both"},
    {"tempo out of range",
     "m:\n  sequence:\n    tempo: 0\n    tracks: [{instrument: {wave: sine, envelope: {attack: 0, decay: 1}}, notes: C4}]\n",
     3, 12, "m", "sequence.tempo", "expected a tempo from 20 to 400"},
    {"unknown note, pointing at the note",
     "m:\n  sequence:\n    tempo: 90\n    tracks:\n      - instrument: {wave: sine, envelope: {attack: 0, decay: 1}}\n"
     "        notes: [\"C4 E4\", \"G4 H4:2\"]\n",
     6, 30, "m", "sequence.tracks[0].notes[1]", "unknown note \"H4\" in \"H4:2\""},
    {"bad note length",
     "m:\n  sequence:\n    tempo: 90\n    tracks:\n      - instrument: {wave: sine, envelope: {attack: 0, decay: 1}}\n"
     "        notes: C4:0\n",
     6, 16, "m", "sequence.tracks[0].notes", "bad length in \"C4:0\""},
    {"hold in an instrument (notes set it)",
     "m:\n  sequence:\n    tempo: 90\n    tracks:\n"
     "      - instrument: {wave: sine, envelope: {attack: 0, decay: 1, hold: 1}}\n        notes: C4\n",
     5, 66, "m", "sequence.tracks[0].instrument.envelope.hold", "unknown field \"hold\""},
    {"syntax error", "pop:\n  layers: [\n    {wave: sine\n", 4, 1, "", "", "YAML syntax error"},
    {"not a map", "- pop\n- plop\n", 1, 1, "", "", "expected a map from recipe name to recipe"},
};

class BadRecipeTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipeTest, GivesOneErrorNamingWhereAndWhat) {
    const BadRecipe& c = GetParam();
    std::vector<SoundRecipe> out;
    std::optional<DataError> error = ParseSoundRecipes(c.text, "sounds/test.yaml", out);
    // Has to be an ASSERT: the checks below dereference the error.
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(out.empty()) << "nothing is half-loaded";
    EXPECT_EQ(error->file, "sounds/test.yaml");
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->column, c.column);
    EXPECT_EQ(error->objectPath, c.object);
    EXPECT_EQ(error->field, c.field);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->ToString();
}

INSTANTIATE_TEST_SUITE_P(Table, BadRecipeTest, ::testing::ValuesIn(kBadRecipes),
                         [](const ::testing::TestParamInfo<BadRecipe>& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so two labels must not differ in
                             // punctuation alone. "missing decay" becomes "missing_decay".
                             std::string n = p.param.label;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(SoundRecipe, ErrorTextNamesFileLineRecipeAndField) {
    std::vector<SoundRecipe> out;
    auto error = ParseSoundRecipes(kBadRecipes[0].text, "sounds/test.yaml", out);
    ASSERT_TRUE(error);
    // The table test looks for fragments; here the whole text is fixed, including the
    // file:line:column prefix.
    EXPECT_EQ(error->ToString(),
              "sounds/test.yaml:3:13: object pop, field layers[0].wave, unknown waveform \"sqare\"; "
              "expected sine, triangle, square, saw or noise");
}

TEST(SoundRecipe, ReadsLayersWithDefaultsAndSequencesWithChordsAndRests) {
    const char* text =
        "pop:\n"
        "  layers:\n"
        "    - wave: triangle\n"
        "      sweep: {from: 300, to: 900, curve: linear}\n"
        "      envelope: {attack: 0.01, decay: 0.1}\n"
        "      start: 0.05\n"
        "song:\n"
        "  sequence:\n"
        "    tempo: 120\n"
        "    loop: false\n"
        "    tracks:\n"
        "      - instrument: {wave: sine, envelope: {attack: 0.01, decay: 0.1, sustain: 0.5, release: 0.4}}\n"
        "        notes: [\"C4 R:2\", \"C4+E4+G4:0.5\"]\n";
    std::vector<SoundRecipe> out;
    // The returned optional holds an error, so an empty one means success.
    ASSERT_FALSE(ParseSoundRecipes(text, "t.yaml", out));
    ASSERT_EQ(out.size(), 2u);

    const SoundRecipe& pop = out[0];
    EXPECT_EQ(pop.line, 1);
    ASSERT_EQ(pop.layers.size(), 1u);
    EXPECT_EQ(pop.layers[0].wave, Waveform::Triangle);
    EXPECT_EQ(pop.layers[0].curve, SweepCurve::Linear);
    // The sweep's "from" lands in frequency, the same field a plain "freq" fills.
    EXPECT_FLOAT_EQ(pop.layers[0].frequency, 300);
    EXPECT_FLOAT_EQ(pop.layers[0].sweepTo, 900);
    EXPECT_FLOAT_EQ(pop.layers[0].volume, 1);
    EXPECT_FALSE(pop.IsStereo());
    // Start 0.05 + attack 0.01 + decay 0.1 = 0.16 s; the start offset counts towards the length.
    EXPECT_NEAR(pop.Seconds(), 0.16, 1e-6);

    const SoundRecipe& song = out[1];
    EXPECT_EQ(song.line, 7);
    ASSERT_TRUE(song.sequence);
    const auto& notes = song.sequence->tracks[0].notes;
    ASSERT_EQ(notes.size(), 2u);  // the rest takes time but is no note
    // C4 has no length and so takes one beat (0 to 1), the rest takes beats 1 to 3, and the chord
    // therefore starts at beat 3.
    EXPECT_FLOAT_EQ(notes[1].beat, 3);
    EXPECT_FLOAT_EQ(notes[1].beats, 0.5f);
    // Notes joined by "+" make one note with several frequencies, not three notes.
    EXPECT_EQ(notes[1].frequencies.size(), 3u);
    // 1 + 2 + 0.5 beats, the rest included.
    EXPECT_FLOAT_EQ(song.sequence->beats, 3.5f);
    // Not looping: the last note's release rings past the end of the bar.
    EXPECT_NEAR(song.Seconds(), 3 * 0.5 + 0.25 + 0.4, 1e-6);
}

TEST(SoundRecipe, NoteNamesGiveEqualTemperedFrequencies) {
    // Each semitone is a factor of 2^(1/12) from A4 = 440 Hz. C4 lies nine semitones below, so 440
    // * 2^(-9/12) = 261.626. The "a0" entry also shows that lower case is accepted.
    const std::pair<const char*, float> good[] = {
        {"A4", 440.0f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f}, {"a0", 27.5f}, {"B8", 7902.13f}};
    for (const auto& [name, hz] : good) {
        auto f = NoteFrequency(name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(*f, hz, 0.01f) << name;
    }
    // B8 above is accepted and C9 refused, so the range ends with octave 8. A name without an
    // octave, or with a second digit, is refused too.
    for (const char* bad : {"H4", "C9", "C", "C#", "Cx4", "", "C44"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

class SoundBankFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::MakeTestDir();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load reads it.
    void Write(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }
    std::filesystem::path dir_;
};

// A recipe body without its name, so that tests can put any name before it. Its 0.1 s gives 4800
// frames at 48000 Hz.
constexpr const char* kTone = "{layers: [{wave: sine, freq: 440, envelope: {attack: 0, decay: 0.1}}]}";

TEST_F(SoundBankFiles, NameUsedInTwoFilesLoadsNothing) {
    Write("a.yaml", (std::string("tick: ") + kTone + "\n").c_str());
    Write("b.yaml", (std::string("tock: ") + kTone + "\ntick: " + kTone + "\n").c_str());
    SoundBank bank;
    auto error = bank.LoadDirectory(dir_.string(), 48000);
    ASSERT_TRUE(error);
    // The clash is reported at the second use, in b.yaml, while the message points back to the
    // first. This relies on a.yaml being read before b.yaml.
    EXPECT_EQ(error->file, (dir_ / "b.yaml").string());
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->objectPath, "tick");
    EXPECT_NE(error->message.find("a.yaml:1"), std::string::npos) << error->ToString();
    // Even "tock", which clashes with nothing, must be absent: the directory loads as a whole or
    // not at all.
    EXPECT_TRUE(bank.Names().empty());
}

TEST_F(SoundBankFiles, BadFileLeavesEarlierClipsInPlace) {
    Write("a.yaml", (std::string("tick: ") + kTone + "\n").c_str());
    SoundBank bank;
    ASSERT_FALSE(bank.LoadDirectory(dir_.string(), 48000));
    const SoundClip* tick = bank.Find("tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->Frames(), 4800);

    Write("c.yaml", "tock: {layers: [{wave: sine}]}\n");
    // True means that an error came back: the layer has neither pitch nor envelope.
    EXPECT_TRUE(bank.LoadFile((dir_ / "c.yaml").string(), 48000));
    // Compares addresses, not contents: a failed load must not move or rebuild clips, since
    // callers may still hold pointers to them.
    EXPECT_EQ(bank.Find("tick"), tick);
    EXPECT_EQ(bank.Find("tock"), nullptr);

    auto missing = bank.LoadDirectory((dir_ / "nowhere").string(), 48000);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->message.find("does not exist"), std::string::npos);
    auto missingFile = bank.LoadFile((dir_ / "nowhere.yaml").string(), 48000);
    ASSERT_TRUE(missingFile);
    EXPECT_EQ(missingFile->file, (dir_ / "nowhere.yaml").string());
}

}  // namespace
}  // namespace engine::audio
