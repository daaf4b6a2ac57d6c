/*
 * Tests the audio mixer in three settings. The SilentOutput tests move time by hand through Update
 * and check when voices end, pause, loop or go stale; the Mixing tests call Render themselves and
 * read the samples; the last test lets a real device pull the sound. Clips are made by Constant,
 * whose flat level turns each expected sample into simple arithmetic. Voices refer to clips by
 * address, so a clip has to stay alive while a voice may play it.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/sdl_audio_output.h"
#include "engine/audio/silent_audio_output.h"
#include "tests/support/alloc_counter.h"

namespace engine::audio {
namespace {

// At this rate a 60th of a second is exactly 800 frames and 5 ms are 240, which several tests
// below rely on.
constexpr int kRate = 48000;

// A constant-level clip: easy to see in the mix.
SoundClip Constant(double seconds, float level = 0.5f, int rate = kRate, int channels = 1) {
    SoundClip c;
    c.name = "constant";
    c.sampleRate = rate;
    c.channels = channels;
    // Counts whole frames first and then multiplies by the channels, so the length is always a
    // multiple of the channel count. Rounding keeps a product just below a whole number from
    // losing a frame. Zero seconds give an empty clip.
    c.samples.assign(static_cast<size_t>(std::llround(seconds * rate)) * channels, level);
    return c;
}

class SilentOutput : public ::testing::Test {
protected:
    // Stereo with a pool of 8 voices; the test of spare ids counts on that 8. It must be declared
    // before mixer, which refers into it.
    std::unique_ptr<AudioOutput> output = CreateSilentAudioOutput(kRate, 2, 8);
    Mixer& mixer = output->GetMixer();
    SoundClip halfSecond = Constant(0.5);

    // Returns a voice that has its clip but is not started, so each test chooses when to call
    // Play.
    VoiceId Voice(const SoundClip& clip) {
        VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, &clip);
        return v;
    }
};

TEST_F(SilentOutput, ClipEndsWhenItsLengthOfGameTimeHasPassed) {
    VoiceId v = Voice(halfSecond);
    EXPECT_FALSE(mixer.IsPlaying(v));
    mixer.Play(v);
    output->Update(0.49);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // The tolerance of 0.0001 s is about five frames at 48000 a second.
    EXPECT_NEAR(mixer.Time(v), 0.49, 1e-4);
    output->Update(0.02);
    EXPECT_FALSE(mixer.IsPlaying(v));
    // A finished voice reports 0, not the clip's length.
    EXPECT_EQ(mixer.Time(v), 0.0);
}

TEST_F(SilentOutput, FrameSizedStepsDoNotDrift) {
    VoiceId v = Voice(halfSecond);
    mixer.Play(v);
    int frames = 0;
    // The cap of 100 keeps a voice that never ends from hanging the test.
    while (mixer.IsPlaying(v) && frames < 100) {
        output->Update(1.0 / 60.0);
        ++frames;
    }
    // Each step is 800 frames and the clip has 24000. Losing even one frame to rounding would call
    // for a 31st step.
    EXPECT_EQ(frames, 30);  // 30 / 60 s is exactly the clip's length
}

TEST_F(SilentOutput, PausedVoiceResumesWhereItStopped) {
    VoiceId v = Voice(halfSecond);
    mixer.Play(v);
    output->Update(0.2);
    mixer.Pause(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_TRUE(mixer.IsPaused(v));
    // Twice the clip's length, so a pause that let time run on would end the voice.
    output->Update(1.0);
    EXPECT_NEAR(mixer.Time(v), 0.2, 1e-4);
    mixer.UnPause(v);
    // 0.2 + 0.29 = 0.49 s is just before the end, and the next step goes to 0.51 s.
    output->Update(0.29);
    EXPECT_TRUE(mixer.IsPlaying(v));
    output->Update(0.02);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(SilentOutput, PlayRestartsAndStopRewinds) {
    VoiceId v = Voice(halfSecond);
    mixer.Play(v);
    output->Update(0.3);
    mixer.Play(v);  // from the start again
    // Without the rewind the voice would stand at 0.6 s and be over.
    output->Update(0.3);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(mixer.Time(v), 0.0);
    mixer.UnPause(v);  // only a paused voice continues
    EXPECT_FALSE(mixer.IsPlaying(v));
    mixer.Pause(v);  // only a playing voice pauses
    EXPECT_FALSE(mixer.IsPaused(v));
}

TEST_F(SilentOutput, GlobalPauseHoldsEveryVoiceAndReleasesThemTogether) {
    VoiceId running = Voice(halfSecond);
    VoiceId pausedAlone = Voice(halfSecond);
    VoiceId startedDuringPause = Voice(halfSecond);
    mixer.Play(running);
    mixer.Play(pausedAlone);
    output->Update(0.1);
    mixer.Pause(pausedAlone);

    mixer.SetGlobalPause(true);
    mixer.Play(startedDuringPause);
    output->Update(2.0);
    EXPECT_TRUE(mixer.IsGlobalPaused());
    // Under the global pause a voice still counts as playing, while its own pause makes IsPlaying
    // false. Callers that wait for a sound to end depend on this difference.
    EXPECT_TRUE(mixer.IsPlaying(running)) << "held, not ended";
    EXPECT_NEAR(mixer.Time(running), 0.1, 1e-4);
    EXPECT_EQ(mixer.Time(startedDuringPause), 0.0) << "waits at its start";

    mixer.SetGlobalPause(false);
    EXPECT_TRUE(mixer.IsPaused(pausedAlone)) << "its own pause outlasts the global one";
    // running reaches 0.49 s and the voice started during the pause 0.39 s. The two steps after
    // this bring them past 0.5 s one after the other, which shows that each kept its own position.
    output->Update(0.39);
    EXPECT_TRUE(mixer.IsPlaying(running));
    output->Update(0.02);
    EXPECT_FALSE(mixer.IsPlaying(running));
    EXPECT_TRUE(mixer.IsPlaying(startedDuringPause));
    output->Update(0.1);
    EXPECT_FALSE(mixer.IsPlaying(startedDuringPause));
}

TEST_F(SilentOutput, SuspendedDeviceHoldsTimeAndLoopsWrap) {
    SoundClip loop = Constant(0.5);
    // Set on the clip alone: the voice takes its looping from there.
    loop.loop = true;
    VoiceId v = Voice(loop);
    mixer.Play(v);
    output->Update(1.2);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // 1.2 s into a loop of 0.5 s is two full rounds and 0.2 s.
    EXPECT_NEAR(mixer.Time(v), 0.2, 1e-4);
    output->SetDeviceSuspended(true);
    output->Update(0.25);
    EXPECT_NEAR(mixer.Time(v), 0.2, 1e-4);
    output->SetDeviceSuspended(false);
    // Changes the running voice without moving it: from 0.2 s the next 0.31 s carry it past the
    // end, and it stops instead of wrapping.
    mixer.SetLoop(v, false);
    output->Update(0.31);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(SilentOutput, ClipAtAnotherRateLastsItsOwnLength) {
    // 22050 samples. Played without conversion at 48000 a second they would last only 0.46 s, so a
    // voice still alive at 0.499 s shows that the rate is taken into account.
    SoundClip slow = Constant(0.5, 0.5f, 44100);
    VoiceId v = Voice(slow);
    mixer.Play(v);
    output->Update(0.499);
    EXPECT_TRUE(mixer.IsPlaying(v));
    output->Update(0.002);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(SilentOutput, StaleAndSpareIdsAreHarmless) {
    VoiceId v = Voice(halfSecond);
    mixer.DestroyVoice(v);
    VoiceId reused = Voice(halfSecond);
    // The slot is used again at once, so an index alone cannot tell the old voice from the new
    // one; the id must carry more than that.
    EXPECT_EQ(reused.index, v.index);
    mixer.Play(v);  // the old id no longer reaches the voice
    EXPECT_FALSE(mixer.IsPlaying(reused));
    mixer.Play(VoiceId{});
    VoiceId none = mixer.CreateVoice();
    mixer.Play(none);  // no clip: nothing plays
    EXPECT_FALSE(mixer.IsPlaying(none));
    SoundClip empty = Constant(0);
    empty.loop = true;
    mixer.SetClip(none, &empty);
    mixer.Play(none);  // an empty looping clip must not spin
    output->Update(0.1);
    EXPECT_FALSE(mixer.IsPlaying(none));
    // reused and none hold two slots, as the destroyed voice gave its slot back. Six more fill the
    // pool of 8.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(mixer.CreateVoice().IsValid());
    EXPECT_FALSE(mixer.CreateVoice().IsValid()) << "the pool of 8 is used up";
}

// Mixing itself: levels, channels, the limiter and the fades.
class Mixing : public ::testing::Test {
protected:
    Mixer mixer{kRate, 2, 32};
    // Room for 960 stereo frames, interleaved left and right. Render must not be asked for more
    // than that.
    std::vector<float> out = std::vector<float>(960 * 2);
    void Render(int frames) { mixer.Render(out.data(), frames); }
};

TEST_F(Mixing, VoicesSumWithVolumeAndMonoReachesBothSides) {
    SoundClip mono = Constant(1, 0.2f);
    SoundClip stereo = Constant(1, 0.0f, kRate, 2);
    for (size_t i = 0; i < stereo.samples.size(); i += 2) stereo.samples[i] = 0.1f;  // left only
    VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
    mixer.SetClip(a, &mono);
    mixer.SetClip(b, &stereo);
    mixer.SetVolume(b, 2.0f);  // clamped to 1
    mixer.Play(a);
    mixer.Play(b);
    Render(480);
    // Index 200 is the left sample of frame 100: 0.2 + 0.1. Without the clamp it would be 0.4.
    // Index 201 is the right side, where only the mono clip sounds. The exact sums also show that
    // the limiter leaves quiet levels alone.
    EXPECT_FLOAT_EQ(out[200], 0.3f);
    EXPECT_FLOAT_EQ(out[201], 0.2f);
    mixer.SetVolume(a, 0.5f);
    Render(480);
    EXPECT_FLOAT_EQ(out[201], 0.1f);
}

TEST_F(Mixing, SoftLimiterKeepsLoudSumsBelowFullScale) {
    SoundClip loud = Constant(1, 0.9f);
    // Fills the whole pool: 32 * 0.9 makes a raw sum of 28.8.
    for (int i = 0; i < 32; ++i) {
        VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, &loud);
        mixer.Play(v);
    }
    Render(480);
    float previous = 0;
    for (int i = 0; i < 480 * 2; ++i) {
        EXPECT_LT(out[i], 1.0f);
        // The input never drops, so the output may not either. The small slack is for float
        // rounding.
        EXPECT_GE(out[i], previous - 1e-6f);  // bending, never folding back
        previous = std::max(previous, out[i]);
    }
    // The limit must sit close to full scale, not squash the sum to a low level.
    EXPECT_GT(out[100], 0.95f);
}

TEST_F(Mixing, PauseAndGlobalPauseFadeOutInsteadOfClicking) {
    SoundClip tone = Constant(2, 0.5f);
    VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, &tone);
    mixer.Play(v);
    Render(100);
    // The second round needs the voice back at full level, which the fade-in at the end of the
    // first provides. The clip of 2 s is far longer than all the blocks rendered here.
    for (bool global : {false, true}) {
        SCOPED_TRACE(global ? "global pause" : "pause");
        if (global) mixer.SetGlobalPause(true);
        else mixer.Pause(v);
        Render(480);
        EXPECT_NEAR(out[0], 0.5f, 0.01f);
        // Steps by 2 to compare left samples with left samples.
        for (int i = 2; i < 480 * 2; i += 2) EXPECT_LE(out[i], out[i - 2]);
        EXPECT_EQ(out[2 * 240], 0.0f) << "silent after 5 ms";
        // Back again: a fade-in, not a jump.
        if (global) mixer.SetGlobalPause(false);
        else mixer.UnPause(v);
        Render(480);
        // The restart begins near zero, and by frame 300, a little over 6 ms, the level is back at
        // 0.5.
        EXPECT_LT(out[0], 0.01f);
        EXPECT_FLOAT_EQ(out[2 * 300], 0.5f);
    }
}

TEST_F(Mixing, SteadyUseAllocatesNothing) {
    SoundClip tone = Constant(0.05, 0.3f);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 32; ++i) {
        voices.push_back(mixer.CreateVoice());
        mixer.SetClip(voices.back(), &tone);
    }
    // Starts only after the voices vector is filled, so its own growth is not counted.
    test_support::AllocationProbe probe;
    for (int round = 0; round < 20; ++round) {
        for (VoiceId v : voices) mixer.Play(v);
        Render(480);
        for (size_t i = 0; i < voices.size(); i += 2) mixer.Pause(voices[i]);
        // On in even rounds and off in odd ones, so each round also switches the global pause over
        // while voices sound.
        mixer.SetGlobalPause(round % 2 == 0);
        Render(480);
        for (size_t i = 0; i < voices.size(); i += 2) mixer.UnPause(voices[i]);
        for (size_t i = 1; i < voices.size(); i += 3) mixer.Stop(voices[i]);
        // The order matters: all 32 slots are taken, so a new voice can be had only after one is
        // given back.
        mixer.DestroyVoice(voices[0]);
        voices[0] = mixer.CreateVoice();
        mixer.SetClip(voices[0], &tone);
        // Passes 0.1 s with no buffer to fill, twice the length of the tone.
        mixer.Render(nullptr, 4800);
    }
    EXPECT_EQ(probe.Count(), 0u);
}

// The device output is only touched when a device opens; headless machines skip this.
TEST(SdlAudioOutput, PlaysToTheEndOnARealDevice) {
    std::string error;
    std::unique_ptr<AudioOutput> output = OpenSdlAudioOutput(error);
    if (!output) GTEST_SKIP() << "no audio device: " << error;
    Mixer& mixer = output->GetMixer();
    EXPECT_GT(mixer.SampleRate(), 0);
    // Made at the device's own rate and at level 0, so running the tests makes no noise.
    SoundClip quiet = Constant(0.1, 0.0f, mixer.SampleRate());
    VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, &quiet);
    mixer.Play(v);
    // Nothing here calls Update or Render, since the device drives the mixer. The wait ends after
    // about 2 s if the voice never finishes.
    for (int i = 0; i < 200 && mixer.IsPlaying(v); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer.IsPlaying(v));
    // quiet is destroyed before output, so the voice goes first, while its clip still exists.
    mixer.DestroyVoice(v);
}

}  // namespace
}  // namespace engine::audio
