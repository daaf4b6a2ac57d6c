// The window: the render area's window events feed touches (up to ten fingers; the mouse
// is finger 0), sound pauses while the window is in the background, and the loop quits at
// once when the window closes. The engine draws through its render area, at most as often
// as the display refreshes, and only when the picture changed: an idle map costs a frame's
// game step and nothing more.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "apps/app.h"
#include "engine/core/random.h"
#include "engine/input/touch_recorder.h"
#if PLAYSET_HAS_RENDER
#include "engine/render/camera_component.h"
#include "engine/render/platform_events.h"
#endif

namespace playset {

#if PLAYSET_HAS_RENDER && PLAYSET_HAS_INPUT
namespace {

// The window's touches go to the runtime, which queues them for the next frame.
class RuntimeTouches final : public engine::render::TouchTarget {
public:
    explicit RuntimeTouches(Runtime& runtime) : runtime_(runtime) {}
    void FingerDown(int finger, engine::Vec2 pixels) override { runtime_.FingerDown(finger, pixels); }
    void FingerMove(int finger, engine::Vec2 pixels) override { runtime_.FingerMove(finger, pixels); }
    void FingerUp(int finger, engine::Vec2 pixels) override {
        runtime_.FingerMove(finger, pixels);
        runtime_.FingerUp(finger);
    }

private:
    Runtime& runtime_;
};

}  // namespace

bool RunWindow(const Options& options, std::ostream& out, std::ostream& err, int& status) {
    Runtime runtime(MakeRuntimeOptions(options, RuntimeOptions::Target::Window));
    if (auto e = runtime.Start()) {
        err << e->ToString() << "\n";
        status = 1;
        return true;
    }
    if (!runtime.HasTarget()) return false;
    // With no display the window opens on a driver that draws nowhere: that is no window.
    if (!engine::render::HasDisplay()) return false;
    runtime.OpenSoundDevice();

    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::Seed(seed);
    // Without --set the child picks the world.
    if (auto e = options.setGiven ? runtime.LoadSet(options.set) : runtime.ShowChooser()) {
        err << e->ToString() << "\n";
        status = 1;
        return true;
    }
    status = RunWindowLoop(runtime, options, seed, out, err);
    return true;
}

int RunWindowLoop(Runtime& runtime, const Options& options, uint64_t seed, std::ostream& out, std::ostream& err,
                  const std::function<void(int frame)>& beforeFrame) {
    // A recorded session runs on fixed frames, as its headless replay will.
    const bool recording = !options.recordFile.empty();
    // The replay starts where this session starts: the chooser or the set shown.
    const std::string startLine = runtime.chooserShown() ? std::string("chooser") : "set " + runtime.setName();
    engine::input::TouchRecorder recorder;
    if (recording) runtime.SetRecorder(&recorder);
    if (!recording) runtime.world().SetFixedFrameTime(0);

    // The render area keeps Screen at the window's drawable size in pixels and its
    // density; its events come in those pixels.
    const int recordedWidth = engine::Screen::width();
    const int recordedHeight = engine::Screen::height();
    engine::render::PlatformEvents events;
    RuntimeTouches touches(runtime);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Never faster than the display shows frames, nor than --fps; a recording keeps --fps.
    const int refresh = runtime.DisplayRefreshRate();
    const int rate = recording || refresh <= 0 ? options.fps : std::min(options.fps, refresh);
    const auto frame = std::chrono::duration<double>(1.0 / rate);

    for (int frameNumber = 0;; ++frameNumber) {
        if (beforeFrame) beforeFrame(frameNumber);
        const engine::render::PlatformEvents::Result pumped = events.Pump(touches);
        if (pumped.background) runtime.SetSoundPaused(*pumped.background);
        if (pumped.quit) break;
        if (pumped.redraw) runtime.RequestRedraw();
        const auto now = Clock::now();
        if (recording) {
            runtime.Step();
        } else {
            runtime.StepBy(std::chrono::duration<float>(now - last).count());
        }
        last = now;
        runtime.DrawIfChanged();
        // Keep to the frame rate when vsync does not (nothing drawn, a software renderer).
        const auto spent = Clock::now() - now;
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }

    if (recording) {
        std::ofstream file(options.recordFile, std::ios::binary | std::ios::trunc);
        file << "# A window session of playset, replayable with:\n"
             << "#   playset --headless --fps " << options.fps
             << (options.contentRoot.empty() ? std::string() : " --content " + options.contentRoot)
             << " --script " << options.recordFile << "\n"
             << "size " << recordedWidth << "x" << recordedHeight << "\n"
             << "seed " << seed << "\n"
             << startLine << "\n"
             << recorder.Text();
        file.close();
        if (!file) {
            err << "playset: cannot write the recording to " << options.recordFile << "\n";
            return 1;
        }
        out << "Recorded the session to " << options.recordFile << "\n";
    }
    return 0;
}
#else
// A build without drawing or touch input has no window to offer.
bool RunWindow(const Options&, std::ostream&, std::ostream&, int&) { return false; }
int RunWindowLoop(Runtime&, const Options&, uint64_t, std::ostream&, std::ostream& err, const std::function<void(int)>&) {
    err << "playset: this build has no window\n";
    return 1;
}
#endif

}  // namespace playset
