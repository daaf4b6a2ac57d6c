/*
 * Drives sound sources inside a real world and reads back their playing state, time and log
 * messages. The fixture writes two clips to a test directory, loads them into an audio system and
 * adds that system to the world. Tests then call methods on a source and step the world by fixed
 * frames, so playback time can be compared with exact frame counts. The global pause and the log
 * are shared by the whole process, which is why the fixture resets them. Later tests cover the
 * limited pool of voices, reloading, and a change or loss of the audio system.
 */
#include "engine/audio/sound_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/test_dir.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 16;  // exact in binary, so game time adds up without dust

// A world with an audio system on the silent output and two test clips: "tone" lasts
// exactly 1 s, "long" 2 s.
class SoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Tests search the log for messages, so entries left by an earlier test must not be there
        // to match.
        Log::Clear();
        dir = test_support::MakeTestDir();
        std::filesystem::create_directories(dir / "sounds");
        Write("sounds/test.yaml",
              "tone: {layers: [{wave: sine, freq: 440, envelope: {attack: 0, decay: 1}}]}\n"
              "long: {layers: [{wave: triangle, freq: 220, envelope: {attack: 0, decay: 2}}]}\n");
        auto error = audio->LoadSounds((dir / "sounds").string());
        ASSERT_FALSE(error) << error->ToString();
        RegisterAudioTypes(world.types());
        world.SetContentRoot(dir.string());
        world.SetFixedFrameTime(kFrame);
        // The world gets a plain pointer; the fixture keeps ownership and may destroy the system
        // first, as the last test does.
        world.AddSystem(audio.get());
    }
    void TearDown() override {
        // The flag is static and outlives the fixture. Without this, a test that stopped early
        // with the pause on would hold the sounds of the next one.
        AudioSystem::SetGlobalPause(false);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Returns a source that has a clip name but is not yet playing. The world owns it, so the
    // pointer is dead once its object is destroyed.
    SoundSource* Source(const std::string& clip, const std::string& name = "Speaker") {
        auto* s = world.CreateObject(name)->AddComponent<SoundSource>();
        s->clip.name = clip;
        return s;
    }
    // Sixteen frames make one second: "tone" ends on the 16th frame after Play, "long" on the
    // 32nd.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    std::filesystem::path dir;
    World world;
    // Declared after the world and so destroyed before it, the same order the last test brings
    // about by hand.
    std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>();
};

TEST_F(SoundSourceTest, PauseKeepsThePlaceAndPlayResumesThere) {
    SoundSource* s = Source("tone");
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    Frames(4);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.25f);

    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    Frames(10);
    EXPECT_FLOAT_EQ(s->Time(), 0.25f) << "paused time does not count";

    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_FLOAT_EQ(s->Time(), 0.25f) << "resumed, not restarted";
    // 4 + 11 frames are 0.9375 s, just short of the end; the single frame below completes the
    // second.
    Frames(11);
    EXPECT_TRUE(s->IsPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying()) << "0.25 s before the pause and 0.75 s after it make the whole second";
    EXPECT_EQ(s->Time(), 0.0f);

    s->Play();  // a finished clip plays again from its start
    Frames(1);
    EXPECT_FLOAT_EQ(s->Time(), kFrame);
}

