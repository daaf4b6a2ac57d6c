// Every operation the content names by string must exist: each UI binding (onClick,
// alsoOnClick and any other binding field) in the scene sets, their scenes and the
// templates, and each animation event, checked with the game's real component types.
// A problem names the file, the object path, the field and the missing name.

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/runtime.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "tests/support/game_statics.h"

namespace {

namespace fs = std::filesystem;
using engine::ArgKind;
using engine::Component;
using engine::FieldInfo;
using engine::MethodInfo;
using engine::SceneObject;
using engine::ValueKind;
using engine::ValueType;

// Supplies the words for the mismatch message in Binding, such as "takes a string, the binding
// gives no argument". The switch has no default, so a compiler that warns about unhandled
// enumerators can point out a newly added kind; a value outside the listed kinds falls through to
// "?".
const char* ArgName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
    }
    return "?";
}

// Gives an empty list for a folder that doesn't exist, so a content root may lack sets, templates
// or anim. The extension must be exactly ".yaml"; a ".yml" file is passed over.
std::vector<std::string> YamlFilesUnder(const fs::path& dir, bool recursive) {
    std::vector<std::string> out;
    if (!fs::is_directory(dir)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".yaml") out.push_back(e.path().string());
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(dir)) take(e);
    else
        for (const auto& e : fs::directory_iterator(dir)) take(e);
    // Directory iterators give entries in no specified order. Sorting makes every run load the
    // files, and so report the problems, in the same order.
    std::sort(out.begin(), out.end());
    return out;
}

// One Coverage is shared by reference between all the walks and CheckControllers, so its counts
// add up over the whole check. The counts only inform the reader of a failure; the tests decide by
// the problems alone.
struct Coverage {
    int bindings = 0;          // UI bindings walked
    int animatorEvents = 0;    // events of the controllers placed animators play, per animator
    int controllerEvents = 0;  // events of every controller, against every registered type
    std::vector<std::string> problems;

    std::string Summary() const {
        return std::to_string(bindings) + " bindings, " + std::to_string(animatorEvents) +
               " animator events and " + std::to_string(controllerEvents) + " controller events checked";
    }
};

// Walks the loaded objects of one world.
class BindingWalk {
public:
    // Keeps references to the world and the coverage, so both must outlive any use of the walk.
    // The root is only used to shorten file paths in messages.
    BindingWalk(engine::World& world, const fs::path& root, Coverage& coverage)
        : world_(world), root_(root), cov_(coverage) {}

    void Object(const SceneObject& o, const std::string& file) {
        // An object already visited is skipped together with its children. This matters because
        // one walk serves all scenes of a set: an object that stays alive over a scene load would
        // otherwise be counted and reported again under the next scene. The generation is part of
        // the key, so another object with the same index still counts as new.
        if (!seen_.insert({o.handle().index, o.handle().generation}).second) return;
        for (const auto& c : o.components()) {
            // Fields are found through the type's registered descriptions, so a new component with
            // a binding field is covered without a change here. The label starts as type and
            // field, for example "UIButton.onClick".
            for (const FieldInfo& f : c->Type().fields)
                Value(f.Address(static_cast<const void*>(c.get())), *f.type, file, o.Path(), c->Type().name + "." + f.name);
            // This comes on top of the field walk above: the events an animator fires are named in
            // its controller, which the fields of the component don't reach.
            if (const auto* animator = dynamic_cast<const engine::Animator*>(c.get())) Animator(*animator, file);
        }
        for (const SceneObject* child : o.children()) Object(*child, file);
    }

private:
    void Value(const void* value, const ValueType& t, const std::string& file, const std::string& path,
               const std::string& field) {
        // Follows a field down to the bindings inside it, lengthening the label at each step: a
        // struct adds ".name" and a list adds "[i]", so a binding in the third element of a list
        // ends in something like "items[2].action". Kinds that are neither a binding, a struct nor
        // a list end the descent.
        switch (t.kind) {
            case ValueKind::Binding: Binding(*static_cast<const engine::MethodBinding*>(value), file, path, field); break;
            case ValueKind::Struct:
                for (const FieldInfo& f : t.refType->fields) Value(f.Address(value), *f.type, file, path, field + "." + f.name);
                break;
            case ValueKind::List:
                // listAt takes a non-const pointer, hence the cast; the elements are only read.
                for (size_t i = 0; i < t.listSize(value); ++i)
                    Value(t.listAt(const_cast<void*>(value), i), *t.element, file, path, field + "[" + std::to_string(i) + "]");
                break;
            default: break;
        }
    }

