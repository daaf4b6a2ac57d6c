/*
 * Owns one world together with the engine systems this build has, and gives front ends one place
 * to load scene sets, step frames, feed touches, draw and read back events. Start comes first: it
 * registers types, adds the systems, loads the project files and opens the target, and later calls
 * reach the systems through the shared Areas struct. A request for a set or for the chooser is
 * only stored when made; ApplyChooser carries it out, normally at the head of the next StepBy.
 * Where an area is not built, the methods that need it answer false, zero or an error text, or
 * skip the engine call.
 */
#include "apps/runtime.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"

#if PLAYSET_HAS_INPUT
#include "engine/input/input.h"
#include "engine/input/touch_recorder.h"
#endif
#if PLAYSET_HAS_RENDER
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#endif
#if PLAYSET_HAS_PHYSICS
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#endif
#if PLAYSET_HAS_UI
#include "engine/ui/ui.h"
#endif
#if PLAYSET_HAS_AUDIO
#include "engine/audio/sound_source.h"
#endif
#if PLAYSET_HAS_ANIM
#include "engine/anim/animation_library.h"
#endif
#if PLAYSET_HAS_SERVICES
#include "engine/services/services.h"
#endif
#if PLAYSET_HAS_GAME
#include "game/game_types.h"
#include "game/locations/new_run.h"
#endif

namespace playset {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    // With an error_code a path that cannot be examined counts as absent instead of throwing, so
    // an optional file or folder is then skipped.
    std::error_code ec;
    return fs::exists(path, ec);
}

// Which assets exist, for the loader's reference checks.
class AppAssetCatalog final : public engine::AssetCatalog {
public:
    explicit AppAssetCatalog(Runtime::Areas& areas) : areas_(areas) {}
    bool Has(engine::AssetKind kind, const std::string& name) const override;

private:
    // Points back at the struct that owns this catalog through a unique_ptr, so the reference
    // lasts as long as the catalog does.
    Runtime::Areas& areas_;
};

// Members are destroyed in reverse order, so the catalog, which refers to the systems, goes before
// them.
struct Runtime::Areas {
#if PLAYSET_HAS_INPUT
    engine::InputSystem input;
#endif
#if PLAYSET_HAS_UI
    engine::UISystem ui;
#endif
#if PLAYSET_HAS_PHYSICS
    engine::PhysicsSystem physics;
#endif
#if PLAYSET_HAS_AUDIO
    engine::AudioSystem audio;
#endif
#if PLAYSET_HAS_ANIM
    engine::AnimationLibrary anim;
#endif
#if PLAYSET_HAS_RENDER
    engine::RenderSystem render;
#endif
    // Null until Start has loaded the project data.
    std::unique_ptr<AppAssetCatalog> catalog;
};

bool AppAssetCatalog::Has(engine::AssetKind kind, const std::string& name) const {
    (void)name;
    // A kind whose area is not built has no case here and falls to the default, which calls the
    // asset present. A build without audio therefore answers true for every sound name.
    switch (kind) {
#if PLAYSET_HAS_RENDER
        case engine::AssetKind::Sprite: return areas_.render.HasSprite(name);
#endif
#if PLAYSET_HAS_AUDIO
        case engine::AssetKind::Sound: return areas_.audio.HasSound(name);
#endif
#if PLAYSET_HAS_ANIM
        case engine::AssetKind::Animation:
        // Animations and effects live in one library, which needs the kind to tell them apart.
        case engine::AssetKind::Effect: return areas_.anim.Has(kind, name);
#endif
        default: return true;
    }
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // frameTime() divides by fps, so zero or a negative value must not get through. An fps of 0
    // becomes 60, a step of about 0.0167 seconds.
    if (options_.fps < 1) options_.fps = 60;
    world_ = std::make_unique<engine::World>();
    areas_ = std::make_unique<Areas>();
}

Runtime::~Runtime() {
    // The pointer is static and the last runtime started holds it. Clearing it only when it is
    // still ours leaves a newer runtime's chooser working.
    if (SetChooser::switcher == this) SetChooser::switcher = nullptr;
    // The world goes first: its components still reach the systems while it tears down.
    world_.reset();
    areas_.reset();
}

