/*
 * Turns YAML text into SoundRecipe values and works out their length and whether they need stereo.
 * ParseSoundRecipes hands the text to yaml::ParseDefinitions with Parser, whose ParseFile walks
 * the map of recipes and descends through ParseRecipe to layers or a sequence, and from there to
 * envelopes and notes. Below the top level, each map goes through Read into a Fields, which
 * rejects unknown and repeated names, and its values are then fetched and checked one by one. The
 * first problem ends the parse: Fail throws a DataException with the position, the field path and
 * the recipe name held in recipe_.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/yaml_support.h"

namespace engine::audio {

namespace {

using yaml::JoinNames;

// Limits a single duration field as well as the finished clip, which ParseRecipe checks separately
// because the parts add up.
constexpr double kMaxClipSeconds = 60.0;

// An empty path stands for the recipe's own level, so "volume" stays "volume", while "layers[0]"
// and "pan" give "layers[0].pan".
std::string Dotted(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Short(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Hashes the recipe name and then the index, which sets the layers of one recipe apart while
// giving the same result on each run. Zero is replaced by 1 because a layer's seed must not be 0.
uint32_t NameSeed(const std::string& name, size_t index) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    h = (h ^ static_cast<uint32_t>(index + 1)) * 16777619u;
    return h == 0 ? 1 : h;
}

// The fields of one YAML map, checked against the names a recipe part allows.
struct Fields {
    YAML::Node map;
    std::string path;
    std::vector<std::pair<std::string, YAML::Node>> values;
    // Parallel to values: keys[i] is the key node of values[i], which Read keeps true by appending
    // to both.
    std::vector<YAML::Node> keys;

    const YAML::Node* Get(std::string_view name) const {
        for (const auto& [k, v] : values)
            if (k == name) return &v;
        return nullptr;
    }
    // Gives errors the position of the field's name rather than its value; when the field is
    // absent, the map itself serves.
    const YAML::Node& Key(std::string_view name) const {
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].first == name) return keys[i];
        return map;
    }
};

class Parser {
public:
    explicit Parser(const std::string& file) : file_(file) {}

    // Ends the parse by throwing, so callers need no return after it. extraColumn moves the column
    // to a spot inside a scalar, and is ignored when the error has no line.
    [[noreturn]] void Fail(const YAML::Node& at, const std::string& field, const std::string& message,
                           int extraColumn = 0) const {
        DataError e = yaml::ErrorAt(file_, at, field, message);
        if (e.line > 0) e.column += extraColumn;
        e.objectPath = recipe_;
        throw DataException(std::move(e));
    }

    void ParseFile(const YAML::Node& root, std::vector<SoundRecipe>& out) {
        if (!root.IsDefined() || root.IsNull()) return;  // an empty file holds no recipes
        if (!root.IsMap()) Fail(root, "", "expected a map from recipe name to recipe");
        std::vector<std::string> seen;
        for (const auto& pair : root) {
            // Cleared first so that a bad key is not reported under the name of the recipe before
            // it.
            recipe_.clear();
            if (!pair.first.IsScalar() || pair.first.Scalar().empty())
                Fail(pair.first, "", "a recipe name must be a non-empty text");
            // Fail, NameSeed and ParseRecipe take the current name from here, so it has to be set
            // before ParseRecipe runs.
            recipe_ = pair.first.Scalar();
            if (std::find(seen.begin(), seen.end(), recipe_) != seen.end())
                Fail(pair.first, "", "recipe \"" + recipe_ + "\" is defined twice in this file");
            seen.push_back(recipe_);
            out.push_back(ParseRecipe(pair.first, pair.second));
        }
    }

private:
    // Checks a map against its allowed field names and collects the entries. owner supplies the
    // position when the value is null, as in "envelope:" with nothing after it, where the key is
    // the more useful place to point at.
    Fields Read(const YAML::Node& node, const std::string& path, std::initializer_list<std::string_view> allowed,
                const YAML::Node& owner) const {
        if (!node.IsMap()) Fail(node.IsNull() ? owner : node, path, "expected a map of fields (" + JoinNames(allowed) + ")");
        Fields f{node, path, {}, {}};
        for (const auto& pair : node) {
            // A key that is not a scalar becomes the empty name, which is in no allowed list and
            // so fails just below.
            std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
                Fail(pair.first, Dotted(path, name), "unknown field \"" + name + "\"; expected one of " + JoinNames(allowed));
            if (f.Get(name)) Fail(pair.first, Dotted(path, name), "field \"" + name + "\" is given twice");
            f.values.emplace_back(name, pair.second);
            f.keys.push_back(pair.first);
        }
        return f;
    }

    // The result refers into f and must not outlive it. also just extends the message with the
    // alternative field; it is not looked up.
    const YAML::Node& Require(const Fields& f, std::string_view name, std::string_view also = {}) const {
        const YAML::Node* v = f.Get(name);
        if (!v) {
            std::string msg = "missing field \"" + std::string(name) + "\"";
            if (!also.empty()) msg += " (or \"" + std::string(also) + "\")";
            Fail(f.map, Dotted(f.path, name), msg);
        }
        return *v;
    }

    float Number(const YAML::Node& v, const std::string& field, double lo, double hi, const char* expected) const {
        if (!v.IsScalar()) Fail(v, field, std::string("expected ") + expected);
        const std::string& s = v.Scalar();
        char* end = nullptr;
        // strtod must consume the whole text, so "12ms" is refused, and the finite check refuses
        // "nan" and "inf". The range is inclusive and tested on the double, before narrowing to
        // float.
        double d = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d))
            Fail(v, field, std::string("expected ") + expected + ", got \"" + s + "\"");
        if (d < lo || d > hi) Fail(v, field, std::string("expected ") + expected + ", got " + s);
        return static_cast<float>(d);
    }

    // The fallback is returned unchecked, so it may lie outside the range: lowpass defaults to 0
    // for off, although a written value must be from 20 to 20000.
    float Optional(const Fields& f, std::string_view name, float fallback, double lo, double hi,
                   const char* expected) const {
        const YAML::Node* v = f.Get(name);
        return v ? Number(*v, Dotted(f.path, name), lo, hi, expected) : fallback;
    }

    float Required(const Fields& f, std::string_view name, double lo, double hi, const char* expected) const {
        return Number(Require(f, name), Dotted(f.path, name), lo, hi, expected);
    }

    bool Bool(const YAML::Node& v, const std::string& field) const {
        bool b = false;
        if (!v.IsScalar() || !YAML::convert<bool>::decode(v, b))
            Fail(v, field, "expected true or false, got \"" + (v.IsScalar() ? v.Scalar() : std::string("a map or list")) + "\"");
        return b;
    }

    static constexpr const char* kDuration = "a duration >= 0 s";
    static constexpr const char* kLevel = "a level from 0 to 1";
    static constexpr const char* kHertz = "a frequency from 20 to 20000 Hz";

    Envelope ParseEnvelope(const YAML::Node& node, const std::string& path, bool instrument,
                           const YAML::Node& owner) const {
        // hold is refused for an instrument, since a sequence note sets it from its own length.
        Fields f = instrument ? Read(node, path, {"attack", "decay", "sustain", "release"}, owner)
                              : Read(node, path, {"attack", "decay", "sustain", "hold", "release"}, owner);
        Envelope e;
        e.attack = Required(f, "attack", 0, kMaxClipSeconds, kDuration);
        e.decay = Required(f, "decay", 0, kMaxClipSeconds, kDuration);
        e.sustain = Optional(f, "sustain", 0, 0, 1, kLevel);
        e.hold = Optional(f, "hold", 0, 0, kMaxClipSeconds, kDuration);
        e.release = Optional(f, "release", 0, 0, kMaxClipSeconds, kDuration);
        // With sustain 0.5 and no release the level would drop from 0.5 to 0 at once; with sustain
        // 0 the decay already ends in silence.
        if (e.sustain > 0 && e.release <= 0)
            Fail(node, Dotted(path, "release"), "a sustain above 0 needs a release > 0 s, or the sound ends with a click");
        // An instrument may have a zero-length envelope because its notes bring their own length
        // in beats.
        if (!instrument && e.Seconds() <= 0) Fail(node, path, "the envelope is 0 s long");
        return e;
    }

    // Serves both kinds of layer: an instrument has no freq, sweep or start because its notes
    // supply pitch and time. index feeds the default seed, so inserting a layer ahead of an
    // unseeded noise layer changes the noise that one gets.
    Layer ParseLayer(const YAML::Node& node, const std::string& path, bool instrument, size_t index,
                     const YAML::Node& owner) const {
        Fields f = instrument
                       ? Read(node, path, {"wave", "envelope", "volume", "lowpass", "pan", "seed"}, owner)
                       : Read(node, path, {"wave", "freq", "sweep", "envelope", "volume", "start", "lowpass", "pan", "seed"},
                              owner);
        Layer l;
        const YAML::Node& wave = Require(f, "wave");
        static constexpr std::pair<std::string_view, Waveform> kWaves[] = {
            {"sine", Waveform::Sine}, {"triangle", Waveform::Triangle}, {"square", Waveform::Square},
            {"saw", Waveform::Saw}, {"noise", Waveform::Noise}};
        bool known = false;
        if (wave.IsScalar())
            for (const auto& [name, w] : kWaves)
                if (wave.Scalar() == name) { l.wave = w; known = true; }
        if (!known)
            Fail(wave, Dotted(path, "wave"),
                 "unknown waveform \"" + (wave.IsScalar() ? wave.Scalar() : std::string()) +
                     "\"; expected sine, triangle, square, saw or noise");

        if (!instrument) {
            const YAML::Node* freq = f.Get("freq");
            const YAML::Node* sweep = f.Get("sweep");
            if (l.wave == Waveform::Noise) {
                if (freq || sweep)
                    Fail(f.Key(freq ? "freq" : "sweep"), Dotted(path, freq ? "freq" : "sweep"),
                         "noise has no pitch; shape it with lowpass instead");
            } else if (freq && sweep) {
                Fail(f.Key("sweep"), Dotted(path, "sweep"), "give freq or sweep, not both");
            } else if (freq) {
                l.frequency = Number(*freq, Dotted(path, "freq"), 20, 20000, kHertz);
            } else if (sweep) {
                std::string sp = Dotted(path, "sweep");
                Fields s = Read(*sweep, sp, {"from", "to", "curve", "time"}, f.Key("sweep"));
                l.frequency = Required(s, "from", 20, 20000, kHertz);
                l.sweepTo = Required(s, "to", 20, 20000, kHertz);
                l.sweepTime = Optional(s, "time", 0, 0, kMaxClipSeconds, kDuration);
                if (const YAML::Node* c = s.Get("curve")) {
                    std::string name = c->IsScalar() ? c->Scalar() : std::string();
                    if (name == "linear") l.curve = SweepCurve::Linear;
                    else if (name == "exponential") l.curve = SweepCurve::Exponential;
                    else Fail(*c, Dotted(sp, "curve"), "unknown curve \"" + name + "\"; expected linear or exponential");
                }
            } else {
                // Neither field is present here, so this call is made for its throw; the message
                // names both choices.
                Require(f, "freq", "sweep");
            }
            l.start = Optional(f, "start", 0, 0, kMaxClipSeconds, kDuration);
        }
        l.envelope = ParseEnvelope(Require(f, "envelope"), Dotted(path, "envelope"), instrument, f.Key("envelope"));
        l.volume = Optional(f, "volume", 1, 0, 1, kLevel);
        l.lowpass = Optional(f, "lowpass", 0, 20, 20000, kHertz);
        l.pan = Optional(f, "pan", 0, -1, 1, "a pan from -1 to 1");
        if (const YAML::Node* seed = f.Get("seed")) {
            float v = Number(*seed, Dotted(path, "seed"), 1, 4294967295.0, "a whole number from 1");
            if (v != std::floor(v)) Fail(*seed, Dotted(path, "seed"), "expected a whole number from 1, got " + seed->Scalar());
            l.seed = static_cast<uint32_t>(v);
        } else {
            l.seed = NameSeed(recipe_, index);
        }
        return l;
    }

    // Reads one string of notes and appends them to track. beat is both input and output: it
    // carries the start time on to the next string, so in ["C4 D4", "E4"] the E4 begins at beat 2.
    void ParseNoteText(const YAML::Node& node, const std::string& field, float& beat, SequenceTrack& track) const {
        if (!node.IsScalar()) Fail(node, field, "expected notes as text, e.g. \"C4 E4:2 R\"");
        const std::string& text = node.Scalar();
        const int quote = node.Tag() == "!" ? 1 : 0;  // quoted scalars start one column later
        size_t i = 0;
        while (i < text.size()) {
            if (std::isspace(static_cast<unsigned char>(text[i]))) { ++i; continue; }
            size_t startTok = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            std::string_view token(text.data() + startTok, i - startTok);
            // Columns count from the start of the scalar: in the quoted text "C4 H4" the second
            // token starts at 3, so the error lands 4 columns on, at the H.
            const int col = quote + static_cast<int>(startTok);
            std::string_view names = token;
            float beats = 1;
            // Without a colon the token lasts 1 beat; "C4+E4:2" splits into the names "C4+E4" and
            // the length 2.
            if (size_t colon = token.find(':'); colon != std::string_view::npos) {
                names = token.substr(0, colon);
                std::string len(token.substr(colon + 1));
                char* end = nullptr;
                double d = std::strtod(len.c_str(), &end);
                if (len.empty() || end != len.c_str() + len.size() || !std::isfinite(d) || d <= 0 || d > 64)
                    Fail(node, field, "bad length in \"" + std::string(token) + "\"; expected beats from above 0 to 64",
                         col);
                beats = static_cast<float>(d);
            }
            SequenceNote note;
            note.beat = beat;
            note.beats = beats;
            if (names != "R" && names != "r") {
                size_t p = 0;
                // Takes the names between plus signs in turn. A stray plus, as in "C4+", leaves an
                // empty name, which NoteFrequency refuses.
                while (true) {
                    size_t plus = names.find('+', p);
                    std::string_view one = names.substr(p, plus == std::string_view::npos ? names.npos : plus - p);
                    std::optional<float> hz = NoteFrequency(one);
                    if (!hz)
                        Fail(node, field,
                             "unknown note \"" + std::string(one) + "\" in \"" + std::string(token) +
                                 "\"; expected a note such as C4, F#3 or Bb5, or R for a rest",
                             col + static_cast<int>(p));
                    // Checked before adding, so the eighth note is accepted and the ninth fails.
                    if (note.frequencies.size() == static_cast<size_t>(kMaxNotesInChord))
                        Fail(node, field, "too many notes in the chord \"" + std::string(token) + "\"; at most 8",
                             col + static_cast<int>(p));
                    note.frequencies.push_back(*hz);
                    if (plus == std::string_view::npos) break;
                    p = plus + 1;
                }
                track.notes.push_back(std::move(note));
            }
            // A rest adds no note but still moves the time on, so "C4 R E4" puts E4 at beat 2.
            beat += beats;
        }
    }

    Sequence ParseSequence(const YAML::Node& node, const YAML::Node& owner) const {
        Fields f = Read(node, "sequence", {"tempo", "loop", "tracks"}, owner);
        Sequence s;
        s.tempo = Required(f, "tempo", 20, 400, "a tempo from 20 to 400 beats per minute");
        if (const YAML::Node* loop = f.Get("loop")) s.loop = Bool(*loop, "sequence.loop");
        const YAML::Node& tracks = Require(f, "tracks");
        if (!tracks.IsSequence() || tracks.size() == 0)
            Fail(tracks.IsNull() ? f.Key("tracks") : tracks, "sequence.tracks", "expected a list of tracks");
        for (size_t t = 0; t < tracks.size(); ++t) {
            std::string tp = "sequence.tracks[" + std::to_string(t) + "]";
            Fields tf = Read(tracks[t], tp, {"instrument", "notes"}, tracks);
            SequenceTrack track;
            track.instrument = ParseLayer(Require(tf, "instrument"), tp + ".instrument", true, t, tf.Key("instrument"));
            const YAML::Node& notes = Require(tf, "notes");
            float beat = 0;
            if (notes.IsSequence()) {
                for (size_t n = 0; n < notes.size(); ++n)
                    ParseNoteText(notes[n], tp + ".notes[" + std::to_string(n) + "]", beat, track);
            } else {
                ParseNoteText(notes, tp + ".notes", beat, track);
            }
            // Rests count as content, as they advance beat; an empty list or blank text leaves it
            // at 0.
            if (beat <= 0) Fail(notes.IsNull() ? tf.Key("notes") : notes, tp + ".notes", "the track has no notes");
            // The longest track sets the length: tracks of 8 and 6 beats give 8.
            s.beats = std::max(s.beats, beat);
            s.tracks.push_back(std::move(track));
        }
        return s;
    }

    SoundRecipe ParseRecipe(const YAML::Node& key, const YAML::Node& node) const {
        Fields f = Read(node, "", {"volume", "layers", "sequence"}, key);
        SoundRecipe r;
        r.name = recipe_;
        r.file = file_;
        r.line = key.Mark().line + 1;
        r.volume = Optional(f, "volume", 1, 0, 4, "a gain from 0 to 4");
        const YAML::Node* layers = f.Get("layers");
        const YAML::Node* sequence = f.Get("sequence");
        if (layers && sequence) Fail(f.Key("sequence"), "sequence", "give layers or sequence, not both");
        if (sequence) {
            r.sequence = ParseSequence(*sequence, f.Key("sequence"));
        } else {
            const YAML::Node& list = Require(f, "layers", "sequence");
            if (!list.IsSequence() || list.size() == 0)
                Fail(list.IsNull() ? f.Key("layers") : list, "layers", "expected a list of layers");
            for (size_t i = 0; i < list.size(); ++i)
                r.layers.push_back(ParseLayer(list[i], "layers[" + std::to_string(i) + "]", false, i, list));
        }
        // Parts within their own limits can still add up to too much: a start of 40 s and an
        // envelope of 30 s make 70 s.
        double seconds = r.Seconds();
        if (seconds > kMaxClipSeconds)
            Fail(key, "", "the clip would be " + Short(static_cast<float>(seconds)) + " s long; at most 60 s");
        return r;
    }

    // A reference, so the string given to the constructor must outlive the parser.
    const std::string& file_;
    std::string recipe_;
};

}  // namespace

bool SoundRecipe::IsStereo() const {
    for (const Layer& l : layers)
        if (l.pan != 0) return true;
    if (sequence)
        for (const SequenceTrack& t : sequence->tracks)
            if (t.instrument.pan != 0) return true;
    return false;
}

double SoundRecipe::Seconds() const {
    double end = 0;
    // The layer that ends last decides: one starting at 0.5 s with a 0.3 s envelope ends at 0.8 s.
    for (const Layer& l : layers) end = std::max(end, static_cast<double>(l.start) + l.envelope.Seconds());
    if (sequence) {
        const double secondsPerBeat = 60.0 / sequence->tempo;
        // Release tails do not lengthen a loop: 32 beats at tempo 120 are 32 * 0.5 = 16 s,
        // whatever the envelopes.
        if (sequence->loop) return sequence->beats * secondsPerBeat;
        for (const SequenceTrack& t : sequence->tracks) {
            const Envelope& e = t.instrument.envelope;
            for (const SequenceNote& n : t.notes) {
                // A note shorter than its attack and decay is still given their full time before
                // the release: 0.25 s of beats, with 0.3 s of attack and decay and 0.2 s of
                // release, takes 0.5 s.
                double noteEnd = n.beat * secondsPerBeat +
                                 std::max(static_cast<double>(n.beats) * secondsPerBeat,
                                          static_cast<double>(e.attack + e.decay)) +
                                 e.release;
                end = std::max(end, noteEnd);
            }
        }
        // Keeps rests at the end of a track, which no note covers.
        end = std::max(end, sequence->beats * secondsPerBeat);
    }
    return end;
}

std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    // Semitones above C, where an octave begins, although the index runs from A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name.size() == 3) {
        if (name[1] == '#') semitone += 1;
        else if (name[1] == 'b') semitone -= 1;
        else return std::nullopt;
        i = 2;
    }
    if (name[i] < '0' || name[i] > '8') return std::nullopt;
    // C4 gives 5 * 12 + 0 = 60 and A4 gives 69, the MIDI number tuned to 440 Hz; twelve steps
    // double the frequency. Accidentals may cross the octave: Cb4 becomes 59, the same as B3.
    int midi = (name[i] - '0' + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<DataError> ParseSoundRecipes(std::string_view text, const std::string& file,
                                           std::vector<SoundRecipe>& out) {
    return yaml::ParseDefinitions<Parser>(text, file, out);
}

std::optional<DataError> LoadSoundRecipeFile(const std::string& path, std::vector<SoundRecipe>& out) {
    std::string text;
    if (!yaml::ReadFile(path, text)) return yaml::FileError(path, "cannot read the sound recipe file");
    return ParseSoundRecipes(text, path, out);
}

}  // namespace engine::audio