TEST_F(SoundSourceTest, StopRewindsAndPlayAndPlayClipStartOver) {
    SoundSource* s = Source("long");
    s->Play();
    Frames(8);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(s->Time(), 0.0f);
    s->Pause();  // nothing to pause
    EXPECT_FALSE(s->IsPaused());

    s->Play();
    Frames(4);
    s->Play();  // while playing: from the start again
    Frames(2);
    // A Play that merely carried on would show 6 frames here, not 2.
    EXPECT_FLOAT_EQ(s->Time(), 2 * kFrame);

    s->Pause();
    s->PlayClip("long");  // the same clip by name: from its start, not a resume
    Frames(1);
    // A resume would give 3 frames: the 2 from before the pause and this one.
    EXPECT_FLOAT_EQ(s->Time(), kFrame);

    s->Pause();
    s->clip.name = "tone";  // a new clip after a pause starts that clip
    s->Play();
    // Resuming "long" from its first frame would reach only frame 17 of 32 and still be playing,
    // so the check below tells the two cases apart.
    Frames(16);
    EXPECT_FALSE(s->IsPlaying()) << "the 1 s tone, not the rest of the 2 s clip";

    s->Play();
    s->object().SetActive(false);  // a disabled source goes quiet
    EXPECT_FALSE(s->IsPlaying());
    // Enabling the object again does not bring the sound back; it takes a new Play.
    s->object().SetActive(true);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundSourceTest, GlobalPauseHoldsEverySourceAndReleasesThemTogether) {
    SoundSource* running = Source("tone", "Running");
    SoundSource* pausedAlone = Source("tone", "PausedAlone");
    SoundSource* startedDuringPause = Source("tone", "Late");
    running->Play();
    pausedAlone->Play();
    Frames(2);
    pausedAlone->Pause();

    AudioSystem::SetGlobalPause(true);
    EXPECT_TRUE(AudioSystem::GlobalPause());
    startedDuringPause->Play();
    Frames(20);
    EXPECT_FLOAT_EQ(running->Time(), 2 * kFrame) << "held in place";
    EXPECT_TRUE(running->IsPlaying()) << "held, not ended";
    EXPECT_EQ(startedDuringPause->Time(), 0.0f) << "waits at its start";

    // A system made while the pause is on (a world built during the load) is held too.
    AudioSystem second;
    // Held sounds can still be loaded and started; only their time stands still.
    ASSERT_FALSE(second.LoadSounds((dir / "sounds").string()));
    World other;
    other.SetFixedFrameTime(kFrame);
    other.AddSystem(&second);
    auto* there = other.CreateObject("There")->AddComponent<SoundSource>();
    there->clip.name = "tone";
    there->Play();
    other.Step(kFrame);
    EXPECT_EQ(there->Time(), 0.0f);

    // The static call releases the systems of both worlds, but each moves on only when its own
    // world is stepped.
    AudioSystem::SetGlobalPause(false);
    other.Step(kFrame);
    EXPECT_FLOAT_EQ(there->Time(), kFrame);
    Frames(1);
    EXPECT_FLOAT_EQ(running->Time(), 3 * kFrame);
    EXPECT_FLOAT_EQ(startedDuringPause->Time(), kFrame);
    EXPECT_TRUE(pausedAlone->IsPaused()) << "its own pause outlasts the global one";
    EXPECT_FLOAT_EQ(pausedAlone->Time(), 2 * kFrame);
}

TEST_F(SoundSourceTest, SceneDataConfiguresSourcesAndPlayOnStart) {
    Write("room.yaml", R"(
objects:
  - name: Radio
    components:
      - type: SoundSource
        clip: tone
        volume: 0.5
        loop: true
        playOnStart: true
  - name: Door
    components:
      - {type: SoundSource, clip: long}
)");
    auto error = world.LoadSceneFile("room.yaml");
    ASSERT_FALSE(error) << error->ToString();
    auto* radio = world.FindByPath("/Radio")->GetComponent<SoundSource>();
    auto* door = world.FindByPath("/Door")->GetComponent<SoundSource>();
    EXPECT_FLOAT_EQ(radio->volume, 0.5f);
    // Nobody calls Play here, so the radio can only have started through playOnStart. 24 frames
    // are 1.5 s, and on a looping 1 s clip the time wraps to 0.5 s.
    Frames(24);
    EXPECT_TRUE(radio->IsPlaying()) << "looping past its 1 s";
    EXPECT_FLOAT_EQ(radio->Time(), 0.5f);
    EXPECT_FALSE(door->IsPlaying());

    // Bound by name, as buttons and animation events call them.
    const MethodInfo* pause = SoundSource::StaticType().FindMethod("Pause");
    ASSERT_NE(pause, nullptr);
    // Pause takes no argument, hence the empty braces; PlayClip below must declare a string
    // argument to be callable with a clip name.
    pause->invoke(radio, {});
    EXPECT_TRUE(radio->IsPaused());
    ASSERT_NE(SoundSource::StaticType().FindMethod("PlayClip"), nullptr);
    EXPECT_EQ(SoundSource::StaticType().FindMethod("PlayClip")->arg, ArgKind::String);
}

TEST_F(SoundSourceTest, MissingClipsAreLoggedAndSkipped) {
    SoundSource* none = Source("");
    SoundSource* typo = Source("tonne", "Typo");
    none->Play();
    typo->Play();
    Frames(1);
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_FALSE(typo->IsPlaying());
    // The message gives the path of the object, which is how one finds the source in a scene.
    EXPECT_TRUE(Log::Contains("ERROR INSIDE : SoundSource > Play() : no clip on /Speaker"));
    EXPECT_TRUE(Log::Contains("ERROR INSIDE : SoundSource > Play() : no sound named 'tonne' on /Typo"));

    // A world without an audio system: sources stay quiet, nothing breaks.
    World bare;
    auto* quiet = bare.CreateObject("Quiet")->AddComponent<SoundSource>();
    quiet->clip.name = "tone";
    quiet->Play();
    quiet->Pause();
    bare.Step(kFrame);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_EQ(quiet->Time(), 0.0f);
}