// The order matters: types and systems come first, then the project data, then the catalog that
// answers from that data, and the drawing target last. An early return on bad project data leaves
// no catalog and no open target.
std::optional<engine::DataError> Runtime::Start() {
    engine::World& w = *world_;
    w.SetContentRoot(options_.contentRoot);
    w.SetFixedFrameTime(frameTime());

    engine::TypeRegistry& types = w.types();
#if PLAYSET_HAS_PHYSICS
    engine::RegisterPhysicsTypes(types);
#endif
#if PLAYSET_HAS_RENDER
    engine::RegisterRenderTypes(types);
#endif
#if PLAYSET_HAS_UI
    engine::RegisterUiTypes(types);
#endif
#if PLAYSET_HAS_AUDIO
    engine::RegisterAudioTypes(types);
#endif
#if PLAYSET_HAS_ANIM
    engine::RegisterAnimTypes(types);
#endif
#if PLAYSET_HAS_GAME
    game::RegisterGameTypes(types);
#endif
    RegisterChooserTypes(types);
    // The caller's extra types come after the built-in ones.
    if (options_.registerTypes) options_.registerTypes(types);
    // From here on the chooser's components can reach this runtime through the static pointer.
    SetChooser::switcher = this;

#if PLAYSET_HAS_INPUT
    // The world is given plain pointers to members of areas_, and areas_ keeps ownership. That is
    // why the destructor drops the world before the areas.
    w.AddSystem(&areas_->input);
#endif
#if PLAYSET_HAS_UI
    w.AddSystem(&areas_->ui);
#endif
#if PLAYSET_HAS_PHYSICS
    w.AddSystem(&areas_->physics);
#endif
#if PLAYSET_HAS_ANIM
    w.AddSystem(&areas_->anim);
#endif
#if PLAYSET_HAS_AUDIO
    w.AddSystem(&areas_->audio);
#endif
#if PLAYSET_HAS_RENDER
    w.AddSystem(&areas_->render);
#endif

    if (auto error = LoadProjectData()) return error;
    // Made only now because its answers come from the sprites, sounds and animations loaded just
    // above.
    areas_->catalog = std::make_unique<AppAssetCatalog>(*areas_);
    w.SetAssetCatalog(areas_->catalog.get());

    // With Target::None there is nothing to open, so HasTarget() must not report a failure. The
    // other targets start at false and turn true only when the render area opens them.
    hasTarget_ = options_.target == RuntimeOptions::Target::None;
#if PLAYSET_HAS_RENDER
    // Gives Screen its size before a target opens. For an offscreen target hasTarget_ is still
    // false at this point, so Resize does not open one itself.
    Resize(options_.width, options_.height);
    if (options_.target == RuntimeOptions::Target::Window)
        hasTarget_ = areas_->render.OpenWindow("Playset", options_.width, options_.height, options_.fullscreen);
    else if (options_.target == RuntimeOptions::Target::Offscreen)
        hasTarget_ = areas_->render.OpenOffscreen(options_.width, options_.height);
#endif
#if PLAYSET_HAS_AUDIO
    // False here and true in OpenSoundDevice: the real device is used only once a front end asks
    // for it.
    areas_->audio.OpenOutput(false);
#endif
    return std::nullopt;
}

// The content folder must exist, but the files and folders checked with FileExists may be missing.
// Loading stops at the first one that is there and fails.
std::optional<engine::DataError> Runtime::LoadProjectData() {
    const fs::path root(options_.contentRoot);
    if (!fs::is_directory(root)) {
        engine::DataError e;
        e.file = options_.contentRoot;
        e.message = "the content folder does not exist";
        return e;
    }
#if PLAYSET_HAS_RENDER
    if (const std::string f = (root / "project/sorting_layers.yaml").string(); FileExists(f))
        if (auto e = areas_->render.LoadSortingLayers(f)) return e;
    // FileExists answers for folders as well as files, so it also serves for "art" and "sounds".
    if (const std::string f = (root / "art").string(); FileExists(f))
        if (auto e = areas_->render.LoadSprites(f)) return e;
#endif
#if PLAYSET_HAS_PHYSICS
    if (const std::string f = (root / "project/physics.yaml").string(); FileExists(f))
        if (auto e = areas_->physics.LoadSettings(f)) return e;
#endif
#if PLAYSET_HAS_ANIM
    // The animation library gets the content root itself, which was already checked above, so
    // there is no separate existence test.
    if (auto e = areas_->anim.LoadFolder(options_.contentRoot)) return e;
#endif
#if PLAYSET_HAS_AUDIO
    if (const std::string f = (root / "sounds").string(); FileExists(f))
        if (auto e = areas_->audio.LoadSounds(f)) return e;
#endif
    return std::nullopt;
}