    void Binding(const engine::MethodBinding& b, const std::string& file, const std::string& path,
                 const std::string& field) {
        // A binding left empty is allowed, and is neither counted nor reported.
        if (!b.IsSet()) return;
        ++cov_.bindings;
        const std::string at = file + ": " + path + " " + field + ": ";
        // The cast gives null both when there is no object and when the object is not a component,
        // so the two cases share one message.
        const auto* target = dynamic_cast<const Component*>(b.target.GetObject());
        if (!target) {
            cov_.problems.push_back(at + "the target of '" + b.method + "' is not set or is gone");
            return;
        }
        // The method is looked up on the target's own registered type, and its argument kind must
        // equal the binding's exactly. Animation events are judged by EventArgumentFits instead.
        const MethodInfo* m = target->Type().FindMethod(b.method);
        const std::string named = target->object().Path() + ":" + target->Type().name;
        if (!m)
            cov_.problems.push_back(at + named + " has no operation '" + b.method + "'");
        else if (m->arg != b.arg.kind)
            cov_.problems.push_back(at + named + "." + b.method + " takes " + ArgName(m->arg) + ", the binding gives " +
                                    ArgName(b.arg.kind));
    }

    // The animator's object must receive every event of its controller.
    void Animator(const engine::Animator& a, const std::string& file) {
        const std::string at = file + ": " + a.object().Path() + " Animator.controller: ";
        const engine::AnimationLibrary* library = engine::AnimationLibrary::Of(world_);
        // A world without a library and a library without this controller both leave def null and
        // end in the same report.
        const auto def = library ? library->FindController(a.controller.name) : nullptr;
        if (!def) {
            cov_.problems.push_back(at + "no animation controller named '" + a.controller.name + "'");
            return;
        }
        for (const engine::anim::ClipDef& clip : def->clips)
            for (const engine::anim::AnimationEventDef& e : clip.events) {
                // Counted for each animator: two animators playing a controller with three events
                // add six.
                ++cov_.animatorEvents;
                // Two flags keep apart "nobody has this operation" and "somebody has it, but with
                // another argument". One fitting component is enough: if two components have the
                // operation and only one takes the argument, the event passes.
                bool named = false, fits = false;
                for (const auto& c : a.object().components())
                    if (const MethodInfo* m = c->Type().FindMethod(e.function)) {
                        named = true;
                        fits = fits || engine::EventArgumentFits(e.arg, m->arg);
                    }
                // The line is the one stored for the controller, not for the event, so all events
                // of one controller point to the same place.
                const std::string event = "controller '" + def->name + "' clip '" + clip.name + "' event '" + e.function +
                                          "' (" + fs::relative(def->file, root_).generic_string() + ":" +
                                          std::to_string(def->line) + ")";
                if (!named)
                    cov_.problems.push_back(at + "no component of the object has the operation of " + event);
                else if (!fits)
                    cov_.problems.push_back(at + "the argument of " + event + " fits no component's operation");
            }
    }

    engine::World& world_;
    fs::path root_;
    Coverage& cov_;
    // Index and generation of the objects visited so far.
    std::set<std::pair<uint32_t, uint32_t>> seen_;
};

