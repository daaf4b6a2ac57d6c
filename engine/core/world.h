#pragma once
// The world: every live scene object, the scene list, time, and the frame loop.
//
// One frame (Step):
//   1. a scene load requested during the last frame runs (old scene destroyed, new
//      scene created, OnCreate for all, OnEnable for all, then the scene-loaded event);
//   2. systems' FrameBegin (touch input is read here);
//   3. OnStart for components enabled since the last frame;
//   4. physics steps: for each fixed step due, OnFixedUpdate for all, systems' FixedStep
//      (bodies move, contacts are found and dispatched), then routines waiting for it;
//   5. OnUpdate for all;
//   6. routines waiting for a frame or for game time;
//   7. systems' LateUpdate (animation, effects, sound);
//   8. objects destroyed during the frame get OnDisable and OnDestroy and are freed.
// Drawing is done by the app after Step, from the render system.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/data_error.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

class TemplateLibrary;
class AssetCatalog;
namespace detail { class FileBuilder; }

struct Time {
    float deltaTime = 0;          // game time of this frame (scaled)
    float unscaledDeltaTime = 0;
    float time = 0;               // game time since start
    float timeScale = 1;
    float fixedDeltaTime = 0.02f; // 50 physics steps per second
    float maxDeltaTime = 0.1f;    // a long stall never runs more than this much game time
    int frameCount = 0;
    int fixedStepCount = 0;
    bool inFixedStep = false;
};

// An engine area hooked into the frame loop (physics, input, render, animation, sound).
class System {
public:
    virtual ~System() = default;
    virtual void FrameBegin(World&) {}
    virtual void FixedStep(World&) {}
    virtual void LateUpdate(World&) {}
    virtual void FrameEnd(World&) {}
};

struct SceneSet {
    std::string name;
    std::string file;
    std::vector<std::string> scenes;  // scene files, addressed by index
    std::string picture = {};         // the set's sprite on the world chooser (may be empty)
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the last one constructed and not yet destroyed).
    static World* Current();

    // ----- content -----
    TypeRegistry& types() { return types_; }
    TemplateLibrary& templates() { return *templates_; }
    // Where scene, template and asset paths are resolved from.
    void SetContentRoot(std::string root);
    const std::string& contentRoot() const { return contentRoot_; }
    void SetAssetCatalog(AssetCatalog* catalog) { assets_ = catalog; }
    AssetCatalog* assetCatalog() const { return assets_; }

    // ----- objects -----
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy with all components; references inside the copied hierarchy point into
    // the copy, references outside stay. At the original's local position, rotation and
    // scale (under parent if given).
    SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr);
    // The same at a world position, with no rotation.
    SceneObject* Clone(const SceneObject& original, Vec3 position, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; children go too.
    void Destroy(SceneObject* object);
    // Keeps a root object (and its children) alive across scene loads.
    void KeepAlive(SceneObject* object);
    // Lets every kept-alive root go with the next scene load: switching to another scene
    // set starts a fresh run, with none of the last set's singletons left behind.
    void ReleaseKeptAlive();
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // By absolute path "/Root/Child", first match; nullptr when none.
    SceneObject* FindByPath(std::string_view path) const;
    SceneObject* FindByName(std::string_view name) const;  // first, depth first
    template <class T>
    T* FindComponent() const {
        for (SceneObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (SceneObject* r : roots_) r->GetComponentsInChildren(out, includeInactive);
    }

    // ----- scenes -----
    // Loads a scene-set file (the build's scene list); returns the error when it is bad.
    std::optional<DataError> LoadSceneSet(const std::string& file);
    void SetSceneSet(SceneSet set) { sceneSet_ = std::move(set); }
    const SceneSet& sceneSet() const { return sceneSet_; }
    int sceneCount() const { return static_cast<int>(sceneSet_.scenes.size()); }
    int activeSceneIndex() const { return activeScene_; }
    // Requests a load at the start of the next frame (the current scene is replaced).
    void LoadScene(int index);
    // Loads at once (start-up, tests, scripts). A bad scene leaves the world as it was.
    std::optional<DataError> LoadSceneNow(int index);
    // Builds a scene file at once as the active scene (tests and tools).
    std::optional<DataError> LoadSceneFile(const std::string& file, int index = 0);
    // Raised after a scene has finished loading (all objects created and enabled),
    // before any of them runs its first frame.
    Event sceneLoaded;

    // ----- frame loop -----
    void AddSystem(System* system);      // not owned; removed with RemoveSystem
    void RemoveSystem(System* system);
    template <class T>
    T* GetSystem() const {
        for (System* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Runs one frame of realDeltaTime seconds (or the fixed frame time when set).
    void Step(float realDeltaTime);
    // Deterministic mode: every frame lasts exactly this long (0 turns it off).
    void SetFixedFrameTime(float seconds) { fixedFrameTime_ = seconds; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // Runs the deferred destruction now (tests; the end of every frame does it too).
    void FlushDestroyed();
    // True while a scene load destroys the old scene's objects.
    bool IsUnloadingScene() const { return unloadingScene_; }

    // Source handle to copy handle, for one clone.
    using HandleRemap = std::vector<std::pair<Handle, Handle>>;

private:
    friend class Component;
    friend class SceneObject;
    friend class SceneLoader;
    friend class detail::FileBuilder;

    struct RunningRoutine {
        coro::coroutine_handle<Routine::promise_type> handle;
        Handle owner;
        int readyFrame = 0;     // Frame waits
        int readyFixed = 0;     // FixedStep waits
        float wakeTime = 0;     // Seconds waits
    };

    void AdoptRoots(std::vector<SceneObject*>& newRoots);
    void Activate(std::vector<SceneObject*>& objects);
    void CollectActive(SceneObject* o, std::vector<SceneObject*>& out) const;
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void OnHierarchyActiveChanged(SceneObject* o, bool nowActive);
    void DestroyNow(SceneObject* o);
    void RemoveRoot(SceneObject* o);
    void AddRoot(SceneObject* o);
    void UnloadCurrentScene();
    // A deep copy that is not yet part of the world (template instances while loading).
    SceneObject* CopyDetached(const SceneObject& original);
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent, HandleRemap& remap);
    SceneObject* FinishClone(SceneObject* copy);
    void RunStartQueue();
    void RunUpdates(bool fixed);
    void Compact(std::vector<Component*>& list, bool fixed);
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);
    void ResumeRoutines(WaitKind kind);
    bool Resume(RunningRoutine& r);

    TypeRegistry types_;
    std::unique_ptr<TemplateLibrary> templates_;
    AssetCatalog* assets_ = nullptr;
    std::string contentRoot_ = ".";

    std::vector<SceneObject*> roots_;  // owned
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    bool updateListDirty_ = false;
    bool fixedListDirty_ = false;
    std::vector<RunningRoutine> routines_;
    std::vector<System*> systems_;

    SceneSet sceneSet_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    bool unloadingScene_ = false;
    Time time_;
    float fixedFrameTime_ = 0;
    float accumulator_ = 0;
    World* previousCurrent_ = nullptr;
};

// Names of assets that exist, for checking references when data loads.
class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    virtual bool Has(AssetKind kind, const std::string& name) const = 0;
};

}  // namespace engine