// The names of the scene sets in the content folder, sorted: "farm, town".
std::string SetList(const std::string& contentRoot) {
    std::vector<std::string> names;
    std::error_code ec;
    // If the sets folder is missing, the error_code form gives an empty range instead of throwing,
    // and the result is then "none".
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(contentRoot) / "sets", ec))
        if (e.path().extension() == ".yaml") names.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the error text the same from run to run.
    std::sort(names.begin(), names.end());
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? std::string("none") : s;
}

// setName_ changes only after scene 0 has loaded, so on any error setName() still gives the
// earlier value.
std::optional<engine::DataError> Runtime::LoadSet(const std::string& name) {
    // Relative on purpose: the world was given the content root in Start, while the existence test
    // below has to join the root itself.
    const std::string file = "sets/" + name + ".yaml";
    // Tested ahead of the load so that a mistyped name gets a message listing the sets that do
    // exist.
    if (!FileExists((fs::path(options_.contentRoot) / file).string())) {
        engine::DataError e;
        e.file = (fs::path(options_.contentRoot) / file).string();
        e.message = "no scene set named \"" + name + "\" (the sets: " + SetList(options_.contentRoot) + ")";
        return e;
    }
    if (auto e = world_->LoadSceneSet(file)) return e;
    // A new set is a new run: nothing of the last set's kept objects stays.
    world_->ReleaseKeptAlive();
#if PLAYSET_HAS_GAME
    // The first set loaded straight from a front end has no earlier name and no chooser, so
    // nothing is restarted. Any later set, or any set loaded once the chooser has been shown,
    // starts a new run.
    if (!setName_.empty() || chooserOn_) game::StartNewRun();
#endif
    if (auto e = LoadScene(0)) return e;
    setName_ = name;
    // Puts the back button on the map right away rather than at the next step. It does nothing of
    // the kind when the chooser was never shown.
    ApplyChooser();
    return std::nullopt;
}

namespace {
constexpr const char* kChooserScene = "scenes/chooser.yaml";
constexpr const char* kChooserBackButton = "templates/chooser/back_button.yaml";
}  // namespace

std::optional<engine::DataError> Runtime::ShowChooser() {
    // Kept objects go before the load, so nothing of the previous set is carried into the chooser.
    world_->ReleaseKeptAlive();
    if (auto e = world_->LoadSceneFile(kChooserScene, -1)) return e;
    // Both fields change only after the scene has loaded. chooserOn_ then stays true for the life
    // of the runtime, while the empty name is what makes chooserShown() true until a set is
    // loaded.
    chooserOn_ = true;
    setName_.clear();
    return std::nullopt;
}

std::vector<ChooserEntry> Runtime::ChooserEntries() const {
    std::vector<ChooserEntry> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(options_.contentRoot) / "sets", ec)) {
        if (e.path().extension() != ".yaml") continue;
        // Each set file is parsed into a temporary SceneSet just to read its picture; the set the
        // world has loaded is not the target of this load.
        engine::SceneSet set;
        engine::SceneLoader loader(*world_);
        if (auto error = loader.LoadSceneSet("sets/" + e.path().filename().string(), set)) {
            // Logged and skipped, so one bad file costs only its own entry and the chooser can
            // still show the rest.
            engine::Log::Error("world chooser: left out " + error->ToString());
            continue;
        }
        out.push_back({e.path().stem().string(), set.picture});
    }
    std::sort(out.begin(), out.end(), [](const ChooserEntry& a, const ChooserEntry& b) { return a.set < b.set; });
    return out;
}

