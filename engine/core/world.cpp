/*
 * Holds a tree of scene objects and runs their life cycle: creation, cloning, activation, frame
 * callbacks, routines, scene changes and deferred destruction. Step drives a frame in a fixed
 * order: pending scene load, starts, fixed steps, updates, routines, late updates, then
 * FlushDestroyed. Activation changes end in EnableComponent and DisableComponent, which keep the
 * update lists and the start queue in line with the indices and flags stored in each component.
 * Callbacks may change the world while these lists are being walked, so entries are nulled and
 * compacted later, and loops go by index or handle.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/value_ops.h"

namespace engine {

namespace {
// Each World remembers the one that was current before it and puts it back on destruction, so
// worlds can be nested.
World* g_current = nullptr;

// Pre-order: a parent comes before its children, and inactive objects are included.
void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (SceneObject* c : o->children()) CollectSubtree(c, out);
}
}  // namespace

World::World() : templates_(std::make_unique<TemplateLibrary>(*this)) {
    previousCurrent_ = g_current;
    g_current = this;
}

World::~World() {
    // Tear down every object with its callbacks, then the templates (which never ran).
    pendingScene_ = -1;
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) Destroy(r);
    FlushDestroyed();
    // Coroutine handles do not free their frames, so those still held are destroyed by hand before
    // the list is cleared.
    for (RunningRoutine& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    templates_.reset();
    if (g_current == this) g_current = previousCurrent_;
}

World* World::Current() { return g_current; }

void World::SetContentRoot(std::string root) { contentRoot_ = std::move(root); }

// ----- objects -----

void World::AddRoot(SceneObject* o) {
    if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void World::RemoveRoot(SceneObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

// The object joins parent only if that parent is in this world; otherwise, null included, it
// becomes a root. It has no components yet, so there is nothing to activate.
SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto* o = new SceneObject();
    o->world_ = this;
    o->name_ = std::move(name);
    o->inWorld_ = true;
    if (parent && parent->world_ == this && parent->inWorld_) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return o;
}

// The flag goes on the root because UnloadCurrentScene looks only at roots; keeping a child
// therefore keeps its whole tree.
void World::KeepAlive(SceneObject* object) {
    if (!object) return;
    object->root()->keptAlive_ = true;
}

// For "/A/B/C" the root name is A and "B/C" goes to that root's Find. A path without the leading
// slash finds nothing.
SceneObject* World::FindByPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() != rootName || r->pendingDestroy_) continue;
        if (slash == std::string_view::npos) return r;
        // Root names need not be unique, so a miss under one root moves on to the next root of the
        // same name.
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

static SceneObject* FindNameIn(SceneObject* o, std::string_view name) {
    if (o->name() == name) return o;
    for (SceneObject* c : o->children())
        if (SceneObject* f = FindNameIn(c, name)) return f;
    return nullptr;
}

// Depth-first, root by root: with duplicate names the first in pre-order wins, even over a
// shallower match in a later root.
SceneObject* World::FindByName(std::string_view name) const {
    for (SceneObject* r : roots_)
        if (SceneObject* f = FindNameIn(r, name)) return f;
    return nullptr;
}

// Copies one object with its components, then its children, and records a source and copy handle
// pair for each. References still point at the originals and no activation happens here;
// CopyDetached and FinishClone do the rest.
SceneObject* World::CloneTree(const SceneObject& src, SceneObject* parent, HandleRemap& remap) {
    auto* o = new SceneObject();
    o->world_ = this;
    o->name_ = src.name_;
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    remap.push_back({src.handle(), o->handle()});
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    for (const auto& c : src.components_) {
        const TypeInfo& type = c->Type();
        // Without a factory the component is left out of the copy. It gets no remap entry either,
        // so references to it keep their old target.
        if (!type.create) continue;
        Component* copy = type.create();
        copy->object_ = o;
        copy->enabled_ = c->enabled_;
        for (const FieldInfo& f : type.fields) CopyValue(f.Address(c.get()), f.Address(copy), *f.type);
        remap.push_back({c->handle(), copy->handle()});
        o->components_.emplace_back(copy);
    }
    for (const SceneObject* child : src.children_) CloneTree(*child, o, remap);
    return o;
}

// Points references to objects and components of the original at their copies.
// remap is sorted by source index.
static void RemapRefs(SceneObject* o, const World::HandleRemap& remap) {
    for (const auto& c : o->components()) {
        for (const FieldInfo& f : c->Type().fields) {
            if (f.type->kind < ValueKind::ObjectRef || f.type->kind == ValueKind::Asset) continue;  // holds no reference
            ForEachRef(f.Address(c.get()), *f.type, [&](RefBase& ref) {
                // The search goes by index alone; comparing the full handle then rejects an entry
                // that merely shares the index. References to objects outside the copied tree find
                // no match and stay as they are.
                auto it = std::lower_bound(remap.begin(), remap.end(), ref.handle.index,
                                           [](const std::pair<Handle, Handle>& p, uint32_t i) { return p.first.index < i; });
                if (it != remap.end() && it->first == ref.handle) ref.handle = it->second;
            });
        }
    }
    for (SceneObject* child : o->children()) RemapRefs(child, remap);
}

// The copy is built before any parent is linked, so the future parent may lie inside the original
// without the walk running into its own output.
SceneObject* World::CopyDetached(const SceneObject& original) {
    HandleRemap remap;
    remap.reserve(64);
    SceneObject* copy = CloneTree(original, nullptr, remap);
    // Remapping waits for the full table, since a reference can point to an object copied later,
    // and the binary search needs it sorted.
    std::sort(remap.begin(), remap.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    RemapRefs(copy, remap);
    return copy;
}

// The tree must already be linked to its parent or roots_, because activeInHierarchy decides
// whether it is activated now. For an active copy OnCreate and OnEnable run before the return,
// while OnStart waits for the start queue.
SceneObject* World::FinishClone(SceneObject* copy) {
    std::vector<SceneObject*> all;
    CollectSubtree(copy, all);
    for (SceneObject* o : all) o->inWorld_ = true;
    if (copy->activeInHierarchy()) Activate(all);
    return copy;
}

// Keeps the original's local transform, which is now read relative to the new parent.
SceneObject* World::Clone(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = CopyDetached(original);
    if (parent && parent->world_ == this && parent->inWorld_) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    } else {
        roots_.push_back(copy);
    }
    copy->MarkTransformDirty();
    return FinishClone(copy);
}

SceneObject* World::Clone(const SceneObject& original, Vec3 position, SceneObject* parent) {
    SceneObject* copy = CopyDetached(original);
    if (parent && parent->world_ == this && parent->inWorld_) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
        copy->localPosition_ = parent->InverseTransformPoint(position);
        // The inverse cancels the parent's rotation, so the copy stands unrotated in the world;
        // the original's rotation is not kept.
        copy->localRotation_ = parent->rotation().Inverse();
    } else {
        roots_.push_back(copy);
        copy->localPosition_ = position;
        copy->localRotation_ = Quat{};
    }
    copy->MarkTransformDirty();
    return FinishClone(copy);
}

// Only marks the subtree and queues its top; the objects go in FlushDestroyed, so a component can
// destroy its own object from a callback. Null, repeated calls and templates are ignored.
void World::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy_ || object->isTemplate_) return;
    std::vector<SceneObject*> all;
    CollectSubtree(object, all);
    for (SceneObject* o : all) {
        o->pendingDestroy_ = true;
        for (const auto& c : o->components_) c->dying_ = true;
    }
    pendingDestroy_.push_back(object);
}

void World::FlushDestroyed() {
    // Teardown callbacks may queue more objects, so batches are taken until none are left.
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        // Hold handles: destroying one object may already have freed another of the batch.
        std::vector<Handle> handles;
        for (SceneObject* o : batch) handles.push_back(o->handle());
        for (Handle h : handles)
            if (auto* o = static_cast<SceneObject*>(detail::Resolve(h))) DestroyNow(o);
    }
}

void World::DestroyNow(SceneObject* o) {
    std::vector<SceneObject*> all;
    CollectSubtree(o, all);
    std::vector<Handle> handles;
    for (SceneObject* x : all) {
        // Marked again here, since children may have been added after Destroy walked the subtree.
        x->pendingDestroy_ = true;
        for (const auto& c : x->components_) c->dying_ = true;
        handles.push_back(x->handle());
    }
    // Disable first (colliders end their contacts, handlers are removed), then destroy.
    for (Handle h : handles) {
        auto* x = static_cast<SceneObject*>(detail::Resolve(h));
        if (!x) continue;
        for (size_t i = 0; i < x->components_.size(); ++i) DisableComponent(x->components_[i].get());
    }
    for (Handle h : handles) {
        auto* x = static_cast<SceneObject*>(detail::Resolve(h));
        if (!x) continue;
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            StopRoutines(c);
            // Only components that had OnCreate get OnDestroy, so one whose object was never
            // active gets neither. The flag is cleared first to keep the call from repeating.
            if (c->created_) {
                c->created_ = false;
                c->OnDestroy();
            }
        }
    }
    if (!detail::Resolve(o->handle())) return;
    o->Detach();
    delete o;
}

// ----- activity -----

void World::CollectActive(SceneObject* o, std::vector<SceneObject*>& out) const {
    // Stops at an inactive object and leaves out everything below it, even children whose own flag
    // is set.
    if (!o->activeSelf_) return;
    out.push_back(o);
    for (SceneObject* c : o->children_) CollectActive(c, out);
}

// Works in two passes over handles, because a callback may destroy or deactivate objects later in
// the batch; each object is resolved and checked again before use.
void World::Activate(std::vector<SceneObject*>& objects) {
    // Every component of the batch is created before any is enabled.
    std::vector<Handle> handles;
    for (SceneObject* o : objects)
        if (o->activeInHierarchy()) handles.push_back(o->handle());
    for (Handle h : handles) {
        auto* o = static_cast<SceneObject*>(detail::Resolve(h));
        if (!o || o->pendingDestroy_ || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_) continue;
            // Set before the call, so a nested Activate reached from OnCreate does not create the
            // component twice.
            c->created_ = true;
            c->OnCreate();
            if (o->pendingDestroy_) break;  // a kept-alive singleton's later copy removes itself here
        }
    }
    for (Handle h : handles) {
        auto* o = static_cast<SceneObject*>(detail::Resolve(h));
        if (!o || o->pendingDestroy_ || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabled_ && c->created_) EnableComponent(c);
            if (o->pendingDestroy_) break;
        }
    }
}

void World::OnHierarchyActiveChanged(SceneObject* o, bool nowActive) {
    std::vector<SceneObject*> objects;
    if (nowActive) {
        // An ancestor may still be inactive; Activate checks activeInHierarchy, so in that case
        // nothing is enabled.
        CollectActive(o, objects);
        Activate(objects);
    } else {
        // The subtree below o that was active before o went inactive.
        std::vector<SceneObject*> stack{o};
        while (!stack.empty()) {
            SceneObject* x = stack.back();
            stack.pop_back();
            // o has already been switched off, so its own flag is ignored. A descendant that is
            // off by itself was not running, and neither was its subtree.
            if (x != o && !x->activeSelf_) continue;
            objects.push_back(x);
            for (SceneObject* c : x->children_) stack.push_back(c);
        }
        for (SceneObject* x : objects)
            for (size_t i = 0; i < x->components_.size(); ++i) DisableComponent(x->components_[i].get());
    }
}

void World::EnableComponent(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    if (c->wantsUpdate_) {
        c->updateIndex_ = static_cast<int>(updateList_.size());
        updateList_.push_back(c);
    }
    if (c->wantsFixedUpdate_) {
        c->fixedIndex_ = static_cast<int>(fixedList_.size());
        fixedList_.push_back(c);
    }
    // started_ is not reset by disabling, so OnStart runs once however often the component is
    // enabled again.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    // Called last, when lists and flags are complete, so a component that disables itself here is
    // taken out again by DisableComponent.
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    if (c->updateIndex_ >= 0) {
        // The slot is nulled, not erased: RunUpdates may be walking the list, and erasing would
        // shift the indices stored in other components. Compact closes the gap later.
        updateList_[c->updateIndex_] = nullptr;
        c->updateIndex_ = -1;
        updateListDirty_ = true;
    }
    if (c->fixedIndex_ >= 0) {
        fixedList_[c->fixedIndex_] = nullptr;
        c->fixedIndex_ = -1;
        fixedListDirty_ = true;
    }
    if (c->startQueued_) {
        auto it = std::find(startQueue_.begin(), startQueue_.end(), c);
        if (it != startQueue_.end()) *it = nullptr;
        c->startQueued_ = false;
    }
    StopRoutines(c);
    c->OnDisable();
}

// ----- frame loop -----

void World::AddSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::RunStartQueue() {
    // Components enabled during a Start are started in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // Slot and flag are cleared before OnStart, so a component that disables itself there
        // leaves no stale queue entry.
        startQueue_[i] = nullptr;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->OnStart();
    }
    startQueue_.clear();
}

// Closes gaps in place, keeps the order and rewrites the stored indices. In a list of three with a
// null in the middle, the last entry moves to slot 1, its index becomes 1 and the size drops to 2.
void World::Compact(std::vector<Component*>& list, bool fixed) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        list[out] = c;
        (fixed ? c->fixedIndex_ : c->updateIndex_) = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
}

void World::RunUpdates(bool fixed) {
    std::vector<Component*>& list = fixed ? fixedList_ : updateList_;
    const size_t count = list.size();  // components enabled during the pass wait for their Start
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || c->dying_) continue;
        if (fixed) {
            c->OnFixedUpdate();
            // A component can opt out during its own call. The slot is compared again because a
            // disable in the callback has already nulled it, and a re-enable would have given the
            // component a new slot.
            if (!c->wantsFixedUpdate_ && list[i] == c) {
                list[i] = nullptr;
                c->fixedIndex_ = -1;
                fixedListDirty_ = true;
            }
        } else {
            c->OnUpdate();
            if (!c->wantsUpdate_ && list[i] == c) {
                list[i] = nullptr;
                c->updateIndex_ = -1;
                updateListDirty_ = true;
            }
        }
    }
    if (fixed && fixedListDirty_) {
        Compact(fixedList_, true);
        fixedListDirty_ = false;
    }
    if (!fixed && updateListDirty_) {
        Compact(updateList_, false);
        updateListDirty_ = false;
    }
}

void World::Step(float realDeltaTime) {
    // A positive fixedFrameTime_ replaces the measured time, and the result is held between 0 and
    // maxDeltaTime. With dt 0.02 and timeScale 0.5, unscaledDeltaTime is 0.02 and deltaTime 0.01.
    float dt = fixedFrameTime_ > 0 ? fixedFrameTime_ : realDeltaTime;
    if (dt < 0) dt = 0;
    if (dt > time_.maxDeltaTime) dt = time_.maxDeltaTime;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;

    // The switch happens before this frame's callbacks, not in the middle of one. The index is
    // cleared first, so a LoadScene call made while loading is kept for the next Step.
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        LoadSceneNow(index);
    }
    for (System* s : systems_) s->FrameBegin(*this);
    RunStartQueue();

    accumulator_ += time_.deltaTime;
    int steps = 0;
    // With fixedDeltaTime 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over.
    // The small margin lets a step run when rounding leaves the sum just short.
    while (accumulator_ + 1e-5f >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        time_.inFixedStep = true;
        RunUpdates(true);
        for (System* s : systems_) s->FixedStep(*this);
        // Counted before routines resume: one that began a fixed-step wait in OnFixedUpdate at
        // count 5 has readyFixed 6 and resumes at the end of this same step.
        ++time_.fixedStepCount;
        ResumeRoutines(WaitKind::FixedStep);
        time_.inFixedStep = false;
        accumulator_ -= time_.fixedDeltaTime;
        // With 0.2 accumulated and steps of 0.02, eight run and the remaining 0.04 is discarded.
        if (++steps >= 8) {  // never spiral: drop what a long stall left over
            accumulator_ = 0;
            break;
        }
    }

    RunUpdates(false);
    ResumeRoutines(WaitKind::Frame);
    for (System* s : systems_) s->LateUpdate(*this);
    // Comes after updates, routines and late updates, so those still find the objects in place,
    // while FrameEnd sees the world without them.
    FlushDestroyed();
    for (System* s : systems_) s->FrameEnd(*this);
    ++time_.frameCount;
}

// ----- routines -----

void World::StartRoutine(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return;
    if (!owner || !owner->live_) {
        Log::Warning("ERROR INSIDE : " + (owner ? owner->Type().name : std::string("Component")) +
                     " > StartRoutine() the component is not enabled; the routine does not run");
        h.destroy();
        return;
    }
    RunningRoutine r;
    r.handle = h;
    r.owner = owner->handle();
    routines_.push_back(r);
    // An index and a copy are used because the routine may start others, and push_back can move
    // the entries.
    const size_t index = routines_.size() - 1;
    RunningRoutine copy = routines_[index];
    if (!Resume(copy)) {
        routines_[index].handle = {};
    } else {
        routines_[index] = copy;
    }
}

bool World::Resume(RunningRoutine& r) {
    // Runs the routine up to its next wait; false when it has finished (and was destroyed).
    auto h = r.handle;
    h.resume();
    // The routine may have stopped itself (disabling its component) while running.
    bool stopped = true;
    // StopRoutines only empties the entry of a running routine, so a handle missing from the list
    // means it was stopped. Its frame can be destroyed now that it has suspended.
    for (const RunningRoutine& x : routines_)
        if (x.handle == h) stopped = false;
    auto& p = h.promise();
    if (h.done() || p.wait == WaitKind::Done || stopped) {
        h.destroy();
        r.handle = {};
        return false;
    }
    // Frame and Seconds waits last at least until the next frame, even for zero seconds: at
    // frameCount 10, readyFrame is 11. wakeTime counts scaled time, so such a wait stands still
    // while timeScale is 0.
    r.readyFrame = time_.frameCount + 1;
    r.readyFixed = time_.fixedStepCount + 1;
    if (p.wait == WaitKind::Seconds) r.wakeTime = time_.time + p.seconds;
    return true;
}

void World::StopRoutines(const Component* owner) {
    for (RunningRoutine& r : routines_) {
        if (!r.handle || r.owner != owner->handle()) continue;
        // A routine that is running right now is destroyed by Resume when it suspends.
        if (!r.handle.done() && r.handle.promise().wait == WaitKind::None) {
            r.handle = {};
            continue;
        }
        r.handle.destroy();
        r.handle = {};
    }
}

void World::ResumeRoutines(WaitKind kind) {
    // Routines started during the pass are left out; StartRoutine has already run them to their
    // first wait.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine r = routines_[i];
        if (!r.handle) continue;
        auto* owner = static_cast<Component*>(detail::Resolve(r.owner));
        if (!owner || !owner->live_) {
            r.handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        if (kind == WaitKind::FixedStep) {
            ready = p.wait == WaitKind::FixedStep && time_.fixedStepCount >= r.readyFixed;
        } else {
            ready = (p.wait == WaitKind::Frame && time_.frameCount >= r.readyFrame) ||
                    (p.wait == WaitKind::Seconds && time_.frameCount >= r.readyFrame && time_.time + 1e-5f >= r.wakeTime);
        }
        if (!ready) continue;
        p.wait = WaitKind::None;  // marks it as running
        if (Resume(r)) {
            routines_[i] = r;
        } else {
            routines_[i].handle = {};
        }
    }
    // Entries are erased only after the loop of a frame pass, so the indices held here and in
    // StartRoutine stay valid while routines run.
    if (kind != WaitKind::FixedStep) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                        routines_.end());
    }
}

// ----- scenes -----

std::optional<DataError> World::LoadSceneSet(const std::string& file) {
    SceneLoader loader(*this);
    SceneSet set;
    // A file that fails to load leaves the previous scene set in place.
    if (auto err = loader.LoadSceneSet(file, set)) return err;
    sceneSet_ = std::move(set);
    return std::nullopt;
}

void World::ReleaseKeptAlive() {
    for (SceneObject* r : roots_) r->keptAlive_ = false;
}

void World::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::Error("ERROR INSIDE : World > LoadScene() scene index " + std::to_string(index) + " is outside the scene list (" +
                   std::to_string(sceneCount()) + " scenes)");
        return;
    }
    // Only records the request, so the calling component can finish its frame; a later call before
    // the next Step replaces it.
    pendingScene_ = index;
}

void World::UnloadCurrentScene() {
    // Objects queued earlier go first, outside the unloadingScene_ flag, which covers only the
    // teardown of the scene itself.
    FlushDestroyed();
    std::vector<SceneObject*> doomed;
    for (SceneObject* r : roots_)
        if (!r->keptAlive_) doomed.push_back(r);
    for (SceneObject* r : doomed) Destroy(r);
    unloadingScene_ = true;
    FlushDestroyed();
    unloadingScene_ = false;
}

void World::AdoptRoots(std::vector<SceneObject*>& newRoots) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : newRoots) CollectSubtree(r, all);
    for (SceneObject* o : all) o->inWorld_ = true;
    // All roots are registered before Activate, so an OnCreate in the first tree can already find
    // objects of the last one.
    for (SceneObject* r : newRoots) roots_.push_back(r);
    Activate(all);
}

std::optional<DataError> World::LoadSceneNow(int index) {
    if (index < 0 || index >= sceneCount()) {
        DataError e;
        e.file = sceneSet_.file;
        e.message = "scene index " + std::to_string(index) + " is outside the scene list (" + std::to_string(sceneCount()) + " scenes)";
        Log::Error(e.ToString());
        return e;
    }
    return LoadSceneFile(sceneSet_.scenes[index], index);
}

std::optional<DataError> World::LoadSceneFile(const std::string& file, int index) {
    SceneLoader loader(*this);
    std::vector<SceneObject*> built;
    // The new scene is built before the old one is unloaded, so a file that fails leaves the
    // current scene running.
    if (auto err = loader.BuildScene(file, built)) {
        Log::Error("scene not loaded: " + err->ToString());
        return err;
    }
    UnloadCurrentScene();
    // Set between unload and activation: teardown callbacks of the old scene see the previous
    // index, OnCreate in the new scene sees the new one.
    activeScene_ = index;
    AdoptRoots(built);
    // Listeners run after OnCreate and OnEnable of the new scene but before its OnStart calls,
    // which wait for RunStartQueue.
    sceneLoaded.Raise();
    return std::nullopt;
}

}  // namespace engine
