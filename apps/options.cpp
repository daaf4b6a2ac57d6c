/*
 * Turns the argument list into an Options value or an error message. ParseOptions reads the
 * arguments from left to right into a local copy, checking each value as it is met, and then
 * checks which options may be combined once the whole list is known. The caller's Options is
 * written just on success, so after a failure only the error text counts. A repeated option that
 * takes a single value keeps its last one.
 */
#include "apps/options.h"

#include <charconv>

#include "apps/script.h"

namespace playset {

const char* UsageText() {
    return "usage:\n"
           "  playset [--set NAME] [--fullscreen] [--record FILE] [--seed N]   play in a window\n"
           "  playset --headless [--script FILE] [--set NAME] [--out DIR]       play without a display\n"
           "  playset --check FILE...                                          check scene data\n"
           "  playset --version                                                the version\n"
           "options for all: --content DIR  --size WxH (1280x720)  --fps N (60)\n";
}

#ifndef PLAYSET_VERSION
// Used when the build does not define a version of its own.
#define PLAYSET_VERSION "0.0.0"
#endif

std::string VersionText() { return std::string("playset ") + PLAYSET_VERSION; }

namespace {
bool ReadInt(const std::string& s, long long& v) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Accepts a string only if the number fills it completely, so "12a", " 12" and "+12" fail, as
    // does a number too large for long long. A negative number passes, which leaves the range
    // check to the caller.
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    Options o;
    bool headless = false, check = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i past it, so the main loop does not read the
        // value as an option. A missing or empty value is an error.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h" || a == "--version") {
            o.mode = a == "--version" ? Options::Mode::Version : Options::Mode::Help;
            // Help and version end parsing at once: later arguments are not looked at, but a bad
            // one earlier has already failed.
            out = o;
            return true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--check") {
            check = true;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkFiles.push_back(args[++i]);
            // File names run up to the next argument that starts with "--", so in --check a.yaml
            // b.yaml --fps 30 two files are taken and --fps is read as an option.
            if (o.checkFiles.empty()) {
                error = "--check needs at least one file";
                return false;
            }
        } else if (a == "--set") {
            if (!value(o.set)) return false;
            if (!IsValidSetName(o.set)) {
                error = "--set takes a scene-set name (letters, digits, '_' and '-'), got \"" + o.set + "\"";
                return false;
            }
            // Lets RunHeadless tell a set the user asked for from the default name.
            o.setGiven = true;
        } else if (a == "--content") {
            if (!value(o.contentRoot)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--out") {
            if (!value(o.outputDir)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            // For "1280x720" x is 4, leaving "1280" and "720". A second 'x', as in "1280x720x2",
            // fails in ReadInt. The limits are tested while the numbers are still long long, so
            // the casts below cannot lose anything.
            if (x == std::string::npos || !ReadInt(v.substr(0, x), w) || !ReadInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                error = "--size takes WxH such as 1280x720 (16 to 8192 each), got \"" + v + "\"";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--fps") {
            if (!value(v)) return false;
            long long n = 0;
            if (!ReadInt(v, n) || n < 1 || n > 1000) {
                error = "--fps takes a whole number from 1 to 1000, got \"" + v + "\"";
                return false;
            }
            o.fps = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long n = 0;
            // The value is read as signed, so the largest seed is that of long long rather than
            // uint64_t.
            if (!ReadInt(v, n) || n < 0) {
                error = "--seed takes a whole number, 0 or more, got \"" + v + "\"";
                return false;
            }
            o.seed = static_cast<uint64_t>(n);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // These checks wait until the loop is over so that the order of the options does not matter.
    if (headless && check) {
        error = "--headless and --check do not go together";
        return false;
    }
    o.mode = check ? Options::Mode::Check : headless ? Options::Mode::Headless : Options::Mode::Window;
    // Testing headless rather than the mode covers both the window and --check.
    if (!headless && (!o.script.empty() || !o.outputDir.empty())) {
        error = "--script and --out need --headless";
        return false;
    }
    if (o.mode != Options::Mode::Window && (!o.recordFile.empty() || o.fullscreen)) {
        error = "--record and --fullscreen are for the window";
        return false;
    }
    out = o;
    return true;
}

}  // namespace playset