// Runs before every step, and also at the end of LoadSet. Errors are logged because the request
// came from a button, with no caller waiting for a result.
void Runtime::ApplyChooser() {
    if (requestedChooser_) {
        requestedChooser_ = false;
        // When both were asked for in the same frame the chooser wins, and the set request is
        // dropped rather than carried out right after it.
        requestedSet_.reset();
        if (auto e = ShowChooser()) engine::Log::Error("world chooser: " + e->ToString());
    }
    if (requestedSet_) {
        const std::string name = *requestedSet_;
        // Cleared before the load because LoadSet calls ApplyChooser again. A request still set at
        // that point would load the same set over and over. The name is copied first for the same
        // reason.
        requestedSet_.reset();
        if (auto e = LoadSet(name)) engine::Log::Error("world chooser: " + e->ToString());
    }
    // A set chosen in the chooser: its map leads back there.
    if (!chooserOn_ || setName_.empty() || world_->activeSceneIndex() != 0 || world_->FindByPath("/ChooserBack")) return;
    engine::DataError error;
    engine::SceneObject* prototype = world_->templates().TryGet(kChooserBackButton, &error);
    if (!prototype) {
        engine::Log::Error("world chooser: " + error.ToString());
        return;
    }
    // The name is what the check above looks for. On the next step "/ChooserBack" is found and no
    // second button is added, while a map loaded afresh without one gets a new clone.
    world_->Clone(*prototype)->SetName("ChooserBack");
}

std::optional<engine::DataError> Runtime::LoadScene(int index) {
    // With 3 scenes, index 2 loads and index 3 returns the error.
    if (index < 0 || index >= world_->sceneCount()) {
        engine::DataError e;
        e.file = world_->sceneSet().file;
        e.message = "scene " + std::to_string(index) + " is not in the scene set (it has " +
                    std::to_string(world_->sceneCount()) + " scenes)";
        return e;
    }
    return world_->LoadSceneNow(index);
}

void Runtime::Step() { StepBy(frameTime()); }

void Runtime::StepBy(float seconds) {
    // Pending switches are made before the step, so a button handled during the previous frame
    // does not replace the scene while that frame is still running.
    ApplyChooser();
    world_->Step(seconds);
}

// ----- touches -----

bool Runtime::HasInput() const { return PLAYSET_HAS_INPUT != 0; }

void Runtime::FingerDown(int finger, engine::Vec2 pixels) {
    // The local copy is kept in every build, so FingerPosition and IsFingerDown work without the
    // input area. Slot keeps the index inside the ten entries.
    fingers_[Slot(finger)] = {true, pixels};
#if PLAYSET_HAS_INPUT
    areas_->input.source().FingerDown(finger, pixels);
#endif
}

void Runtime::FingerMove(int finger, engine::Vec2 pixels) {
    // Only the position changes; a move does not mark the finger as down.
    fingers_[Slot(finger)].position = pixels;
#if PLAYSET_HAS_INPUT
    areas_->input.source().FingerMove(finger, pixels);
#endif
}

void Runtime::FingerUp(int finger) {
    fingers_[Slot(finger)].down = false;
#if PLAYSET_HAS_INPUT
    // The caller gives no position on release, so the last one from FingerDown or FingerMove is
    // sent.
    areas_->input.source().FingerUp(finger, fingers_[Slot(finger)].position);
#endif
}

void Runtime::FingerCancel(int finger) {
    // The stored position stays as it was, and none is passed on, unlike FingerUp.
    fingers_[Slot(finger)].down = false;
#if PLAYSET_HAS_INPUT
    areas_->input.source().FingerCancel(finger);
#endif
}

void Runtime::SetRecorder(engine::input::TouchRecorder* recorder) {
#if PLAYSET_HAS_INPUT
    areas_->input.source().SetRecorder(recorder);
#else
    (void)recorder;
#endif
}

