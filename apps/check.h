#pragma once
// `playset --check FILE...`: loads scene, template and scene-set files without running
// them. Every bad file gets one line "file:line:column: object PATH, field F: what"; the
// result is 0 when all load and 1 when any is bad.

#include <ostream>
#include <string>
#include <vector>

namespace playset {

class Runtime;

// Files are taken as given when they exist from the current folder, else from the
// content root (where the scene data's own paths are resolved).
int CheckFiles(Runtime& runtime, const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace playset
