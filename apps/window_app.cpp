// The window: SDL's event loop feeds touches (up to ten fingers; the mouse is finger 0),
// follows resizes and pixel density, pauses sound while the window is in the background,
// and quits at once when the window closes. The engine draws through its render area.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "apps/app.h"
#include "engine/core/random.h"
#include "engine/input/touch_recorder.h"
#if PLAYSET_HAS_RENDER
#include "engine/render/camera_component.h"
#endif

namespace playset {

#if PLAYSET_HAS_RENDER && PLAYSET_HAS_INPUT
namespace {

// SDL finger ids are arbitrary 64-bit numbers; the game's are 0..9.
class FingerSlots {
public:
    int Acquire(SDL_FingerID id) {
        for (int i = 0; i < 10; ++i)
            if (used_[i] && ids_[i] == id) return i;
        for (int i = 0; i < 10; ++i)
            if (!used_[i]) {
                used_[i] = true;
                ids_[i] = id;
                return i;
            }
        return -1;  // an eleventh finger is ignored
    }
    int Find(SDL_FingerID id) const {
        for (int i = 0; i < 10; ++i)
            if (used_[i] && ids_[i] == id) return i;
        return -1;
    }
    void Release(int slot) { used_[slot] = false; }
    bool Used(int slot) const { return used_[slot]; }
    void Take(int slot) { used_[slot] = true; ids_[slot] = -1; }

private:
    std::array<SDL_FingerID, 10> ids_{};
    std::array<bool, 10> used_{};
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
    // With no display SDL falls back to drivers that draw nowhere: that is no window.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return false;
    runtime.OpenSoundDevice();

    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::Seed(seed);
    if (auto e = runtime.LoadSet(options.set)) {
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
    engine::input::TouchRecorder recorder;
    if (recording) runtime.SetRecorder(&recorder);
    if (!recording) runtime.world().SetFixedFrameTime(0);

    // The render area keeps Screen at the window's drawable size in pixels and its
    // density; touches arrive as fractions of the window and the mouse in points.
    const int recordedWidth = engine::Screen::width();
    const int recordedHeight = engine::Screen::height();
    FingerSlots slots;
    bool mouseDown = false;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frame = std::chrono::duration<double>(1.0 / options.fps);

    auto toPixels = [](float nx, float ny) {
        return engine::Vec2{nx * static_cast<float>(engine::Screen::width()), ny * static_cast<float>(engine::Screen::height())};
    };
    auto mousePixels = [](int x, int y) {
        const float density = engine::Screen::pixelScale();
        return engine::Vec2{static_cast<float>(x) * density, static_cast<float>(y) * density};
    };

    for (int frameNumber = 0, running = 1; running; ++frameNumber) {
        if (beforeFrame) beforeFrame(frameNumber);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: running = 0; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        runtime.SetSoundPaused(true);
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED)
                        runtime.SetSoundPaused(false);
                    break;
                case SDL_APP_WILLENTERBACKGROUND: runtime.SetSoundPaused(true); break;
                case SDL_APP_DIDENTERFOREGROUND: runtime.SetSoundPaused(false); break;
                case SDL_FINGERDOWN: {
                    const int slot = slots.Acquire(ev.tfinger.fingerId);
                    if (slot >= 0 && !runtime.IsFingerDown(slot)) runtime.FingerDown(slot, toPixels(ev.tfinger.x, ev.tfinger.y));
                    break;
                }
                case SDL_FINGERMOTION: {
                    const int slot = slots.Find(ev.tfinger.fingerId);
                    if (slot >= 0 && runtime.IsFingerDown(slot)) runtime.FingerMove(slot, toPixels(ev.tfinger.x, ev.tfinger.y));
                    break;
                }
                case SDL_FINGERUP: {
                    const int slot = slots.Find(ev.tfinger.fingerId);
                    if (slot < 0) break;
                    if (runtime.IsFingerDown(slot)) {
                        runtime.FingerMove(slot, toPixels(ev.tfinger.x, ev.tfinger.y));
                        runtime.FingerUp(slot);
                    }
                    slots.Release(slot);
                    break;
                }
                // The mouse is finger 0; the mouse events SDL makes up from touches are skipped.
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || slots.Used(0)) break;
                    slots.Take(0);
                    mouseDown = true;
                    runtime.FingerDown(0, mousePixels(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                    runtime.FingerMove(0, mousePixels(ev.motion.x, ev.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                    mouseDown = false;
                    runtime.FingerMove(0, mousePixels(ev.button.x, ev.button.y));
                    runtime.FingerUp(0);
                    slots.Release(0);
                    break;
                default: break;
            }
        }
        if (!running) break;
        const auto now = Clock::now();
        if (recording) {
            runtime.Step();
        } else {
            runtime.world().Step(std::chrono::duration<float>(now - last).count());
        }
        last = now;
        runtime.Draw();
        // Keep to the frame rate when vsync does not (a software renderer, a recording).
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
             << "set " << options.set << "\n"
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