std::optional<engine::Vec2> Runtime::WorldToScreen(engine::Vec3 world, std::string& error) const {
#if PLAYSET_HAS_RENDER
    if (const engine::CameraView* camera = engine::CameraView::Main()) return camera->WorldToScreenPoint({world.x, world.y, 0});
    error = "no enabled camera in the scene to place world positions";
#else
    (void)world;
    error = "this build has no camera (the render area is not built)";
#endif
    return std::nullopt;
}

std::optional<std::string> Runtime::PlaceCamera(engine::Vec2 xy) {
#if PLAYSET_HAS_RENDER
    engine::CameraView* camera = engine::CameraView::MainOf(*world_);
    if (!camera) return std::string("no enabled camera in the scene");
    engine::SceneObject& o = camera->object();
    // Keeping z leaves the camera at its own depth; only the view slides sideways.
    o.SetPosition({xy.x, xy.y, o.position().z});
    return std::nullopt;
#else
    (void)xy;
    return std::string("this build has no camera (the render area is not built)");
#endif
}

// ----- drawing -----

void Runtime::Resize(int width, int height, float pixelScale) {
    // Stored in every build, since width() and height() read these fields even when nothing can be
    // drawn.
    options_.width = width;
    options_.height = height;
#if PLAYSET_HAS_RENDER
    engine::Screen::Set(width, height, pixelScale);
    // An offscreen target is opened again to get the new size. A window is left alone here.
    if (options_.target == RuntimeOptions::Target::Offscreen && hasTarget_) areas_->render.OpenOffscreen(width, height);
#else
    (void)pixelScale;
#endif
}

bool Runtime::Draw() {
#if PLAYSET_HAS_RENDER
    if (!hasTarget_) return false;
    areas_->render.Draw(*world_);
    return true;
#else
    return false;
#endif
}

bool Runtime::DrawIfChanged() {
#if PLAYSET_HAS_RENDER
    // False means either that no target is open or that the picture did not change; HasTarget()
    // tells the two apart.
    return hasTarget_ && areas_->render.DrawIfChanged(*world_);
#else
    return false;
#endif
}

void Runtime::RequestRedraw() {
#if PLAYSET_HAS_RENDER
    areas_->render.RequestRedraw();
#endif
}

int64_t Runtime::PresentedFrames() const {
#if PLAYSET_HAS_RENDER
    return areas_->render.presentedFrames();
#else
    return 0;
#endif
}

int Runtime::DisplayRefreshRate() const {
#if PLAYSET_HAS_RENDER
    return areas_->render.DisplayRefreshRate();
#else
    return 0;
#endif
}

bool Runtime::Screenshot(const std::string& file, std::string& error) {
#if PLAYSET_HAS_RENDER
    // Draws first so the file shows the world as it is now, not the last frame that happened to be
    // shown.
    if (!Draw()) {
        error = "no drawing target is open";
        return false;
    }
    if (!areas_->render.SaveScreenshot(file)) {
        error = "could not write the PNG";
        return false;
    }
    return true;
#else
    (void)file;
    error = "this build cannot draw (the render area is not built)";
    return false;
#endif
}

// ----- UI -----

namespace {
#if PLAYSET_HAS_UI
// Reads the text as the kind the bound method takes. `out` is usable only when this returns true,
// since the kind is written before the text is checked.
bool ReadArg(const std::string& text, engine::ArgKind kind, engine::MethodArg& out) {
    out.kind = kind;
    try {
        // Counts the characters the number took up. For "12abc" stoi returns 12 with used at 2,
        // which is not the length 5, so the text is refused.
        size_t used = 0;
        switch (kind) {
            case engine::ArgKind::Int: out.i = std::stoi(text, &used); return used == text.size();
            case engine::ArgKind::Float: out.f = std::stof(text, &used); return used == text.size();
            case engine::ArgKind::Bool:
                if (text != "true" && text != "false") return false;
                out.b = text == "true";
                return true;
            case engine::ArgKind::String: out.s = text; return true;
            // A method without an argument refuses any text, even an empty one.
            case engine::ArgKind::None: return false;
        }
    } catch (const std::exception&) {
    }
    // Reached when stoi or stof threw, because the text is no number or is out of range.
    return false;
}

// Worded to complete the sentence in Press: "takes a whole number, got ...".
const char* ArgKindName(engine::ArgKind kind) {
    switch (kind) {
        case engine::ArgKind::Int: return "a whole number";
        case engine::ArgKind::Float: return "a number";
        case engine::ArgKind::Bool: return "true or false";
        case engine::ArgKind::String: return "a text";
        case engine::ArgKind::None: return "no argument";
    }
    return "?";
}
#endif
}  // namespace

