#pragma once
// `playset` as a function of its command line (main only forwards to it).

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/options.h"
#include "apps/runtime.h"

namespace playset {

// Exit status: 0 success, 1 a failed expect, a script or content error, or bad files
// under --check; 2 a bad command line.
int RunPlayset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The content folder: --content, else the one this build was made from.
std::string ContentRoot(const Options& options);
// Headless: the set, then the script (or the built-in demo), writing under outputDir.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

// The window. Returns false (having printed nothing) when there is no display to open
// it on; `status` is the exit status otherwise.
bool RunWindow(const Options& options, std::ostream& out, std::ostream& err, int& status);

// The window's event loop on a runtime whose window is open and whose set is loaded
// (seeded with `seed`): runs until the window closes, then writes the recording when
// options.recordFile is set. beforeFrame (tests) runs before each frame's events are read.
int RunWindowLoop(Runtime& runtime, const Options& options, uint64_t seed, std::ostream& out, std::ostream& err,
                  const std::function<void(int frame)>& beforeFrame = {});

// A new, empty folder for one demo run under the temporary folder
// (playset-demo-XXXXXX), so runs side by side never overwrite each other. Empty, with
// `error` set, when it cannot be made.
std::string MakeDemoFolder(std::string& error);

// Runtime options for a mode.
RuntimeOptions MakeRuntimeOptions(const Options& options, RuntimeOptions::Target target);

}  // namespace playset
