// playset in a web page. The page calls main with the command line of the desktop app:
// with --headless it is that same headless runner (scripts, dumps and screenshots go to
// the page's in-memory files); otherwise the game runs in the page's canvas on the
// browser's frame clock, with its touches (ten fingers, the mouse as finger 0), its sound
// started by the first touch, and sound paused while the page is hidden.
//
// The page reads the game through the exported playset_* functions (the test hook).
#include <emscripten.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/app.h"
#include "engine/core/random.h"
#include "engine/platform/web/web_page.h"
#include "engine/render/platform_events.h"
#include "engine/ui/ui.h"

namespace playset {
namespace {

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

struct WebGame {
    explicit WebGame(const Options& options)
        : runtime(MakeRuntimeOptions(options, RuntimeOptions::Target::Window)), touches(runtime) {}
    Runtime runtime;
    RuntimeTouches touches;
    engine::render::PlatformEvents events;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool hidden = false;
    bool focusLost = false;
    bool soundHeld = false;  // sound suspended: the page is hidden or has lost the focus
    void HoldSound() {
        soundHeld = hidden || focusLost;
        runtime.SetSoundPaused(soundHeld);
    }
};

WebGame* game = nullptr;

void Frame() {
    WebGame& g = *game;
    const engine::render::PlatformEvents::Result pumped = g.events.Pump(g.touches);
    if (pumped.background) {
        g.focusLost = *pumped.background;
        g.HoldSound();
    }
    if (pumped.redraw) g.runtime.RequestRedraw();
    const auto now = std::chrono::steady_clock::now();
    // A hidden page gets no frames; the step after it is no longer than a tenth of a second.
    g.runtime.world().Step(std::min(std::chrono::duration<float>(now - g.last).count(), 0.1f));
    g.last = now;
    g.runtime.DrawIfChanged();
}

int RunInPage(const Options& options) {
    game = new WebGame(options);  // lives as long as the page
    Runtime& runtime = game->runtime;
    if (auto e = runtime.Start()) {
        std::cerr << e->ToString() << "\n";
        return 1;
    }
    if (!runtime.HasTarget()) {
        std::cerr << "playset: cannot draw to the page's canvas\n";
        return 1;
    }
    runtime.OpenSoundDevice();
    engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
    if (auto e = runtime.LoadSet(options.set)) {
        std::cerr << e->ToString() << "\n";
        return 1;
    }
    runtime.world().SetFixedFrameTime(0);
    engine::platform::web::WatchPageVisibility([](bool hidden) {
        game->hidden = hidden;
        game->HoldSound();
        game->last = std::chrono::steady_clock::now();
    });
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

std::string& Buffer() {
    static std::string buffer;
    return buffer;
}

}  // namespace
}  // namespace playset

extern "C" {

// The whole state dump of the running game (JSON, as the headless runner's dump).
EMSCRIPTEN_KEEPALIVE const char* playset_dump() {
    playset::Buffer() = playset::game ? playset::game->runtime.Dump() : std::string("null");
    return playset::Buffer().c_str();
}

// Frames shown on the canvas so far.
EMSCRIPTEN_KEEPALIVE double playset_frames() {
    return playset::game ? static_cast<double>(playset::game->runtime.PresentedFrames()) : 0;
}

// Whether sound is held because the page is in the background.
EMSCRIPTEN_KEEPALIVE int playset_sound_held() { return playset::game && playset::game->soundHeld ? 1 : 0; }

// A world point to the canvas's pixels, as "[x, y]" (JSON), or "null" with no camera.
EMSCRIPTEN_KEEPALIVE const char* playset_world_to_screen(float x, float y) {
    std::string error;
    std::optional<engine::Vec2> p;
    if (playset::game) p = playset::game->runtime.WorldToScreen({x, y, 0}, error);
    playset::Buffer() = p ? "[" + std::to_string(p->x) + ", " + std::to_string(p->y) + "]" : std::string("null");
    return playset::Buffer().c_str();
}

// The middle of the UI control on the object at path, in the canvas's pixels, as "[x, y]";
// "null" when there is no such control.
EMSCRIPTEN_KEEPALIVE const char* playset_ui_center(const char* path) {
    const engine::UIElement* element = nullptr;
    if (playset::game) {
        if (engine::SceneObject* o = playset::game->runtime.world().FindByPath(path))
            element = o->GetComponent<engine::UIElement>();
    }
    if (!element) return "null";
    const engine::UIElement::Rect r = element->ScreenRect();
    playset::Buffer() = "[" + std::to_string(r.x + r.w / 2) + ", " + std::to_string(r.y + r.h / 2) + "]";
    return playset::Buffer().c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    playset::Options options;
    std::string error;
    if (!playset::ParseOptions(args, options, error) || options.mode != playset::Options::Mode::Window)
        return playset::RunPlayset(args, std::cout, std::cerr);
    return playset::RunInPage(options);
}
