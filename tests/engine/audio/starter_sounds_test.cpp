// The game's own recipes in content/sounds: present, soft, short and well formed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_writer.h"
#include "tests/support/test_dir.h"

namespace engine::audio {
namespace {

// PLAYSET_ROOT from the environment wins; if it is unset or empty, the path set at compile time is
// used.
std::string SoundsDir() {
    const char* root = std::getenv("PLAYSET_ROOT");
    return std::string(root && *root ? root : PLAYSET_SOURCE_ROOT) + "/content/sounds";
}

struct Expected {
    const char* name;
    // Both bounds are inclusive. Equal bounds pin the length, as for the music loop: 32 beats * 60
    // / 92 = about 20.87 s.
    double minSeconds, maxSeconds;
};

// One-shots stay short; the music loop is exactly 8 bars of 4 beats at 92 bpm.
const Expected kStarter[] = {
    {"pickup_pop", 0.05, 0.3},   {"release_plop", 0.05, 0.3}, {"landing_thud", 0.1, 0.4},
    {"tap_click", 0.02, 0.15},   {"door_knock", 0.2, 0.5},    {"sparkle", 0.3, 1.0},
    {"drawer_slide", 0.3, 0.8},  {"cabinet_chime", 0.6, 1.5}, {"music_house", 32 * 60.0 / 92, 32 * 60.0 / 92},
    {"pop", 0.04, 0.2},          {"button_click", 0.02, 0.1}, {"door_open", 0.2, 0.6},
    {"door_close", 0.2, 0.5},
};

// Taken over the samples of all channels together, on a scale where 1 is full level.
struct Level {
    float peak = 0;
    double rms = 0;
};

Level Measure(const SoundClip& c) {
    Level l;
    double sum = 0;
    for (float s : c.samples) {
        l.peak = std::max(l.peak, std::fabs(s));
        // Summed as double, because the music has about a million frames and a float total of that
        // size would lose the small squares.
        sum += static_cast<double>(s) * s;
    }
    // An empty clip counts as silent; dividing by its size would give NaN.
    l.rms = c.samples.empty() ? 0 : std::sqrt(sum / c.samples.size());
    return l;
}

class StarterSounds : public ::testing::TestWithParam<int> {
protected:
    // Runs once for the suite rather than before each test, so the recipes are synthesized once
    // per rate and the tests only read the banks.
    static void SetUpTestSuite() {
        for (int rate : {44100, 48000}) {
            // The comparison serves as the index: 44100 goes to bank 0 and 48000 to bank 1. A
            // third rate would land in bank 0 and need another scheme.
            auto error = banks_[rate == 48000].LoadDirectory(SoundsDir(), rate);
            ASSERT_FALSE(error) << error->ToString();
        }
    }
    static SoundBank banks_[2];
};
SoundBank StarterSounds::banks_[2];

TEST_P(StarterSounds, EveryRecipeIsAudibleSoftAndOfItsLength) {
    const int rate = GetParam();
    const SoundBank& bank = banks_[rate == 48000];
    const test_support::TestDir dir;
    for (const Expected& e : kStarter) {
        SCOPED_TRACE(e.name);
        const SoundClip* clip = bank.Find(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, rate);
        // A clip has a whole number of frames, so its length may miss the exact value by a
        // fraction of one. The music at 44100 Hz would need about 920347.8 frames.
        EXPECT_GE(clip->Seconds(), e.minSeconds - 1.0 / rate);
        EXPECT_LE(clip->Seconds(), e.maxSeconds + 1.0 / rate);

        Level l = Measure(*clip);
        EXPECT_GT(l.rms, 0.02) << "not silent";
        EXPECT_LT(l.peak, 0.99f) << "not clipped";
        EXPECT_GE(l.peak, 0.4f) << "soft, but heard";
        EXPECT_LE(l.peak, 0.75f) << "soft";
        // rfind at position 0 is a "starts with" test: a clip loops exactly when its name begins
        // with "music".
        EXPECT_EQ(clip->loop, std::string(e.name).rfind("music", 0) == 0);

        // Written out as a WAV one can listen to: header and size agree with the clip.
        const std::filesystem::path wav = dir / (std::string(e.name) + ".wav");
        ASSERT_TRUE(WriteWav(wav.string(), *clip));
        // A 44-byte header, then two bytes for each sample; samples already counts both channels
        // of a stereo clip.
        EXPECT_EQ(std::filesystem::file_size(wav), 44 + clip->samples.size() * 2);
        std::ifstream in(wav, std::ios::binary);
        char header[44];
        in.read(header, 44);
        EXPECT_EQ(std::string(header, 4), "RIFF");
        EXPECT_EQ(std::string(header + 8, 8), "WAVEfmt ");
        // The channel count is a little-endian 16-bit field; its low byte is enough for such small
        // numbers.
        EXPECT_EQ(header[22], clip->channels);
        uint32_t wavRate;
        // Copied rather than cast, since the bytes in the buffer need not be aligned for a 32-bit
        // read. The comparison expects a little-endian machine.
        std::memcpy(&wavRate, header + 24, 4);
        EXPECT_EQ(wavRate, static_cast<uint32_t>(rate));
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Rates, StarterSounds, ::testing::Values(44100, 48000));

// Uses a bank of its own, as a plain TEST does not share the one filled by the fixture.
TEST(StarterSoundsLoop, MusicLoopJoinsWithoutAJump) {
    SoundBank bank;
    ASSERT_FALSE(bank.LoadDirectory(SoundsDir(), 48000));
    const SoundClip* music = bank.Find("music_house");
    ASSERT_NE(music, nullptr);
    // The last frame runs into the first as smoothly as any two neighbouring frames.
    const int ch = music->channels;
    // Frames are interleaved, so frame i starts at samples[i * ch]; only the first channel is
    // compared.
    const int64_t last = music->Frames() - 1;
    float largestStep = 0;
    for (int64_t i = 1; i < music->Frames(); ++i)
        largestStep = std::max(largestStep, std::fabs(music->samples[i * ch] - music->samples[(i - 1) * ch]));
    EXPECT_LE(std::fabs(music->samples[0] - music->samples[last * ch]), largestStep);
}

}  // namespace
}  // namespace engine::audio
