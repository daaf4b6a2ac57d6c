/*
 * Loads each named data file through a SceneLoader on the runtime's world and reports one line per
 * file, good ones to out and bad ones to err. A bad file does not stop the loop; it is counted,
 * and the count decides the result.
 */
#include "apps/check.h"

#include <filesystem>

#include "apps/runtime.h"
#include "engine/core/scene_loader.h"

namespace playset {

namespace {
const char* KindName(engine::DataFileKind kind) {
    switch (kind) {
        case engine::DataFileKind::Scene: return "scene";
        case engine::DataFileKind::Template: return "template";
        case engine::DataFileKind::SceneSet: return "scene set";
        case engine::DataFileKind::Unknown: return "file";
    }
    return "file";
}
}  // namespace

int CheckFiles(Runtime& runtime, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    engine::SceneLoader loader(runtime.world());
    int bad = 0;
    for (const std::string& file : files) {
        std::error_code ec;
        // A file found from the current folder is made absolute so the loader does not look for it
        // under the content root. Otherwise the name stays as given for Resolve. The error_code
        // overloads keep a failed lookup from throwing.
        const std::string path = std::filesystem::exists(file, ec) ? std::filesystem::absolute(file, ec).string() : file;
        engine::DataFileKind kind = engine::DataFileKind::Unknown;
        std::optional<engine::DataError> error;
        if (!std::filesystem::exists(path, ec) && !std::filesystem::exists(loader.Resolve(path), ec)) {
            error = engine::DataError{file, 0, 0, "", "", "no such file"};
        } else {
            // kind is filled in by the check and is read below just when there is no error.
            error = loader.Check(path, &kind);
        }
        if (error) {
            ++bad;
            // Name the file as the user gave it when the error is in that file.
            if (error->file == path) error->file = file;
            err << error->ToString() << "\n";
        } else {
            out << file << ": ok (" << KindName(kind) << ")\n";
        }
    }
    out << files.size() << (files.size() == 1 ? " file" : " files") << " checked, " << bad << " bad\n";
    return bad == 0 ? 0 : 1;
}

}  // namespace playset
