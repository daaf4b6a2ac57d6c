#pragma once
// What the fuzz targets share: a scratch folder of this process's own, the bytes as
// text, and a quiet log that does not grow over millions of runs.

#include <cstddef>
#include <cstdint>
#include <string>

namespace playset::fuzz {

// A folder made once per process under the temporary folder (removed at exit).
const std::string& ScratchDir();
// Writes text to ScratchDir()/name and returns the full path.
std::string WriteScratch(const std::string& name, const std::string& text);
// The input as text.
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
// Log echo off and the kept messages dropped: call at the start of every run.
void QuietLog();

}  // namespace playset::fuzz
