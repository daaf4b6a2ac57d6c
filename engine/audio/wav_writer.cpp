/*
 * Writes a fixed 44-byte header and then the samples as signed 16-bit values, with the sizes
 * computed up front so the file is written in one forward pass.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine::audio {

namespace {

void Put32(std::ofstream& out, uint32_t v) {
    // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool WriteWav(const std::string& path, const SoundClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels);
    out.write("RIFF", 4);
    // The size counts everything after this field: 100 samples make 200 data bytes, so 236 here
    // and 244 for the whole file.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    Put32(out, static_cast<uint32_t>(clip.sampleRate) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : clip.samples)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return static_cast<bool>(out);
}

}  // namespace engine::audio
