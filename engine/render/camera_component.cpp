/*
 * Ties camera components to the screen. Enabling a component appends it to a list shared by all
 * worlds, and disabling or destroying it takes it out; a world's main camera is the first entry
 * whose object belongs to that world. Conversions build a plain render camera from the object's
 * position and the current screen size on every call, so they follow changes to either.
 */
#include "engine/render/camera_component.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    float pixelScale = 1;
};
ScreenState& TheScreen() {
    static ScreenState s;
    return s;
}

// Enabled cameras in the order they were enabled; the first one of a world is its main camera.
std::vector<CameraView*>& EnabledCameras() {
    static std::vector<CameraView*> cameras;
    return cameras;
}

}  // namespace

int Screen::width() { return TheScreen().width; }
int Screen::height() { return TheScreen().height; }
float Screen::pixelScale() { return TheScreen().pixelScale; }
float Screen::aspect() { return TheScreen().height > 0 ? float(TheScreen().width) / float(TheScreen().height) : 1.0f; }

void Screen::Set(int width, int height, float pixelScale) {
    ScreenState& s = TheScreen();
    // Width and height are accepted only as a pair: 0 x 600 changes neither. The scale is judged
    // separately.
    if (width >= 1 && height >= 1) {
        s.width = width;
        s.height = height;
    }
    if (pixelScale > 0 && std::isfinite(pixelScale)) s.pixelScale = pixelScale;
}

CameraView* CameraView::Main() {
    World* w = World::Current();
    return w ? MainOf(*w) : nullptr;
}

CameraView* CameraView::MainOf(const World& world) {
    for (CameraView* c : EnabledCameras())
        if (c->object().world() == &world) return c;
    return nullptr;
}

// Unlists the camera even if it is destroyed while enabled, so no dangling pointer stays behind;
// when it is already unlisted, nothing is erased.
CameraView::~CameraView() { CameraView::OnDisable(); }

void CameraView::OnEnable() { EnabledCameras().push_back(this); }

void CameraView::OnDisable() {
    auto& list = EnabledCameras();
    // Keeps the order of the rest, so the next camera enabled in that world becomes its main one.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

render::Camera CameraView::ToCamera() const {
    render::Camera cam;
    cam.position = object().position().xy();
    cam.orthographicSize = orthographicSize;
    cam.pixelWidth = Screen::width();
    cam.pixelHeight = Screen::height();
    return cam;
}

Vec3 CameraView::ScreenToWorldPoint(Vec2 pixels) const {
    const Vec2 p = ToCamera().ScreenToWorld(pixels);
    return {p.x, p.y, 0};
}

Vec2 CameraView::WorldToScreenPoint(Vec3 world) const { return ToCamera().WorldToScreen(world.xy()); }

float CameraView::aspect() const { return Screen::aspect(); }

void CameraView::Reflect(TypeBuilder<CameraView>& t) {
    t.Field("orthographicSize", &CameraView::orthographicSize).Field("background", &CameraView::background);
}

}  // namespace engine