// Each controller's events must name an operation of some registered component type
// that takes the event's argument, whether or not a scene plays the controller yet.
void CheckControllers(playset::Runtime& runtime, const fs::path& root, const std::set<std::string>& notYetReceived,
                      Coverage& cov) {
    const engine::AnimationLibrary* library = engine::AnimationLibrary::Of(runtime.world());
    if (!library) return;
    // Names from notYetReceived that some event still calls without a fitting receiver.
    std::set<std::string> stillMissing;
    for (const std::string& file : YamlFilesUnder(root / "anim", false)) {
        // The file is parsed here only for its top-level keys, the controller names. The clips and
        // events come from the library's definition of each name.
        const YAML::Node doc = YAML::LoadFile(file);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string name = it->first.as<std::string>();
            const auto def = library->FindController(name);
            if (!def) {
                cov.problems.push_back(file + ": controller '" + name + "' is not in the animation library");
                continue;
            }
            for (const engine::anim::ClipDef& clip : def->clips)
                for (size_t i = 0; i < clip.events.size(); ++i) {
                    const engine::anim::AnimationEventDef& e = clip.events[i];
                    ++cov.controllerEvents;
                    bool received = false;
                    // Searches every registered component type, so an operation passes even if no
                    // object with that component is placed anywhere. A wrong name and a wrong
                    // argument give the same result here.
                    for (const auto& [typeName, type] : runtime.world().types().all()) {
                        const MethodInfo* m = type->isComponent ? type->FindMethod(e.function) : nullptr;
                        received = received || (m && engine::EventArgumentFits(e.arg, m->arg));
                    }
                    if (received) continue;
                    // A listed name is excused, but noted as still missing so that the loop at the
                    // end can tell which entries of the list are out of date.
                    if (notYetReceived.count(e.function)) {
                        stillMissing.insert(e.function);
                        continue;
                    }
                    cov.problems.push_back(fs::relative(file, root).generic_string() + ":" + std::to_string(def->line) + ": " +
                                           name + " clips." + clip.name + ".events[" + std::to_string(i) +
                                           "].call: no registered component type has an operation '" + e.function +
                                           "' taking its argument");
                }
        }
    }
    // Keeps the list from outliving its need: an entry that excused nothing in this run is itself
    // a problem.
    for (const std::string& name : notYetReceived)
        if (!stillMissing.count(name))
            cov.problems.push_back("'" + name + "' is received now (or no longer called): take it off the list of "
                                   "operations not yet written");
}

// Loads every scene set under root/sets (each in a fresh run), each of its scenes in
// turn, then every template, and walks what they hold.
Coverage CheckContent(const fs::path& root, const std::set<std::string>& notYetReceived = {}) {
    Coverage cov;
    engine::Log::SetEcho(false);
    // The order matters: the old runtime is destroyed before the game statics are reset, and the
    // new one is made after, so no state of one set reaches the next. On failure the error is
    // already recorded and the caller returns what it has.
    auto start = [&](std::unique_ptr<playset::Runtime>& runtime) {
        runtime.reset();
        test_support::ResetGameStatics();
        playset::RuntimeOptions options;
        options.contentRoot = root.string();
        options.target = playset::RuntimeOptions::Target::None;
        runtime = std::make_unique<playset::Runtime>(options);
        if (auto error = runtime->Start()) {
            cov.problems.push_back(error->ToString());
            return false;
        }
        return true;
    };
    std::unique_ptr<playset::Runtime> runtime;
    for (const std::string& setFile : YamlFilesUnder(root / "sets", false)) {
        if (!start(runtime)) return cov;
        // Each runtime gets its own walk, because handles in a new world may repeat those of the
        // last one and would be taken for objects already seen.
        BindingWalk walk(runtime->world(), root, cov);
        const std::string set = fs::path(setFile).stem().string();
        // A bad first scene still leaves the set's other scenes to check.
        if (auto error = runtime->LoadSet(set)) cov.problems.push_back(error->ToString());
        for (int i = 0; i < runtime->world().sceneCount(); ++i) {
            // Scene 0 was loaded by LoadSet, so only the later ones are loaded here. After a
            // failed load the walk is skipped, so that objects are not reported under a scene that
            // did not load.
            if (i > 0)
                if (auto error = runtime->LoadScene(i)) {
                    cov.problems.push_back(error->ToString());
                    continue;
                }
            const std::string scene = runtime->world().sceneSet().scenes[static_cast<size_t>(i)];
            for (const SceneObject* o : runtime->world().roots()) walk.Object(*o, scene);
        }
    }
    // Templates and controllers are checked in a fresh run with no set loaded, so their results
    // don't depend on the last set.
    if (!start(runtime)) return cov;
    BindingWalk walk(runtime->world(), root, cov);
    for (const std::string& file : YamlFilesUnder(root / "templates", true)) {
        // The path relative to the root, with forward slashes, is both the key for the template
        // lookup and the file name in messages.
        const std::string rel = fs::relative(file, root).generic_string();
        engine::DataError error;
        if (const SceneObject* t = runtime->world().templates().TryGet(rel, &error))
            walk.Object(*t, rel);
        else
            cov.problems.push_back(error.ToString());
    }
    CheckControllers(*runtime, root, notYetReceived, cov);
    // Same order as in start: the runtime goes first, then the statics, which leaves them reset
    // for the next test.
    runtime.reset();
    test_support::ResetGameStatics();
    engine::Log::SetEcho(true);
    return cov;
}

