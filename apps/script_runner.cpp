/*
 * Carries out parsed script commands one at a time against the runtime, in script order, until one
 * of them returns false. Execute picks the case, and each failure goes through Fail, which prints
 * the message and supplies that false. Touch positions pass through ToScreen, while object paths
 * are looked up when their command runs, so earlier commands can create or move what later ones
 * name. Finger calls only queue input, and runtime_.Step, called by the waiting, drag and tap
 * cases, moves the game on. Paths of files written successfully collect in written_.
 */
#include "apps/script_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/state_query.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace playset {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

// The runtime and the error stream are held by reference, so both must outlive the runner; only
// outputDir is owned.
ScriptRunner::ScriptRunner(Runtime& runtime, std::ostream& err, std::string outputDir)
    : runtime_(runtime), err_(err), outputDir_(std::move(outputDir)) {}

bool ScriptRunner::Run(const Script& script) {
    // Set before the first command because Fail reads the file name through it. The pointer is not
    // owned, and written_ is not cleared here, so a second Run adds to the same list.
    script_ = &script;
    for (const ScriptCommand& c : script.commands)
        if (!Execute(c)) return false;
    return true;
}

// Returns false in every case, so a caller can print and stop in one statement: return Fail(c,
// ...).
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    err_ << script_->file << ":" << c.line << ": " << message << "\n";
    return false;
}

// Returns true even for a count of zero or less, which runs no frame, so Execute can return the
// call directly.
bool ScriptRunner::Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) runtime_.Step();
    return true;
}

// Turns a script position into pixels. Screen points pass through unchanged, and world points are
// projected at z 0. On failure the message is already printed and out is left unset, so callers
// just return false.
bool ScriptRunner::ToScreen(const ScriptCommand& c, const ScriptPosition& p, engine::Vec2& out) {
    if (p.kind == ScriptPosition::Kind::Screen) {
        out = p.xy;
        return true;
    }
    engine::Vec3 world{p.xy.x, p.xy.y, 0};
    if (p.kind == ScriptPosition::Kind::Object) {
        std::string error;
        const engine::SceneObject* o = FindScriptObject(runtime_.world(), p.path, error);
        if (!o) return Fail(c, error);
        // Here world still holds the offset with z 0, so the object's own depth is kept: an object
        // at (3, 4, 5) with + 1 2 gives (4, 6, 5).
        world = o->position() + world;
    }
    std::string error;
    const std::optional<engine::Vec2> screen = runtime_.WorldToScreen(world, error);
    if (!screen) return Fail(c, error);
    out = *screen;
    return true;
}

// With outputDir "out", "shots/a.png" becomes "out/shots/a.png"; an absolute path or an empty
// outputDir leaves the name as written in the script.
std::string ScriptRunner::OutputPath(const std::string& file) const {
    const fs::path p(file);
    if (outputDir_.empty() || p.is_absolute()) return file;
    return (fs::path(outputDir_) / p).string();
}

// A plain file write: script paths name files only, never anything that runs.
bool ScriptRunner::WriteText(const ScriptCommand& c, const std::string& file, const std::string& text) {
    const fs::path p(file);
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, the open below fails
    // and the stream state reports it.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because closing flushes the buffer; a write that fails only at that
    // point, as on a full disk, is then still caught.
    out.close();
    if (!out) return Fail(c, "cannot write " + file);
    written_.push_back(file);
    return true;
}

