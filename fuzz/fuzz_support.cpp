/*
 * Gives the fuzz targets a folder of their own, file writes into it, and a silenced log. The
 * folder is made on the first ScratchDir call, direct or through WriteScratch, and the static's
 * destructor deletes it at normal exit.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace playset::fuzz {

namespace {
struct Scratch {
    std::string dir;
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("playset-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
        // mkdtemp overwrites the trailing XXXXXX in place, so pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        dir = pattern;
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

std::string WriteScratch(const std::string& name, const std::string& text) {
    const std::string path = ScratchDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void QuietLog() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
}

}  // namespace playset::fuzz
