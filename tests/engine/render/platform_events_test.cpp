// The window's events: platform fingers to the game's ten, the mouse as finger 0, the
// window closing and going to the background, and whether a display is there at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera_component.h"
#include "engine/render/platform_events.h"

namespace engine::render {
namespace {

TEST(FingerSlots, TenFingersThenTheEleventhIsIgnoredUntilOneLifts) {
    FingerSlots slots;
    // Platform ids are arbitrary; slots go out lowest first.
    const int64_t ids[] = {9001, -5, 42, 7, 123456789012LL, 3, 8, 11, 12, 13};
    for (int i = 0; i < FingerSlots::kCount; ++i) EXPECT_EQ(slots.Acquire(ids[i]), i) << ids[i];
    EXPECT_EQ(slots.Acquire(42), 2) << "a finger already held keeps its slot";
    EXPECT_EQ(slots.Acquire(555), -1) << "an eleventh finger";
    EXPECT_EQ(slots.Find(555), -1);

    slots.Release(slots.Find(7));
    EXPECT_EQ(slots.Find(7), -1);
    EXPECT_FALSE(slots.Used(3));
    EXPECT_EQ(slots.Acquire(555), 3) << "a lifted finger's slot is reused";
    EXPECT_EQ(slots.Acquire(7), -1) << "full again";

    // The mouse holds slot 0 without a platform id; a finger then starts at 1.
    FingerSlots withMouse;
    withMouse.Take(0);
    EXPECT_TRUE(withMouse.Used(0));
    EXPECT_EQ(withMouse.Acquire(77), 1);
    withMouse.Release(0);
    EXPECT_EQ(withMouse.Acquire(78), 0);
    // Out-of-range slots are no slots.
    withMouse.Release(-1);
    withMouse.Release(FingerSlots::kCount);
    withMouse.Take(FingerSlots::kCount);
    EXPECT_FALSE(withMouse.Used(FingerSlots::kCount));
}

// Writes each touch as "down 1 400,150" so a sequence compares at once.
class TouchLog final : public TouchTarget {
public:
    void FingerDown(int finger, Vec2 p) override { Add("down", finger, p); }
    void FingerMove(int finger, Vec2 p) override { Add("move", finger, p); }
    void FingerUp(int finger, Vec2 p) override { Add("up", finger, p); }
    std::vector<std::string> lines;

private:
    void Add(const char* what, int finger, Vec2 p) {
        lines.push_back(std::string(what) + " " + std::to_string(finger) + " " + std::to_string(static_cast<int>(p.x)) +
                        "," + std::to_string(static_cast<int>(p.y)));
    }
};

class PlatformEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL event queue: " << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // 800 x 600 drawable pixels, two to the point.
        Screen::Set(800, 600, 2);
    }
    void TearDown() override {
        if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    using E = PlatformEvents::TestEvent;
    static void Post(E kind, float x = 0, float y = 0, int64_t finger = 0) {
        ASSERT_TRUE(PlatformEvents::PostForTest(kind, x, y, finger));
    }
    // A mouse event SDL makes up from a touch.
    static void PostTouchMouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = 10;
        SDL_PushEvent(&e);
    }
};

TEST_F(PlatformEventsTest, MouseIsFingerZeroAndTouchesTakeFreeFingersInPixels) {
    PlatformEvents events;
    TouchLog log;
    Post(E::MouseDown, 100, 50);
    Post(E::FingerDown, 0.5f, 0.25f, 77);
    PostTouchMouse(SDL_MOUSEBUTTONDOWN);  // the touch above, again, as a mouse: skipped
    PostTouchMouse(SDL_MOUSEBUTTONUP);
    Post(E::MouseMove, 110, 55);
    Post(E::MouseUp, 120, 60);
    Post(E::MouseMove, 1, 1);             // no button held: no touch
    Post(E::FingerDown, 0.25f, 0.5f, 78);  // finger 0 is free again
    Post(E::MouseDown, 5, 5);             // a touch holds finger 0: the mouse waits
    Post(E::MouseUp, 5, 5);
    Post(E::FingerMove, 0.75f, 0.5f, 77);
    Post(E::FingerUp, 1.0f, 1.0f, 77);
    Post(E::FingerMove, 0.1f, 0.1f, 77);  // after its lift: nothing
    Post(E::FingerUp, 0.1f, 0.1f, 999);   // never went down: nothing
    const PlatformEvents::Result r = events.Pump(log);
    EXPECT_FALSE(r.quit);
    EXPECT_FALSE(r.background);
    const std::vector<std::string> expected = {"down 0 200,100", "down 1 400,150", "move 0 220,110", "up 0 240,120",
                                               "down 0 200,300", "move 1 600,300", "up 1 800,600"};
    EXPECT_EQ(log.lines, expected);

    // Nine more fingers fill the ten; an eleventh comes and goes unseen.
    log.lines.clear();
    for (int64_t id = 100; id < 109; ++id) Post(E::FingerDown, 0, 0, id);
    Post(E::FingerDown, 0.5f, 0.5f, 500);
    Post(E::FingerMove, 0.6f, 0.5f, 500);
    Post(E::FingerUp, 0.6f, 0.5f, 500);
    Post(E::FingerUp, 0, 0, 104);
    Post(E::FingerDown, 0.5f, 0.5f, 501);  // takes the lifted finger's place
    events.Pump(log);
    ASSERT_EQ(log.lines.size(), 11u);
    EXPECT_EQ(log.lines[8], "down 9 0,0");
    EXPECT_EQ(log.lines[9], "up 5 0,0");
    EXPECT_EQ(log.lines[10], "down 5 400,300");
}

TEST_F(PlatformEventsTest, QuitAndBackgroundAreReportedAfterEveryWaitingEvent) {
    struct Case {
        const char* name;
        std::vector<E> posted;
        bool quit;
        std::optional<bool> background;
    };
    const Case cases[] = {
        {"nothing", {}, false, std::nullopt},
        {"focus lost", {E::FocusLost}, false, true},
        {"lost then back: the last wins", {E::FocusLost, E::FocusGained}, false, false},
        {"quit", {E::Quit}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        PlatformEvents events;
        TouchLog log;
        for (E e : c.posted) Post(e);
        Post(E::MouseDown, 1, 1);  // after the quit too: still read
        const PlatformEvents::Result r = events.Pump(log);
        EXPECT_EQ(r.quit, c.quit) << c.name;
        EXPECT_EQ(r.background, c.background) << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

// Sets (or unsets, for nullptr) an environment variable for the scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HasDisplay, NeedsADisplayAndAVideoDriverThatShowsWindows) {
    struct Case {
        const char* display;
        const char* wayland;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, false}, {"", "", false}, {":0", nullptr, true}, {nullptr, "wayland-0", true}};
    for (const Case& c : cases) {
        EnvVar x("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(HasDisplay(), c.expected) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    }

    // The driver SDL falls back to with no display draws nowhere.
    EnvVar x("DISPLAY", ":0"), driver("SDL_VIDEODRIVER", "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    EXPECT_FALSE(HasDisplay());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(HasDisplay()) << "with the window closed, the environment decides again";
}

}  // namespace
}  // namespace engine::render