// Many more sources exist than sound at once (every doll and prop has one): a voice is
// held only while a source sounds, so the pool never runs dry for good.
TEST_F(SoundSourceTest, VoicesComeBackWhenClipsEndOrSourcesGo) {
    std::vector<SoundSource*> sources;
    // One source more than there are voices. Names run from S0, so the last is S64; the log text
    // checked below has that number written in and must follow any change to kMaxVoices.
    for (int i = 0; i < AudioSystem::kMaxVoices + 1; ++i) sources.push_back(Source("tone", "S" + std::to_string(i)));
    for (SoundSource* s : sources) s->Play();
    EXPECT_FALSE(sources.back()->IsPlaying()) << "one more than the pool";
    EXPECT_TRUE(Log::Contains("voices are sounding; skipped 'tone' on /S64"));
    EXPECT_TRUE(sources.front()->IsPlaying());

    // 17 frames are 1.0625 s, past the end of the 1 s tone.
    Frames(17);  // every clip has ended
    // Plays and stops one source at a time, 65 in a row. If Stop kept the voice, the pool would be
    // empty before the last one.
    for (SoundSource* s : sources) {
        s->Play();
        ASSERT_TRUE(s->IsPlaying()) << s->object().name();
        s->Stop();
    }
    // Leaves 64 sources, exactly as many as there are voices. The first pointer is dead from here
    // on, so the loops below start at 1.
    world.Destroy(&sources[0]->object());
    Frames(1);
    // Each round needs the entire pool, so a single voice that was not given back would silence
    // the last source.
    for (int round = 0; round < 3; ++round) {  // stopped and destroyed sources gave theirs back
        for (size_t i = 1; i < sources.size(); ++i) sources[i]->Play();
        EXPECT_TRUE(sources.back()->IsPlaying());
        for (size_t i = 1; i < sources.size(); ++i) sources[i]->Stop();
        Frames(1);
    }
}

TEST_F(SoundSourceTest, BrokenRecipeKeepsTheSoundsThatWereLoaded) {
    SoundSource* s = Source("tone");
    s->Play();
    Write("sounds/test.yaml",
          "tone: {layers: [{wave: sine, freq: 440, envelope: {attack: 0, decay: 1}}]}\n"
          "chime:\n  layers:\n    - {wave: sine, freq: 880, envelope: {attack: 0.01, dekay: 0.5}}\n");
    auto error = audio->LoadSounds((dir / "sounds").string());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, (dir / "sounds" / "test.yaml").string());
    EXPECT_EQ(error->line, 4);
    EXPECT_EQ(error->objectPath, "chime");
    EXPECT_EQ(error->field, "layers[0].envelope.dekay");
    EXPECT_NE(error->ToString().find("unknown field \"dekay\""), std::string::npos) << error->ToString();
    // The new text no longer has "long", so finding it proves that the old set is still in use.
    EXPECT_TRUE(audio->HasSound("long"));
    EXPECT_FALSE(audio->HasSound("chime"));
    Frames(1);
    EXPECT_TRUE(s->IsPlaying()) << "a failed reload leaves playing sounds alone";

    // A good reload replaces the sounds; what played stops rather than read freed clips.
    Write("sounds/test.yaml", "chime: {layers: [{wave: sine, freq: 880, envelope: {attack: 0, decay: 0.5}}]}\n");
    ASSERT_FALSE(audio->LoadSounds((dir / "sounds").string()));
    EXPECT_EQ(audio->SoundNames(), std::vector<std::string>{"chime"});
    EXPECT_FALSE(s->IsPlaying());
    // The source itself survives the reload and needs only a clip name from the new set.
    s->PlayClip("chime");
    Frames(1);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SoundSourceTest, OutputsCanBeSwappedAndTheSystemCanGoFirst) {
    SoundSource* s = Source("tone");
    s->Play();
    Frames(1);
    EXPECT_TRUE(audio->OpenOutput(false));
    EXPECT_FALSE(s->IsPlaying()) << "a new output starts with no voices";
    s->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(s->Time(), 2 * kFrame);

    // Suspending freezes time without ending the sound: after four idle frames it goes on from
    // frame 2 to frame 3.
    audio->SetSuspended(true);  // the app in the background
    Frames(4);
    EXPECT_FLOAT_EQ(s->Time(), 2 * kFrame);
    audio->SetSuspended(false);
    Frames(1);
    EXPECT_FLOAT_EQ(s->Time(), 3 * kFrame);

    // The world was handed this pointer in SetUp and is still stepped below, and the source is
    // still played and destroyed. Neither may reach the system once it is gone.
    audio.reset();  // the app tears the system down before the world
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    Frames(1);
    world.Destroy(&s->object());
    Frames(1);
}

}  // namespace
}  // namespace engine
