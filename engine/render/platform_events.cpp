/*
 * Turns SDL's event queue into touch calls and a short summary of what happened to the window.
 * Pump drains the queue, maps each platform finger to a small slot number, converts positions to
 * drawable pixels and passes them to the target. The slots and the down flags outlive a call, so a
 * gesture can span many pumps. Mouse and touch compete for slot 0, and whichever takes it first
 * keeps it until it lifts. PostForTest pushes into the same queue, so its events take the same
 * path.
 */
#include "engine/render/platform_events.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/camera_component.h"

namespace engine::render {

// ----- finger slots -----

int FingerSlots::Acquire(int64_t id) {
    // Without this check a repeated press would take a second slot, and the finger's release would
    // free only one of the two.
    if (const int held = Find(id); held >= 0) return held;
    for (int i = 0; i < kCount; ++i)
        if (!used_[i]) {
            used_[i] = true;
            ids_[i] = id;
            return i;
        }
    return -1;
}

int FingerSlots::Find(int64_t id) const {
    // Release leaves the old id behind, so an id only counts while its slot is marked used.
    for (int i = 0; i < kCount; ++i)
        if (used_[i] && ids_[i] == id) return i;
    return -1;
}

void FingerSlots::Release(int slot) {
    if (slot >= 0 && slot < kCount) used_[slot] = false;
}

bool FingerSlots::Used(int slot) const { return slot >= 0 && slot < kCount && used_[slot]; }

// Does not check whether the slot is free: Pump asks Used(0) first. The id is overwritten so that
// the finger that last held the slot is not found in it while the mouse has it.
void FingerSlots::Take(int slot) {
    if (slot < 0 || slot >= kCount) return;
    used_[slot] = true;
    ids_[slot] = -1;
}

// ----- events -----

namespace {

// Touch devices report fractions of the window; the game works in drawable pixels.
Vec2 FingerPixels(float nx, float ny) {
    // On a screen 1080 pixels wide, nx = 0.5 gives x = 540.
    return Vec2{nx * static_cast<float>(Screen::width()), ny * static_cast<float>(Screen::height())};
}

// The mouse reports points; a high-density screen has several pixels to the point.
Vec2 MousePixels(int x, int y) {
    // At a density of 2, the point (100, 40) becomes the pixel (200, 80).
    const float density = Screen::pixelScale();
    return Vec2{static_cast<float>(x) * density, static_cast<float>(y) * density};
}

}  // namespace

PlatformEvents::Result PlatformEvents::Pump(TouchTarget& touches) {
    Result result;
    SDL_Event ev;
    // Everything waiting is read, even after a quit: the touches before it still count.
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: result.quit = true; break;
            case SDL_WINDOWEVENT:
                // Later events overwrite earlier ones, so focus lost and regained within one pump
                // reports false, and background stays unset when neither was seen.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    result.background = true;
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED)
                    result.background = false;
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    ev.window.event == SDL_WINDOWEVENT_RESTORED)
                    result.redraw = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND: result.background = true; break;
            case SDL_APP_DIDENTERFOREGROUND: result.background = false; break;
            case SDL_FINGERDOWN: {
                const int slot = slots_.Acquire(ev.tfinger.fingerId);
                // Either all slots are held or this finger is already down; a second FingerDown
                // without a FingerUp between must not reach the target.
                if (slot < 0 || down_[slot]) break;
                down_[slot] = true;
                touches.FingerDown(slot, FingerPixels(ev.tfinger.x, ev.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION: {
                const int slot = slots_.Find(ev.tfinger.fingerId);
                // A finger that got no slot when it went down is not found here, so its moves are
                // dropped.
                if (slot >= 0 && down_[slot]) touches.FingerMove(slot, FingerPixels(ev.tfinger.x, ev.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                const int slot = slots_.Find(ev.tfinger.fingerId);
                if (slot < 0) break;
                if (down_[slot]) {
                    down_[slot] = false;
                    touches.FingerUp(slot, FingerPixels(ev.tfinger.x, ev.tfinger.y));
                }
                // The number becomes available again: with fingers in slots 0, 1 and 2, lifting 1
                // makes the next finger 1 while 2 keeps its number.
                slots_.Release(slot);
                break;
            }
            // The mouse is finger 0 while no touch holds it.
            case SDL_MOUSEBUTTONDOWN:
                // When a touch holds slot 0 the press is dropped and mouseDown_ stays false, which
                // makes the motion and release that follow drop out too.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || slots_.Used(0)) break;
                slots_.Take(0);
                mouseDown_ = true;
                down_[0] = true;
                touches.FingerDown(0, MousePixels(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                touches.FingerMove(0, MousePixels(ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // Testing mouseDown_ keeps a stray release from lifting a touch that holds slot 0.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                down_[0] = false;
                touches.FingerUp(0, MousePixels(ev.button.x, ev.button.y));
                slots_.Release(0);
                break;
            default: break;
        }
    }
    return result;
}

bool PlatformEvents::PostForTest(TestEvent kind, float x, float y, int64_t finger) {
    // Zeroing leaves `which` at 0 for mouse events, which differs from SDL_TOUCH_MOUSEID, so Pump
    // does not skip them.
    SDL_Event e{};
    // SDL mouse events carry whole points, so 10.6 is sent as 11; finger fractions are passed on
    // unrounded.
    const int px = static_cast<int>(std::lround(x));
    const int py = static_cast<int>(std::lround(y));
    switch (kind) {
        case TestEvent::MouseDown:
        case TestEvent::MouseUp:
            e.type = kind == TestEvent::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = px;
            e.button.y = py;
            break;
        case TestEvent::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = px;
            e.motion.y = py;
            e.motion.state = SDL_BUTTON_LMASK;
            break;
        case TestEvent::FingerDown:
        case TestEvent::FingerMove:
        case TestEvent::FingerUp:
            e.type = kind == TestEvent::FingerDown   ? SDL_FINGERDOWN
                     : kind == TestEvent::FingerMove ? SDL_FINGERMOTION
                                                     : SDL_FINGERUP;
            e.tfinger.fingerId = finger;
            e.tfinger.x = x;
            e.tfinger.y = y;
            break;
        case TestEvent::FocusLost:
        case TestEvent::FocusGained:
        case TestEvent::Exposed:
            e.type = SDL_WINDOWEVENT;
            e.window.event = kind == TestEvent::FocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                             : kind == TestEvent::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                              : SDL_WINDOWEVENT_EXPOSED;
            break;
        case TestEvent::Quit: e.type = SDL_QUIT; break;
    }
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // error.
    return SDL_PushEvent(&e) == 1;
}

// ----- display -----

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset. With neither set the answer is false
    // whatever driver is running; the driver can only turn a yes into a no.
    if (!((x && *x) || (wayland && *wayland))) return false;
    // Before any window opens the environment is all there is to go by.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace engine::render