// The checks run from the object down to its binding, so the error names the first thing that
// stops the press. Nothing is invoked unless they all pass.
std::optional<std::string> Runtime::Press(engine::SceneObject& object, const std::optional<std::string>& arg) {
#if PLAYSET_HAS_UI
    auto* button = object.GetComponent<engine::UIButton>();
    if (!button) return "object " + object.Path() + " has no UIButton";
    if (!button->IsActiveAndEnabled()) return "the UIButton on " + object.Path() + " is not active";
    if (!button->interactable) return "the UIButton on " + object.Path() + " is not interactable";
    if (!arg) {
        button->Press();
        return std::nullopt;
    }
    // A copy, so the argument set below serves this one call and the button keeps its own bound
    // argument.
    engine::MethodBinding binding = button->onClick;
    // The cast gives null both for no target and for a target that is not a component; either is
    // reported as having no bound operation.
    auto* target = dynamic_cast<engine::Component*>(binding.target.GetObject());
    if (!binding.IsSet() || !target) return "the UIButton on " + object.Path() + " has no bound operation to pass an argument to";
    // The method's type information says which kind of argument the text has to be read as.
    const engine::MethodInfo* method = target->Type().FindMethod(binding.method);
    if (!method) return "the UIButton on " + object.Path() + " is bound to an unknown operation " + binding.method;
    if (!ReadArg(*arg, method->arg, binding.arg))
        return target->Type().name + "." + binding.method + " takes " + ArgKindName(method->arg) + ", got \"" + *arg + "\"";
    // Calls the binding directly and not through button->Press(), which would use the bound
    // argument.
    binding.Invoke();
    return std::nullopt;
#else
    (void)object;
    (void)arg;
    return std::string("this build has no UI (the ui area is not built)");
#endif
}

bool Runtime::OpenSoundDevice() {
#if PLAYSET_HAS_AUDIO
    return areas_->audio.OpenOutput(true);
#else
    return false;
#endif
}

void Runtime::SetSoundPaused(bool paused) {
#if PLAYSET_HAS_AUDIO
    // Not the global pause: that one belongs to the game (the loading curtain).
    areas_->audio.SetSuspended(paused);
#else
    (void)paused;
#endif
}

// ----- analytics -----

std::vector<DumpEvent> Runtime::Events() const {
    // Built afresh on each call, and empty when the services area is not built.
    std::vector<DumpEvent> out;
#if PLAYSET_HAS_SERVICES
    for (const engine::services::AnalyticsEvent& e : engine::Services::analytics().Events()) {
        DumpEvent d;
        d.time = e.time;
        d.name = e.name;
        for (const engine::AnalyticsParam& p : e.params) {
            // Whole numbers become doubles here, which are exact up to 2^53. A value such as
            // 9007199254740993 comes out as 9007199254740992.
            JsonValue v;
            if (auto* s = std::get_if<std::string>(&p.value)) v = JsonValue::MakeString(*s);
            else if (auto* i = std::get_if<int64_t>(&p.value)) v = JsonValue::MakeNumber(static_cast<double>(*i));
            else if (auto* f = std::get_if<double>(&p.value)) v = JsonValue::MakeNumber(*f);
            else if (auto* b = std::get_if<bool>(&p.value)) v = JsonValue::MakeBool(*b);
            d.params.emplace_back(p.name, std::move(v));
        }
        out.push_back(std::move(d));
    }
#endif
    return out;
}

bool Runtime::HasEvent(const std::string& name) const {
    // Events() converts the full list on every call before the search starts, so looking up many
    // names this way repeats that work.
    for (const DumpEvent& e : Events())
        if (e.name == name) return true;
    return false;
}

std::string Runtime::Dump() const { return WriteStateDump(*world_, Events()); }

}  // namespace playset
