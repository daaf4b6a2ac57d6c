/*
 * Renders small recipes to samples and measures the result instead of comparing it with stored
 * audio. Helpers turn YAML text into a recipe, and the tests pass it to Synthesize with a sample
 * rate. Pitch is then judged by counting zero crossings, loudness by the peak, and hiss by the
 * change between neighbouring samples. The last test compares a looping and an open rendering of
 * the same notes.
 */
#include "engine/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::audio {
namespace {

// Returns the first recipe, or an empty one after a failure. It uses EXPECT because ASSERT works
// only in functions that return void.
SoundRecipe Parse(const std::string& text) {
    std::vector<SoundRecipe> out;
    auto error = ParseSoundRecipes(text, "test.yaml", out);
    EXPECT_FALSE(error) << error->ToString();
    return out.empty() ? SoundRecipe{} : out.front();
}

SoundRecipe Tone(const std::string& layer) { return Parse("t: {layers: [" + layer + "]}"); }

// Counts sign changes in [from, to), with zero taken as positive, so passing through an exact zero
// counts once. The plain index suits mono clips only. One cycle gives two crossings.
int ZeroCrossings(const SoundClip& c, int64_t from, int64_t to) {
    int n = 0;
    for (int64_t i = from + 1; i < to; ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
    return n;
}

float Peak(const SoundClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::fabs(s));
    return p;
}

TEST(Synthesizer, LengthIsStartPlusEnvelopeAtEitherRate) {
    // 0.1 + 0.01 + 0.2 + 0.1 + 0.09 = 0.5 s, hence rate / 2 frames below.
    SoundRecipe r = Tone(
        "{wave: sine, freq: 440, start: 0.1, envelope: {attack: 0.01, decay: 0.2, sustain: 0.5, hold: 0.1, "
        "release: 0.09}}");
    for (int rate : {44100, 48000}) {
        SoundClip c = Synthesize(r, rate);
        EXPECT_EQ(c.sampleRate, rate);
        EXPECT_EQ(c.channels, 1);
        EXPECT_EQ(c.Frames(), rate / 2) << rate;
        // Silent before the start offset, sounding after it, back to silence at the end.
        EXPECT_EQ(Peak(SoundClip{"", rate, 1, false, {c.samples.begin(), c.samples.begin() + rate / 10}}), 0.0f);
        // This sample lies 0.01 s after the start offset, just where the attack ends.
        EXPECT_GT(std::fabs(c.samples[rate / 10 + rate / 100]), 0.0f);
        EXPECT_LT(std::fabs(c.samples.back()), 1e-3f);
    }
}

TEST(Synthesizer, OscillatorsHoldTheirPitch) {
    // 440 Hz for one second crosses zero about 880 times, whatever the waveform.
    for (const char* wave : {"sine", "triangle", "square", "saw"}) {
        SoundClip c = Synthesize(
            Tone(std::string("{wave: ") + wave +
                 ", freq: 440, envelope: {attack: 0.01, decay: 0.01, sustain: 1, hold: 1.1, release: 0.01}}"),
            48000);
        // Starts 50 ms in, after the 20 ms of attack and decay, and ends at frame 50400, before
        // the release begins at 1.12 s (frame 53760).
        int crossings = ZeroCrossings(c, 2400, 2400 + 48000);
        EXPECT_NEAR(crossings, 880, 4) << wave;
        EXPECT_LE(Peak(c), 1.1f) << wave;
        EXPECT_GT(Peak(c), 0.9f) << wave;
    }
}

TEST(Synthesizer, SweepMovesPitchFromStartToEnd) {
    for (const char* curve : {"linear", "exponential"}) {
        // Crossings / 0.05 s / 2 gives Hz: 20 crossings in the 50 ms window mean 200 Hz. The 480
        // frames left out at either end are the 10 ms attack and release. The wide tolerances
        // allow for the pitch moving within the window.
        SoundClip c = Synthesize(Tone(std::string("{wave: sine, sweep: {from: 200, to: 800, curve: ") + curve +
                                      "}, envelope: {attack: 0.01, decay: 0.01, sustain: 1, hold: 1, release: 0.01}}"),
                                 48000);
        // First and last 50 ms: about 200 Hz and about 800 Hz.
        EXPECT_NEAR(ZeroCrossings(c, 480, 480 + 2400) / 0.05 / 2, 205, 25) << curve;
        EXPECT_NEAR(ZeroCrossings(c, c.Frames() - 2400 - 480, c.Frames() - 480) / 0.05 / 2, 790, 40) << curve;
    }
}

TEST(Synthesizer, LowPassTakesTheHissOutOfNoise) {
    // The layer's closing brace is left off on purpose, so that each call can add more fields
    // before closing it.
    const char* layer = "{wave: noise, seed: 3, envelope: {attack: 0, decay: 0, sustain: 1, hold: 0.5, release: 0.01}";
    SoundClip raw = Synthesize(Tone(std::string(layer) + "}"), 48000);
    SoundClip soft = Synthesize(Tone(std::string(layer) + ", lowpass: 500}"), 48000);
    // Sample-to-sample change measures the high frequencies.
    auto roughness = [](const SoundClip& c) {
        double d = 0, e = 0;
        for (size_t i = 1; i < c.samples.size(); ++i) {
            d += std::fabs(c.samples[i] - c.samples[i - 1]);
            e += std::fabs(c.samples[i]);
        }
        // Divided by the total level, so that a filtered clip does not pass as smoother merely for
        // being quieter.
        return d / e;
    };
    EXPECT_GT(roughness(raw), 1.0);
    EXPECT_LT(roughness(soft), 0.15);
    EXPECT_EQ(Synthesize(Tone(std::string(layer) + "}"), 48000).samples, raw.samples) << "deterministic";
}

TEST(Synthesizer, PanMakesStereoAndLeansToOneSide) {
    SoundClip c = Synthesize(Tone("{wave: sine, freq: 300, pan: -0.5, envelope: {attack: 0.01, decay: 0.2}}"), 48000);
    ASSERT_EQ(c.channels, 2);
    double left = 0, right = 0;
    for (int64_t i = 0; i < c.Frames(); ++i) {
        left += std::fabs(c.samples[i * 2]);
        right += std::fabs(c.samples[i * 2 + 1]);
    }
    // At pan -0.5 the right channel gets half the level of the left.
    EXPECT_NEAR(right / left, 0.5, 0.01);
}

TEST(Synthesizer, LoopingSequenceIsExactlyItsBeatsAndWrapsItsTail) {
    // Shared by both clips, so they differ only in the loop flag. C4, a rest of 2 and G4 make 4
    // beats.
    const std::string body =
        "    tempo: 120\n"
        "    tracks:\n"
        "      - instrument: {wave: sine, envelope: {attack: 0.01, decay: 0.05, sustain: 0.5, release: 0.3}}\n"
        "        notes: \"C4 R:2 G4\"\n";
    SoundClip loop = Synthesize(Parse("m:\n  sequence:\n    loop: true\n" + body), 48000);
    SoundClip once = Synthesize(Parse("m:\n  sequence:\n    loop: false\n" + body), 48000);
    EXPECT_TRUE(loop.loop);
    EXPECT_FALSE(once.loop);
    EXPECT_EQ(loop.Frames(), 96000);  // 4 beats at 120 bpm
    // The extra 14400 frames are the 0.3 s release of G4, which starts when the last beat ends.
    EXPECT_EQ(once.Frames(), 96000 + 14400);
    // The looping clip's start is the open clip's start plus the tail that ran past the end.
    for (int64_t i = 0; i < 14400; i += 97)
        ASSERT_NEAR(loop.samples[i], once.samples[i] + once.samples[96000 + i], 1e-5f) << i;
    // The tail must be audible, or the comparison above would also pass for a loop that simply
    // dropped it.
    EXPECT_GT(Peak(SoundClip{"", 48000, 1, false, {once.samples.begin() + 96000, once.samples.end()}}), 0.05f);
}

}  // namespace
}  // namespace engine::audio
