/*
 * Checks the loaders for animator controllers and particle effects from both sides. A table of
 * broken YAML texts goes through one parameterised test, which expects a single error with its
 * file, line, column, object and field, and no definitions loaded. Two further tests cover a good
 * entry followed by a bad one, and paths that do not exist. The last two find the real content
 * folders through Root and YamlFiles, load what they hold and run the results in their runtimes,
 * so a broken asset fails here before a game loads it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animator_runtime.h"
#include "engine/anim/particle_system_runtime.h"

namespace {

using engine::DataError;
using engine::anim::AnimatorControllerDef;
using engine::anim::ParticleEffectDef;

// Picks which of the two parsers a row's text goes to, since both kinds share one table.
enum class Kind { Controller, Effect };

// One broken text and the error it must give. The rows hold only plain pointers to literals, so
// the table can be a constant array.
struct BadText {
    const char* name;
    Kind kind;
    const char* text;
    // Line and column count from 1 and point into text.
    int line;
    int column;
    const char* object;   // the controller or effect named in the message
    // Path inside the object, with list items counted from 0: the second key of the first track of
    // clip k is clips.k.tracks[0].keys[1].
    const char* field;
    const char* message;  // a part of the message
};

// Hides the two definition types from the table test: it hands back the error, and through loaded
// only the number of definitions the parser left in its output. The vector is local, so the
// definitions themselves are dropped on return.
std::optional<DataError> Parse(Kind kind, const std::string& text, size_t& loaded) {
    if (kind == Kind::Controller) {
        std::vector<std::shared_ptr<const AnimatorControllerDef>> out;
        auto err = engine::anim::ParseAnimatorControllers(text, "bad.yaml", out);
        loaded = out.size();
        return err;
    }
    std::vector<std::shared_ptr<const ParticleEffectDef>> out;
    auto err = engine::anim::ParseParticleEffects(text, "bad.yaml", out);
    loaded = out.size();
    return err;
}

// Takes up exactly three lines, which the test that appends a bad controller relies on for its
// expected line number.
constexpr const char* kGood = "ok:\n  default: S\n  states: {S: {}}\n";

const BadText kBadTexts[] = {
    {"syntax_error", Kind::Controller, "ok:\n  default: S\n  states: {S: {}\n", 4, 1, "", "", "YAML syntax error"},
    {"unknown_state_in_transition", Kind::Controller,
     "c:\n  triggers: [Go]\n  default: A\n  states: {A: {}}\n  transitions:\n    - {from: A, to: B, trigger: Go}\n",
     6, 21, "c", "transitions[0].to", "unknown state \"B\""},
    {"unknown_from_state", Kind::Controller,
     "c:\n  default: A\n  states: {A: {}}\n  transitions: [{from: X, to: A, exit: true}]\n", 4, 24, "c",
     "transitions[0].from", "unknown state \"X\""},
    {"unknown_parameter", Kind::Controller,
     "c:\n  default: A\n  states: {A: {}, B: {}}\n  transitions: [{from: A, to: B, trigger: Open}]\n", 4, 43, "c",
     "transitions[0].trigger", "unknown parameter \"Open\""},
    {"trigger_used_as_bool", Kind::Controller,
     "c:\n  triggers: [Open]\n  default: A\n  states: {A: {}, B: {}}\n  transitions: [{from: A, to: B, bool: Open}]\n",
     5, 40, "c", "transitions[0].bool", "\"Open\" is a trigger, not a bool"},
    {"unknown_default_state", Kind::Controller, "c:\n  default: Nowhere\n  states: {A: {}}\n", 2, 12, "c", "default",
     "unknown state \"Nowhere\""},
    {"keyframes_out_of_order", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k:\n      length: 1\n      tracks:\n"
     "        - property: rotation\n          keys: [{t: 0.5, v: 0}, {t: 0.2, v: 9}]\n",
     9, 38, "c", "clips.k.tracks[0].keys[1].t", "keyframes out of order"},
    {"key_beyond_clip_length", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k:\n      length: 1\n"
     "      tracks: [{property: rotation, keys: [{t: 2, v: 0}]}]\n",
     7, 48, "c", "clips.k.tracks[0].keys[0].t", "within the clip"},
    {"negative_length", Kind::Controller, "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k: {length: -1}\n",
     5, 17, "c", "clips.k.length", "must not be negative"},
    {"looping_zero_length", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k: {length: 0, loop: true}\n", 5, 17, "c",
     "clips.k.length", "a looping clip needs a length above 0"},
    {"unknown_curve", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k:\n      length: 1\n"
     "      tracks: [{property: scale, curve: sine, keys: [{t: 0, v: 1}]}]\n",
     7, 41, "c", "clips.k.tracks[0].curve", "unknown curve \"sine\"; expected linear or step"},
    {"unknown_property", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k:\n      length: 1\n"
     "      tracks: [{property: size, keys: [{t: 0, v: 1}]}]\n",
     7, 27, "c", "clips.k.tracks[0].property", "unknown property \"size\""},
    {"misspelt_field", Kind::Controller, "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k: {lenght: 1}\n", 5,
     9, "c", "clips.k.lenght", "unknown field \"lenght\""},
    {"wrong_value_type", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k:\n      length: 1\n"
     "      tracks: [{property: position, keys: [{t: 0, v: 3}]}]\n",
     7, 54, "c", "clips.k.tracks[0].keys[0].v", "expected [x, y]"},
    {"event_with_two_arguments", Kind::Controller,
     "c:\n  default: A\n  states: {A: {clip: k}}\n  clips:\n    k:\n      length: 1\n"
     "      events: [{t: 0, call: F, int: 1, string: x}]\n",
     7, 16, "c", "clips.k.events[0]", "at most one argument"},
    {"bool_transition_to_itself", Kind::Controller,
     "c:\n  bools: {On: false}\n  default: A\n  states: {A: {}}\n  transitions: [{from: A, to: A, bool: On}]\n", 5,
     17, "c", "transitions[0]", "restart it every frame"},
    {"effect_includes_itself", Kind::Effect,
     "a:\n  children: [b]\n  emitters: [{sprite: s, burst: 1, lifetime: 1, max: 1}]\nb:\n  children: [a]\n", 5, 14, "b",
     "children[0]", "effect \"a\" would include itself"},
    {"unknown_child_effect", Kind::Effect, "a:\n  children: [{effect: nope}]\n", 2, 23, "a", "children[0].effect",
     "unknown effect \"nope\""},
    {"lifetime_min_above_max", Kind::Effect, "a:\n  emitters: [{sprite: s, burst: 1, lifetime: [2, 1], max: 1}]\n", 2,
     46, "a", "emitters[0].lifetime", "min is above max"},
    {"missing_pool_size", Kind::Effect, "a:\n  emitters: [{sprite: s, burst: 1, lifetime: 1}]\n", 2, 14, "a",
     "emitters[0].max", "missing required field \"max\""},
    {"loop_without_duration", Kind::Effect,
     "a:\n  emitters: [{sprite: s, rate: 5, loop: true, lifetime: 1, max: 9}]\n", 2, 14, "a", "emitters[0].duration",
     "needs a duration of at least 0.01 s"},
    {"emits_nothing", Kind::Effect, "a:\n  emitters: [{sprite: s, rate: 5, lifetime: 1, max: 9}]\n", 2, 14, "a",
     "emitters[0]", "emits nothing"},
    {"bad_colour", Kind::Effect,
     "a:\n  emitters: [{sprite: s, burst: 1, lifetime: 1, max: 1, color: {start: gold}}]\n", 2, 72, "a",
     "emitters[0].color.start", "expected a colour"},
};

// Adds nothing to the base; it exists to give the parameterised test its suite name and parameter
// type.
class LoaderErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(LoaderErrors, GiveOneMessageWithItsPlaceAndLoadNothing) {
    const BadText& c = GetParam();
    // Starts at a value no row expects, so that the 0 checked below has to come from Parse.
    size_t loaded = 99;
    auto err = Parse(c.kind, c.text, loaded);
    // Must be an ASSERT, because the lines below dereference err.
    ASSERT_TRUE(err) << "accepted: " << c.text;
    EXPECT_EQ(loaded, 0u);
    EXPECT_EQ(err->file, "bad.yaml");
    EXPECT_EQ(err->line, c.line) << err->ToString();
    EXPECT_EQ(err->column, c.column) << err->ToString();
    EXPECT_EQ(err->objectPath, c.object) << err->ToString();
    EXPECT_EQ(err->field, c.field) << err->ToString();
    // Looks for a part only, so the wording around it may change without touching the table.
    EXPECT_NE(err->message.find(c.message), std::string::npos) << err->ToString();
}

// The lambda names each case after its row, so a failure shows the mistake instead of an index.
// GoogleTest needs these names to be unique within the suite and free of spaces and punctuation,
// which binds the name column of the table.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderErrors, ::testing::ValuesIn(kBadTexts),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Loading is all or nothing for a text: the valid first controller must not stay in out when the
// second one fails.
TEST(LoaderFiles, AGoodControllerBeforeABadOneIsNotKept) {
    std::vector<std::shared_ptr<const AnimatorControllerDef>> out;
    auto err = engine::anim::ParseAnimatorControllers(std::string(kGood) + "bad:\n  default: X\n  states: {S: {}}\n",
                                                      "two.yaml", out);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->line, 5);
    EXPECT_TRUE(out.empty());
}

TEST(LoaderFiles, MissingFilesAreDataErrors) {
    std::vector<std::shared_ptr<const AnimatorControllerDef>> controllers;
    std::vector<std::shared_ptr<const ParticleEffectDef>> effects;
    auto a = engine::anim::LoadAnimatorControllerFile("/nonexistent/anim.yaml", controllers);
    auto b = engine::anim::LoadParticleEffectFile("/nonexistent/fx.yaml", effects);
    // Both are checked at once, since each is dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->file, "/nonexistent/anim.yaml");
    EXPECT_EQ(b->file, "/nonexistent/fx.yaml");
}

// The environment variable wins when it is set and not empty, so the tests can run against another
// tree; otherwise the path compiled in through PLAYSET_SOURCE_ROOT is used. The null test has to
// come before the look at the first character.
std::filesystem::path Root() {
    const char* env = std::getenv("PLAYSET_ROOT");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(PLAYSET_SOURCE_ROOT);
}

std::vector<std::string> YamlFiles(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    // Looks at this folder only, not at subfolders, and in no fixed order. The extension must
    // match exactly, so a file ending in ".yml" is passed over. A missing folder makes the
    // iterator throw, which fails the calling test.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".yaml") files.push_back(entry.path().string());
    return files;
}

// Every shipped controller loads and runs through each of its triggers.
TEST(ContentFiles, ControllersLoadAndRun) {
    std::vector<std::shared_ptr<const AnimatorControllerDef>> defs;
    auto files = YamlFiles(Root() / "content/anim");
    // Without this an empty folder would let the loops below pass with nothing tested.
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        auto err = engine::anim::LoadAnimatorControllerFile(f, defs);
        // The streamed text is evaluated only when the check fails, so err is dereferenced only
        // when it holds an error.
        EXPECT_FALSE(err) << err->ToString();
    }
    // Discards events and values: the test is about running through the states, not about what
    // they put out.
    struct Null : engine::anim::AnimatorOutput {
        void OnEvent(const engine::anim::AnimationEventDef&) override {}
        void OnValue(const engine::anim::AnimatedValue&) override {}
    } out;
    for (const auto& def : defs) {
        engine::anim::AnimatorRuntime rt(def);
        for (const auto& p : def->parameters) {
            if (p.isTrigger) rt.SetTrigger(p.name);
            // 30 steps of 0.1 s give 3 s after each parameter. The runtime is kept between
            // parameters, so a trigger is set in whatever state the earlier ones led to. A
            // parameter that is no trigger just adds running time.
            for (int i = 0; i < 30; ++i) rt.Update(0.1f, out);
        }
    }
}

// Every shipped effect loads and, once stopped, ends within its longest lifetime.
TEST(ContentFiles, EffectsLoadAndFinish) {
    std::vector<std::shared_ptr<const ParticleEffectDef>> defs;
    auto files = YamlFiles(Root() / "content/effects");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        auto err = engine::anim::LoadParticleEffectFile(f, defs);
        EXPECT_FALSE(err) << err->ToString();
    }
    for (const auto& def : defs) {
        SCOPED_TRACE(def->name);
        engine::anim::ParticleSystemRuntime fx(def, 1);
        fx.Play();
        // The peak over the first second is kept rather than the final count, because a short
        // burst may be over before the second ends.
        int most = 0;
        for (int i = 0; i < 60; ++i) {
            fx.Update(1.0f / 60);
            most = std::max(most, fx.LiveCount());
        }
        EXPECT_GT(most, 0);
        fx.Stop();
        // After Stop the youngest particle can live at most the longest lifetime, so that bounds
        // the wait.
        float longest = 0;
        for (const auto& e : def->emitters) longest = std::max(longest, e.lifetimeMax);
        // Runs a tenth of a second beyond the bound, which absorbs rounding to whole frames. With
        // a longest lifetime of 1 s this makes about 66 updates.
        for (float t = 0; t <= longest + 0.1f; t += 1.0f / 60) fx.Update(1.0f / 60);
        EXPECT_FALSE(fx.IsPlaying());
    }
}

}  // namespace
