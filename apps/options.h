#pragma once
// The command line of `playset`.
//
//   playset [--set NAME] [--fullscreen] [--record FILE] [--seed N]        the window
//   playset --headless [--script FILE] [--set NAME] [--out DIR]           no display
//   playset --check FILE...                                              check content
//   playset --version | --help
// Shared: --content DIR, --size WxH (default 1280x720), --fps N (default 60).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playset {

struct Options {
    enum class Mode { Window, Headless, Check, Help, Version } mode = Mode::Window;
    std::string set = "town";
    bool setGiven = false;
    std::string contentRoot;      // empty: the built-in content folder
    std::string script;           // headless
    std::string outputDir;        // headless: where relative screenshot/dump paths go
    std::string recordFile;       // window
    std::vector<std::string> checkFiles;
    int width = 1280;
    int height = 720;
    int fps = 60;
    bool fullscreen = false;
    std::optional<uint64_t> seed;
};

// Parses argv; on a bad command line returns false with `error` set.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();
// "playset X.Y.Z", the program's version line.
std::string VersionText();

}  // namespace playset