// Each case returns by itself, true to go on and false after Fail has printed, so no case falls
// into the next one's work.
bool ScriptRunner::Execute(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Set:
            if (auto e = runtime_.LoadSet(c.text)) return Fail(c, "cannot load scene set \"" + c.text + "\": " + e->ToString());
            return true;
        case Kind::Chooser:
            if (auto e = runtime_.ShowChooser()) return Fail(c, "cannot show the world chooser: " + e->ToString());
            return true;
        case Kind::Scene:
            if (auto e = runtime_.LoadScene(static_cast<int>(c.count))) return Fail(c, "cannot load scene: " + e->ToString());
            return true;
        case Kind::Seed:
            engine::Random::Seed(static_cast<uint64_t>(c.count));
            return true;
        case Kind::Size:
            runtime_.Resize(static_cast<int>(c.count), static_cast<int>(c.count2));
            return true;
        case Kind::Wait:
            // Rounded to the nearest frame: at 60 frames a second, 0.5 s runs 30 frames and 0.001
            // s runs none.
            return Frames(std::llround(c.seconds * runtime_.fps()));
        case Kind::Frames:
            return Frames(c.count);
        case Kind::Down:
        case Kind::Move: {
            engine::Vec2 px;
            // The position is resolved before the finger's state is checked, so a bad path is
            // reported first and nothing has been queued by then.
            if (!ToScreen(c, c.from, px)) return false;
            if (c.kind == Kind::Down) {
                if (runtime_.IsFingerDown(c.finger)) return Fail(c, "finger " + std::to_string(c.finger) + " is already down");
                runtime_.FingerDown(c.finger, px);
            } else {
                if (!runtime_.IsFingerDown(c.finger)) return Fail(c, "finger " + std::to_string(c.finger) + " is not down");
                runtime_.FingerMove(c.finger, px);
            }
            return true;
        }
        case Kind::Up:
        case Kind::Cancel:
            if (!runtime_.IsFingerDown(c.finger)) return Fail(c, "finger " + std::to_string(c.finger) + " is not down");
            if (c.kind == Kind::Up) runtime_.FingerUp(c.finger);
            else runtime_.FingerCancel(c.finger);
            return true;
        case Kind::Drag: {
            engine::Vec2 from, to;
            // Both ends are fixed before any frame runs, so an object named as the target is not
            // followed if it moves during the drag. A bad path in either end fails before the
            // finger is touched.
            if (!ToScreen(c, c.from, from) || !ToScreen(c, c.to, to)) return false;
            // A finger that was up touches down at FROM in a frame of its own; then one
            // move per frame, the last one at TO.
            if (!runtime_.IsFingerDown(c.finger)) {
                runtime_.FingerDown(c.finger, from);
                runtime_.Step();
            } else {
                // A finger already down gets no frame of its own at FROM; the first move of the
                // loop follows before the next Step.
                runtime_.FingerMove(c.finger, from);
            }
            // At least one step, so a drag of 0 seconds still reaches TO. With 0.1 s at 60 frames
            // a second there are 6 steps, at 1/6, 2/6 and so on up to 6/6, which is exactly TO.
            const int64_t steps = std::max<int64_t>(1, std::llround(c.seconds * runtime_.fps()));
            for (int64_t i = 1; i <= steps; ++i) {
                runtime_.FingerMove(c.finger, engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
                runtime_.Step();
            }
            return true;
        }
        case Kind::Tap: {
            engine::Vec2 px;
            if (!ToScreen(c, c.from, px)) return false;
            if (runtime_.IsFingerDown(0)) return Fail(c, "finger 0 is already down");
            runtime_.FingerDown(0, px);
            // This frame lets the game see the touch before the lift is queued. The lift itself is
            // read by the next frame, which the script must still run.
            runtime_.Step();
            runtime_.FingerUp(0);
            return true;
        }
        case Kind::Press: {
            std::string error;
            engine::SceneObject* o = FindScriptObject(runtime_.world(), c.text, error);
            if (!o) return Fail(c, error);
            // Press hands back an error text only on failure, so an empty optional means the press
            // went through.
            if (auto pressError = runtime_.Press(*o, c.arg)) return Fail(c, "cannot press " + c.text + ": " + *pressError);
            return true;
        }
        case Kind::Screenshot: {
            const std::string file = OutputPath(c.text);
            std::error_code ec;
            if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path(), ec);
            std::string error;
            if (!runtime_.Screenshot(file, error)) return Fail(c, "cannot write screenshot " + file + ": " + error);
            written_.push_back(file);
            return true;
        }
        case Kind::Dump:
            // WriteText expects a path already resolved by OutputPath and records that same path
            // in written_.
            return WriteText(c, OutputPath(c.text), runtime_.Dump());
        case Kind::Expect: {
            std::string error;
            const std::optional<JsonValue> actual = ResolveTarget(runtime_.world(), c.text, error);
            // A target that cannot be resolved fails at once here, whereas wait-until treats the
            // same case as not yet true.
            if (!actual) return Fail(c, "expect " + c.text + ": " + error);
            if (CompareValues(*actual, c.op, c.value)) return true;
            return Fail(c, "expect failed: " + c.text + " " + CompareOpText(c.op) + " " + c.valueText +
                               "\n  expected: " + CompareOpText(c.op) + " " + c.valueText + "\n  actual:   " + actual->ToText());
        }
        case Kind::ExpectLog:
            if (engine::Log::Contains(c.text)) return true;
            return Fail(c, "expect-log failed: no log message contains \"" + c.text + "\" (" +
                               std::to_string(engine::Log::Messages().size()) + " messages so far)");
        case Kind::ExpectNoLog:
            // Searches message by message so that the failure can quote the first one that
            // matches.
            for (const engine::LogMessage& m : engine::Log::Messages())
                if (m.text.find(c.text) != std::string::npos)
                    return Fail(c, "expect-no-log failed: a log message contains \"" + c.text + "\": " + m.text);
            return true;
        case Kind::ExpectEvent: {
            // A local copy that must stay unchanged until the case returns, because latest points
            // into it.
            const std::vector<DumpEvent> events = runtime_.Events();
            const DumpEvent* latest = nullptr;
            // There is no break, so a later event of the same name replaces an earlier one and the
            // last match is kept.
            for (const DumpEvent& e : events)
                if (e.name == c.text) latest = &e;
            if (!latest) {
                std::string names;
                for (const DumpEvent& e : events) names += (names.empty() ? "" : ", ") + e.name;
                return Fail(c, "expect-event failed: no analytics event named \"" + c.text + "\" (events so far: " +
                                   (names.empty() ? std::string("none") : names) + ")");
            }
            // Without a parameter, the event's presence alone is enough.
            if (c.param.empty()) return true;
            // Gathers the names passed over, so that a missing parameter can be reported next to
            // those the event does have.
            std::string params;
            for (const auto& [name, value] : latest->params) {
                if (name == c.param) {
                    if (CompareValues(value, c.op, c.value)) return true;
                    return Fail(c, "expect-event failed: " + c.text + " " + c.param + " " + CompareOpText(c.op) + " " +
                                       c.valueText + "\n  expected: " + CompareOpText(c.op) + " " + c.valueText +
                                       "\n  actual:   " + value.ToText());
                }
                params += (params.empty() ? "" : ", ") + name;
            }
            return Fail(c, "expect-event failed: the latest " + c.text + " event has no parameter \"" + c.param +
                               "\" (parameters: " + (params.empty() ? std::string("none") : params) + ")");
        }
        case Kind::WaitUntil: {
            // Checked before every frame; an object that is not there yet is only "not yet".
            const int64_t limit = std::max<int64_t>(1, std::llround(c.seconds * runtime_.fps()));
            std::string last;
            // Checks once before the first Step and once after each: a limit of 0.5 s at 60 frames
            // a second means 30 frames and 31 checks.
            for (int64_t frame = 0;; ++frame) {
                std::string error;
                if (const std::optional<JsonValue> actual = ResolveTarget(runtime_.world(), c.text, error)) {
                    if (CompareValues(*actual, c.op, c.value)) return true;
                    last = "actual:   " + actual->ToText();
                } else {
                    // Only the latest reason is kept, so a timeout reports why the final check
                    // failed.
                    last = error;
                }
                // Tested after the comparison and before Step, so the result of the last allowed
                // frame is still examined and no frame runs beyond the limit.
                if (frame == limit) break;
                runtime_.Step();
            }
            // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
            std::ostringstream seconds;
            seconds << c.seconds;
            return Fail(c, "wait-until timed out after " + seconds.str() + " s: " + c.text + " " + CompareOpText(c.op) +
                               " " + c.valueText + "\n  " + last);
        }
        case Kind::Camera: {
            // The camera needs world units, so ToScreen is not used. For an object, xy is the
            // offset added to its position; otherwise xy is taken as the world point itself.
            engine::Vec2 xy = c.from.xy;
            if (c.from.kind == ScriptPosition::Kind::Object) {
                std::string error;
                const engine::SceneObject* o = FindScriptObject(runtime_.world(), c.from.path, error);
                if (!o) return Fail(c, error);
                xy = {o->position().x + xy.x, o->position().y + xy.y};
            }
            if (auto error = runtime_.PlaceCamera(xy)) return Fail(c, "cannot place the camera: " + *error);
            return true;
        }
    }
    // Reached only when the kind matches none of the cases above.
    return Fail(c, "unhandled command");
}

}  // namespace playset
