/*
 * Turns a parsed command line into one run of the program and an exit status. RunPlayset picks the
 * path by mode; the check and headless paths each build a Runtime from the options and start it
 * before using it. A headless run goes in a fixed order: script file, runtime, random seed, scene
 * set, then the runner. The demo is a headless run with an empty script, and a window run also
 * ends up there when no window can be opened.
 */
#include "apps/app.h"

#include <cstdlib>
#include <filesystem>

#include "apps/check.h"
#include "apps/script.h"
#include "apps/script_runner.h"
#include "engine/core/random.h"
#if PLAYSET_HAS_RENDER
#include "engine/render/platform_events.h"
#endif

#ifndef PLAYSET_CONTENT_DIR
#define PLAYSET_CONTENT_DIR "content"
#endif

namespace playset {

namespace fs = std::filesystem;

std::string ContentRoot(const Options& options) {
    return options.contentRoot.empty() ? std::string(PLAYSET_CONTENT_DIR) : options.contentRoot;
}

RuntimeOptions MakeRuntimeOptions(const Options& options, RuntimeOptions::Target target) {
    RuntimeOptions r;
    r.contentRoot = ContentRoot(options);
    r.width = options.width;
    r.height = options.height;
    r.fps = options.fps;
    r.target = target;
    r.fullscreen = options.fullscreen;
    return r;
}

namespace {

int RunCheck(const Options& options, std::ostream& out, std::ostream& err) {
    // CheckFiles borrows this runtime's world, so the runtime is started first and stays alive
    // until the call returns.
    Runtime runtime(MakeRuntimeOptions(options, RuntimeOptions::Target::None));
    if (auto e = runtime.Start()) {
        err << e->ToString() << "\n";
        return 1;
    }
    return CheckFiles(runtime, options.checkFiles, out, err);
}

// A build without the render area has no window to open anywhere.
bool HasDisplay() {
#if PLAYSET_HAS_RENDER
    return engine::render::HasDisplay();
#else
    return false;
#endif
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    const bool demo = options.script.empty();
    // The built-in demo is a script inside the content folder, so --content also changes which
    // demo is played.
    const std::string scriptFile =
        demo ? (fs::path(ContentRoot(options)) / "scripts/demo.script").string() : options.script;
    Script script;
    // Reading the script before the runtime exists lets a bad one end the run with status 1 before
    // anything is started.
    if (auto e = LoadScript(scriptFile, script)) {
        err << e->ToString() << "\n";
        return 1;
    }

    Runtime runtime(MakeRuntimeOptions(options, RuntimeOptions::Target::Offscreen));
    if (auto e = runtime.Start()) {
        err << e->ToString() << "\n";
        return 1;
    }
    // Seeding comes before LoadSet, so random draws made during loading already follow the seed.
    // Without --seed it is the fixed value 0.
    engine::Random::Seed(options.seed.value_or(0));
    // A script that chooses its set before anything runs does not need the default one.
    bool scriptSetsFirst = false;
    // Looks past leading Size and Seed commands and stops at the first command of another kind.
    // Size, Seed, Set gives true; Size, some other command, Set stops at the second one and gives
    // false, so the default set is loaded.
    for (const ScriptCommand& c : script.commands) {
        if (c.kind == ScriptCommand::Kind::Set || c.kind == ScriptCommand::Kind::Chooser) scriptSetsFirst = true;
        if (c.kind != ScriptCommand::Kind::Size && c.kind != ScriptCommand::Kind::Seed) break;
    }
    // An explicit --set is loaded even if the script then picks a set at once.
    if (options.setGiven || !scriptSetsFirst) {
        if (auto e = runtime.LoadSet(options.set)) {
            err << e->ToString() << "\n";
            return 1;
        }
    }

    ScriptRunner runner(runtime, err, options.outputDir);
    const bool ok = runner.Run(script);
    if (demo && !runner.written().empty()) {
        out << "Demo screenshots and dumps are in " << fs::absolute(options.outputDir.empty() ? "." : options.outputDir).string()
            << ":\n";
        for (const std::string& f : runner.written()) out << "  " << f << "\n";
    }
    return ok ? 0 : 1;
}

std::string MakeDemoFolder(std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return {};
    }
    std::string pattern = (base / "playset-demo-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X's in place, so pattern holds the real name
    // afterwards. That is why it must be a writable string.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder under " + base.string();
        return {};
    }
    return pattern;
}

namespace {
int RunDemo(const Options& options, const char* why, std::ostream& out, std::ostream& err) {
    Options demo = options;
    // An empty script is what makes RunHeadless choose the demo; the other options, such as size
    // and seed, carry over from the copy.
    demo.script.clear();
    std::string error;
    demo.outputDir = MakeDemoFolder(error);
    if (demo.outputDir.empty()) {
        err << "playset: " << error << "\n";
        return 1;
    }
    out << why << "; its screenshots go to " << demo.outputDir << "\n";
    return RunHeadless(demo, out, err);
}
}  // namespace

int RunPlayset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err << "playset: " << error << "\n" << UsageText();
        return 2;
    }
    switch (options.mode) {
        case Options::Mode::Help: out << UsageText(); return 0;
        case Options::Mode::Version: out << VersionText() << "\n"; return 0;
        case Options::Mode::Check: return RunCheck(options, out, err);
        case Options::Mode::Headless:
            // The demo's pictures go to a fresh folder of their own, not the current one.
            if (options.script.empty() && options.outputDir.empty()) return RunDemo(options, "Playing the demo", out, err);
            return RunHeadless(options, out, err);
        case Options::Mode::Window: break;
    }
    int status = 0;
    // A false result from RunWindow leaves status without meaning, so control falls through to the
    // demo.
    if (HasDisplay() && RunWindow(options, out, err, status)) return status;

    // No display: the demo, headless.
    return RunDemo(options, "No display found: playing the demo headless instead", out, err);
}

}  // namespace playset
