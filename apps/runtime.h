#pragma once
// The engine as the front ends run it: one world with every engine area's system, the
// project data loaded from the content folder, scene sets by name, and a fixed frame
// time. The window app, the headless runner and the checker all start from here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/chooser.h"
#include "apps/state_dump.h"
#include "engine/core/data_error.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {
class TypeRegistry;
namespace input {
class TouchRecorder;
}
}  // namespace engine

namespace playset {

struct RuntimeOptions {
    std::string contentRoot;          // the folder that holds sets/, project/, art/ ...
    int width = 1280;                 // screen (or offscreen target) size in pixels
    int height = 720;
    int fps = 60;                     // frames per second of game time
    enum class Target { None, Offscreen, Window } target = Target::Offscreen;
    bool fullscreen = false;          // Window only
    // Extra component types (tests add their own probes).
    std::function<void(engine::TypeRegistry&)> registerTypes;
};

class Runtime final : public SetSwitcher {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Registers the component types, adds the systems, loads the project data and opens
    // the drawing target. The first error, if any; then nothing else should run.
    std::optional<engine::DataError> Start();
    // False when the window could not open (no display); only for Target::Window.
    bool HasTarget() const { return hasTarget_; }

    // ----- content -----
    // Loads content/sets/NAME.yaml and its scene 0.
    std::optional<engine::DataError> LoadSet(const std::string& name);
    std::optional<engine::DataError> LoadScene(int index);
    const std::string& setName() const { return setName_; }

    // ----- the world chooser -----
    // Shows the chooser (every set's picture button); from then on every set's map has a
    // button back to it. Any set loaded before is let go entirely.
    std::optional<engine::DataError> ShowChooser();
    bool chooserShown() const { return chooserOn_ && setName_.empty(); }
    // Every set under sets/ with its picture, sorted by name; a set file that does not
    // load is left out (the checker names its fault).
    std::vector<ChooserEntry> ChooserEntries() const override;
    // Asked by the chooser's buttons; done between frames.
    void RequestSet(const std::string& name) override { requestedSet_ = name; }
    void RequestChooser() override { requestedChooser_ = true; }

    // ----- frames -----
    // One frame of 1/fps seconds of game time.
    void Step();
    // One frame of `seconds` of real time (the window; fixed frame time when set).
    void StepBy(float seconds);
    float frameTime() const { return 1.0f / static_cast<float>(options_.fps); }
    int fps() const { return options_.fps; }
    engine::World& world() { return *world_; }
    const RuntimeOptions& options() const { return options_; }

    // ----- touches (queued for the next frame; screen pixels) -----
    bool HasInput() const;
    void FingerDown(int finger, engine::Vec2 pixels);
    void FingerMove(int finger, engine::Vec2 pixels);
    void FingerUp(int finger);
    void FingerCancel(int finger);
    // The last position given for the finger, and whether it is down.
    engine::Vec2 FingerPosition(int finger) const { return fingers_[Slot(finger)].position; }
    bool IsFingerDown(int finger) const { return fingers_[Slot(finger)].down; }
    // Sends every accepted touch event to recorder (nullptr stops).
    void SetRecorder(engine::input::TouchRecorder* recorder);
    // World point (z ignored) to screen pixels through the main camera; nullopt
    // with `error` set when there is no camera.
    std::optional<engine::Vec2> WorldToScreen(engine::Vec3 world, std::string& error) const;

    // Moves the main camera's object to world x, y (its z kept). The error, or nullopt.
    std::optional<std::string> PlaceCamera(engine::Vec2 xy);

    // ----- drawing -----
    void Resize(int width, int height, float pixelScale = 1);
    int width() const { return options_.width; }
    int height() const { return options_.height; }
    bool Draw();
    // Draws only when the picture changed since the last one shown (or RequestRedraw was
    // called); true when it drew. The window loop uses it, so an idle screen costs little.
    bool DrawIfChanged();
    void RequestRedraw();
    // Frames shown so far, and the display's refresh rate (0 unknown).
    int64_t PresentedFrames() const;
    int DisplayRefreshRate() const;
    // Draws and writes a PNG; false with `error` set on failure.
    bool Screenshot(const std::string& file, std::string& error);

    // ----- UI -----
    // Presses the UI button on object; with arg, calls its binding with that argument
    // instead of the bound one. The error text, or nullopt when pressed.
    std::optional<std::string> Press(engine::SceneObject& object, const std::optional<std::string>& arg);

    // ----- sound -----
    // Sound to the real device (the window); headless runs stay silent. False when
    // no device opens (sound then plays silently).
    bool OpenSoundDevice();
    // The window went to the background (true) or came back: sound holds its place.
    void SetSoundPaused(bool paused);

    // ----- analytics -----
    std::vector<DumpEvent> Events() const;
    bool HasEvent(const std::string& name) const;
    std::string Dump() const;

private:
    struct Finger {
        bool down = false;
        engine::Vec2 position;
    };
    static size_t Slot(int finger) { return finger >= 0 && finger < 10 ? static_cast<size_t>(finger) : 0; }
    std::optional<engine::DataError> LoadProjectData();
    // Runs a set switch the chooser asked for, and puts the back button on a chosen set's map.
    void ApplyChooser();

public:
    struct Areas;  // the engine areas' systems that this build has

private:
    RuntimeOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Areas> areas_;
    std::string setName_;
    bool chooserOn_ = false;
    std::optional<std::string> requestedSet_;
    bool requestedChooser_ = false;
    Finger fingers_[10];
    bool hasTarget_ = false;
};

// Reads an optional project file: a missing file is no error, a bad one is.
bool FileExists(const std::string& path);
// The scene sets under contentRoot/sets, by name, sorted and joined: "probe, tiny".
std::string SetList(const std::string& contentRoot);

}  // namespace playset
