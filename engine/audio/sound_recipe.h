#pragma once
// Sound recipes: the small YAML descriptions from which every clip of the game is
// synthesized at start-up (the repository holds no recorded audio).
//
// A recipe file is a map from recipe name to recipe. A recipe is either a one-shot
// made of layers, or a music sequence:
//
//   pickup_pop:
//     volume: 0.8                # gain of the whole recipe (default 1, 0..4)
//     layers:                    # summed; each starts at its own offset
//       - wave: sine             # sine | triangle | square | saw | noise
//         freq: 420              # Hz (not for noise); or instead a pitch sweep:
//         sweep: {from: 380, to: 820, curve: exponential, time: 0.08}
//                                # curve linear | exponential (default exponential);
//                                # time in s, default the layer's whole length
//         envelope: {attack: 0.004, decay: 0.09}
//                                # seconds; optional sustain (level 0..1, default 0),
//                                # hold (s at sustain, default 0), release (s, default 0)
//         volume: 0.6            # 0..1, default 1
//         start: 0.0             # offset in s, default 0
//         lowpass: 2000          # Hz, optional two-pole low-pass (meant for noise)
//         pan: 0                 # -1 left .. 1 right; any non-zero pan makes the clip stereo
//         seed: 7                # noise only: generator seed (default from the recipe name)
//
//   music_house:
//     volume: 0.5
//     sequence:
//       tempo: 92                # beats per minute, 20..400
//       loop: true               # release tails wrap to the start so the loop is seamless
//       tracks:
//         - instrument: {wave: triangle, envelope: {attack: 0.01, decay: 0.2,
//                        sustain: 0.4, release: 0.2}, volume: 0.5, lowpass: 2500}
//           notes: ["C5 E5 G5 E5", "A4 C5 E5:2"]   # one string or a list (e.g. one per bar)
//
// Notes are NAME[:BEATS] separated by spaces: NAME is a letter A-G, an optional # or b
// and an octave 0-8 (A4 = 440 Hz); "R" is a rest; "C4+E4+G4:2" is a chord (up to 8). BEATS
// defaults to 1. A note holds its sustain until its beats are over, then releases.
// The instrument takes the layer fields except freq, sweep, start and hold.
// A clip may be at most 60 s long. Unknown fields are errors, so typos do not pass.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_error.h"

namespace engine::audio {

inline constexpr int kMaxNotesInChord = 8;

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class SweepCurve { Linear, Exponential };

struct Envelope {
    float attack = 0;   // s, rise from 0 to 1
    float decay = 0;    // s, fall from 1 to sustain
    float sustain = 0;  // level 0..1
    float hold = 0;     // s at sustain (a sequence note sets this from its length)
    float release = 0;  // s, fall from sustain to 0
    float Seconds() const { return attack + decay + hold + release; }
};

struct Layer {
    Waveform wave = Waveform::Sine;
    float frequency = 0;       // Hz at the start (unused by noise)
    float sweepTo = 0;         // Hz at the end of the sweep; 0 = no sweep
    float sweepTime = 0;       // s; 0 = the whole layer
    SweepCurve curve = SweepCurve::Exponential;
    Envelope envelope;
    float volume = 1;          // 0..1
    float start = 0;           // s from the clip start
    float lowpass = 0;         // Hz; 0 = off
    float pan = 0;             // -1..1
    uint32_t seed = 1;         // noise generator seed, never 0
};

struct SequenceNote {
    float beat = 0;                // start, in beats from the loop start
    float beats = 1;               // length in beats
    std::vector<float> frequencies;  // Hz; several (up to kMaxNotesInChord) for a chord
};

struct SequenceTrack {
    Layer instrument;              // frequency, start and hold are set per note
    std::vector<SequenceNote> notes;
};

struct Sequence {
    float tempo = 120;             // beats per minute
    bool loop = true;
    float beats = 0;               // length of the loop: the longest track
    std::vector<SequenceTrack> tracks;
};

struct SoundRecipe {
    std::string name;
    std::string file;              // where it was read, for messages
    int line = 0;                  // 1-based line of its name
    float volume = 1;
    std::vector<Layer> layers;     // a one-shot
    std::optional<Sequence> sequence;  // or a music sequence

    bool IsStereo() const;         // true when any layer or instrument is panned
    double Seconds() const;        // length of the rendered clip
};

// Parses one recipe file's text. On success appends to out and returns nothing; on any
// error returns it (file, line, column, recipe name, field) and leaves out unchanged.
std::optional<DataError> ParseSoundRecipes(std::string_view text, const std::string& file,
                                           std::vector<SoundRecipe>& out);

// Reads and parses a file; a missing or unreadable file is a DataError too.
std::optional<DataError> LoadSoundRecipeFile(const std::string& path, std::vector<SoundRecipe>& out);

// Frequency in Hz of a note name such as "A4" or "C#5"; nothing when it is not a note.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace engine::audio