std::string Listed(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

// Passes no list of operations not yet written, so each controller event without a receiver counts
// as a problem.
TEST(ContentBindings, EveryNamedOperationOfTheGameContentExists) {
    const Coverage cov = CheckContent(PLAYSET_CONTENT);
    SCOPED_TRACE(cov.Summary());
    EXPECT_TRUE(cov.problems.empty()) << cov.problems.size() << " problems:" << Listed(cov.problems);
}

// A small content folder with one fault of each kind: every fault is reported with its
// place, and nothing else is.
TEST(ContentBindings, EachBrokenNameIsReportedWithItsPlace) {
    const Coverage cov = CheckContent(fs::path(CONTENT_TEST_DATA) / "broken");
    SCOPED_TRACE(cov.Summary() + Listed(cov.problems));
    // Each row describes one problem by fragments that must all occur in the same message. 'Flap'
    // and 'SetTrigger' have two rows each, since the placed animator and the controller check both
    // report them.
    const std::vector<std::vector<std::string>> expected = {
        {"scenes/first.yaml: /Waver Animator.controller:", "no component", "event 'Flap'", "anim/broken.yaml:2"},
        {"scenes/first.yaml: /Waver Animator.controller:", "argument of", "event 'SetTrigger'"},
        {"buttons.yaml", "/Canvas/Button", "UIButton.onClick", "SetTriger"},
        {"anim/broken.yaml:2: waving clips.wave.events[1].call", "'Flap'"},
        {"anim/broken.yaml:2: waving clips.wave.events[2].call", "'SetTrigger'"},
        {"anim/broken.yaml:14: unplaced clips.idle.events[0].call", "'NoSuchOperationAnywhere'"},
    };
    // A matched problem is removed, so one message can't satisfy two rows and whatever remains was
    // not expected. The first match is taken, so the fragments of a row must be specific enough to
    // tell it from the others.
    std::vector<std::string> left = cov.problems;
    for (const auto& fragments : expected) {
        auto match = std::find_if(left.begin(), left.end(), [&](const std::string& p) {
            return std::all_of(fragments.begin(), fragments.end(),
                               [&](const std::string& f) { return p.find(f) != std::string::npos; });
        });
        if (match == left.end()) {
            // A missing report fails the test without ending it, so the remaining rows are still
            // compared.
            ADD_FAILURE() << "not reported: " << fragments[0] << " ... " << fragments.back();
            continue;
        }
        left.erase(match);
    }
    EXPECT_TRUE(left.empty()) << "reported though fine:" << Listed(left);
}

}  // namespace
