/*
 * Builds the clip by adding every layer, then every sequence note, into one zeroed interleaved
 * float buffer, all through the same layer renderer. A render works in blocks of up to 256 frames,
 * taking oscillator output through the optional low-pass and then the envelope and channel gains.
 * Oscillator phase, filter memory and envelope time carry over between blocks, so block edges are
 * not heard. In a looping clip, sound that runs past the end is added at the start; otherwise it
 * is cut there. The sum is not limited, so samples may go beyond -1..1.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::audio {

namespace {

constexpr int kSineSize = 4096;
constexpr int kMaxChordNotes = kMaxNotesInChord;
constexpr double kTwoPi = 6.283185307179586;

const std::array<float, kSineSize + 1>& SineTable() {
    // One period plus a closing entry, so TableSine can read table[i + 1] even at i = 4095. It is
    // built on the first call and shared by later ones.
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// phase in [0, 1)
inline float TableSine(const float* table, float phase) {
    float x = phase * kSineSize;
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Smooths the jump of a saw or square edge over one sample (polynomial band-limited step).
inline float PolyBlep(float t, float dt) {
    // t is the phase and dt the phase step per frame. The result climbs from -1 to 0 just after
    // the edge and from 0 to 1 just before it. With dt at most 0.45 the two windows cannot
    // overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Target {
    float* samples;
    int64_t frames;
    int channels;
    bool wrap;  // a seamless loop: what runs past the end is added at the start
};

// The running state of one oscillator: phase, pitch and its sweep, noise generator.
struct Oscillator {
    float phase = 0;         // 0..1
    float dt = 0;            // phase step per frame
    double freq = 0;         // Hz
    double invRate = 0;
    int64_t sweepLeft = 0;   // frames of sweep still to go
    bool linear = false;
    double linearStep = 0, ratioStep = 1;
    uint32_t noise = 1;

    void Step() {
        phase += dt;
        // One subtraction is enough because dt is capped at 0.45.
        if (phase >= 1.0f) phase -= 1.0f;
        if (sweepLeft > 0) {
            --sweepLeft;
            // A linear sweep adds the same number of Hz per frame, the other multiplies by the
            // same ratio: 400 to 100 Hz in two frames gives 250, 100 or 200, 100.
            freq = linear ? freq + linearStep : freq * ratioStep;
            dt = static_cast<float>(std::min(freq * invRate, 0.45));
        }
    }
};

// Fills n frames of one waveform; a template so the waveform switch sits outside the loop.
template <Waveform W>
void Oscillate(Oscillator& o, const float* table, float* dst, int n) {
    for (int i = 0; i < n; ++i) {
        float s;
        if constexpr (W == Waveform::Sine) {
            s = TableSine(table, o.phase);
        } else if constexpr (W == Waveform::Triangle) {
            float p = o.phase + 0.25f;  // starts at 0, rising
            if (p >= 1.0f) p -= 1.0f;
            s = 1.0f - 4.0f * std::fabs(p - 0.5f);
        } else if constexpr (W == Waveform::Square) {
            float p2 = o.phase + 0.5f;
            if (p2 >= 1.0f) p2 -= 1.0f;
            s = (o.phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(o.phase, o.dt) - PolyBlep(p2, o.dt);
        } else if constexpr (W == Waveform::Saw) {
            // At phase 0 the raw saw and its correction are both -1, giving 0; just below phase 1
            // both are close to 1, again giving about 0, so the two sides of the jump meet.
            s = 2.0f * o.phase - 1.0f - PolyBlep(o.phase, o.dt);
        } else {
            // Xorshift generator. Its state must not be 0, since it would then stay 0 and the
            // noise would be silent.
            o.noise ^= o.noise << 13;
            o.noise ^= o.noise >> 17;
            o.noise ^= o.noise << 5;
            s = static_cast<float>(static_cast<int32_t>(o.noise)) * (1.0f / 2147483648.0f);
        }
        dst[i] = s;
        if constexpr (W != Waveform::Noise) o.Step();
    }
}

// Renders a layer at one pitch or, for a chord, several pitches that share the
// envelope and the low-pass (both are linear, so they run once on the sum).
void RenderLayer(const Layer& layer, const float* pitches, int pitchCount, float gain, double rate, const Target& out) {
    constexpr int kBlock = 256;
    const Envelope& env = layer.envelope;
    // Segment ends in frames: attack, decay, hold, release.
    const double a = env.attack * rate;
    const double ad = a + env.decay * rate;
    const double adh = ad + env.hold * rate;
    const double total = adh + env.release * rate;
    const int64_t count = static_cast<int64_t>(std::ceil(total));
    // An empty segment gets 0 instead of a division by zero; the level choice below skips such a
    // segment.
    const double invA = a > 0 ? 1.0 / a : 0, invD = ad > a ? 1.0 / (ad - a) : 0,
                 invR = total > adh ? 1.0 / (total - adh) : 0;
    const float sustain = env.sustain;
    // A ramp of at least 1 ms at the start, so even a zero attack does not click.
    const double declick = 0.001 * rate, invDeclick = 1.0 / declick;

    float gainLeft = gain * layer.volume, gainRight = gain * layer.volume;
    if (out.channels == 2) {
        // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1, and the centre
        // leaves both at full gain.
        gainLeft *= std::min(1.0f, 1.0f - layer.pan);
        gainRight *= std::min(1.0f, 1.0f + layer.pan);
    }

    // Keeps the count within the fixed oscillator array; chord notes beyond it are not rendered.
    pitchCount = std::clamp(pitchCount, 1, kMaxChordNotes);
    Oscillator oscs[kMaxChordNotes];
    for (int p = 0; p < pitchCount; ++p) {
        Oscillator& osc = oscs[p];
        osc.invRate = 1.0 / rate;
        osc.freq = pitches[p];
        osc.dt = static_cast<float>(std::min(osc.freq * osc.invRate, 0.45));
        // Each note of a noise chord starts from its own seed; with equal seeds the notes would be
        // the same signal, only louder.
        osc.noise = (layer.seed ? layer.seed : 1) + static_cast<uint32_t>(p) * 0x9E3779B9u;
        if (osc.noise == 0) osc.noise = 1;
        if (layer.sweepTo > 0 && layer.wave != Waveform::Noise) {
            // Without a sweep time the sweep spans the whole envelope. The minimum of one frame
            // keeps the divisions below valid.
            const double frames = std::max(1.0, layer.sweepTime > 0 ? layer.sweepTime * rate : total);
            osc.sweepLeft = static_cast<int64_t>(frames);
            osc.linear = layer.curve == SweepCurve::Linear;
            osc.linearStep = (layer.sweepTo - pitches[p]) / frames;
            osc.ratioStep = std::pow(static_cast<double>(layer.sweepTo) / pitches[p], 1.0 / frames);
        }
    }
    // Coefficient of a one-pole filter, run twice below for a steeper slope. A 1000 Hz cutoff at
    // 48000 Hz gives about 0.123; 0 turns the filter off.
    const float lowpass =
        layer.lowpass > 0 ? static_cast<float>(1.0 - std::exp(-kTwoPi * std::min<double>(layer.lowpass, rate * 0.45) / rate))
                          : 0.0f;
    float lp1 = 0, lp2 = 0;
    const float* table = SineTable().data();

    int64_t index = std::llround(layer.start * rate);
    // A start beyond the loop's end lands inside it. This needs frames above 0, which Synthesize
    // ensures by returning early.
    if (out.wrap) index %= out.frames;
    float buffer[kBlock], chordNote[kBlock];
    for (int64_t k = 0; k < count;) {
        if (index >= out.frames) {
            if (!out.wrap) break;
            index = 0;
        }
        // A block stops at the end of the buffer, so the inner loops need no wrap test. In a loop
        // of 1000 frames, 300 frames starting at 900 run as 100, then 200 from frame 0.
        const int n = static_cast<int>(std::min<int64_t>({kBlock, count - k, out.frames - index}));
        for (int p = 0; p < pitchCount; ++p) {
            float* dst = p == 0 ? buffer : chordNote;
            switch (layer.wave) {
                case Waveform::Sine: Oscillate<Waveform::Sine>(oscs[p], table, dst, n); break;
                case Waveform::Triangle: Oscillate<Waveform::Triangle>(oscs[p], table, dst, n); break;
                case Waveform::Square: Oscillate<Waveform::Square>(oscs[p], table, dst, n); break;
                case Waveform::Saw: Oscillate<Waveform::Saw>(oscs[p], table, dst, n); break;
                case Waveform::Noise: Oscillate<Waveform::Noise>(oscs[p], table, dst, n); break;
            }
            if (p > 0)
                for (int i = 0; i < n; ++i) buffer[i] += chordNote[i];
        }
        if (lowpass > 0) {
            for (int i = 0; i < n; ++i) {
                lp1 += lowpass * (buffer[i] - lp1);
                lp2 += lowpass * (lp1 - lp2);
                buffer[i] = lp2;
            }
        }
        float* frame = out.samples + index * out.channels;
        for (int i = 0; i < n; ++i) {
            // Envelope time counts from the layer's own start, not from the buffer position, so
            // wrapping does not restart the envelope.
            const double t = static_cast<double>(k + i);
            float level;
            if (t < a) level = static_cast<float>(t * invA);
            else if (t < ad) {
                const float x = 1.0f - static_cast<float>((t - a) * invD);
                // The squared ramp falls fast, then eases out: with sustain 0.5, halfway through
                // the decay the level is 0.5 + 0.5 * 0.25 = 0.625.
                level = sustain + (1.0f - sustain) * x * x;
            } else if (t < adh) level = sustain;
            else {
                const float x = 1.0f - static_cast<float>((t - adh) * invR);
                level = sustain * x * x;
            }
            if (t < declick) level *= static_cast<float>(t * invDeclick);
            const float v = buffer[i] * level;
            if (out.channels == 2) {
                frame[i * 2] += v * gainLeft;
                frame[i * 2 + 1] += v * gainRight;
            } else {
                frame[i] += v * gainLeft;
            }
        }
        k += n;
        index += n;
    }
}

}  // namespace

SoundClip Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const int rate = std::clamp(sampleRate, 8000, 192000);
    SoundClip clip;
    clip.name = recipe.name;
    clip.sampleRate = rate;
    clip.channels = recipe.IsStereo() ? 2 : 1;
    const bool looping = recipe.sequence && recipe.sequence->loop;
    clip.loop = looping;
    // For example, 0.1 s held as a float comes to about 4800.00007 frames at 48000 Hz; a plain
    // ceil would make that 4801.
    const double seconds = recipe.Seconds();
    // Durations are floats; a hundredth of a frame of rounding dust is no extra frame.
    const int64_t frames =
        looping ? std::llround(seconds * rate) : static_cast<int64_t>(std::ceil(seconds * rate - 0.01));
    clip.samples.assign(static_cast<size_t>(std::max<int64_t>(frames, 0) * clip.channels), 0.0f);
    if (frames <= 0) return clip;
    const Target out{clip.samples.data(), frames, clip.channels, looping};

    for (const Layer& layer : recipe.layers) RenderLayer(layer, &layer.frequency, 1, 1.0f, rate, out);

    if (recipe.sequence) {
        const double secondsPerBeat = 60.0 / recipe.sequence->tempo;
        for (const SequenceTrack& track : recipe.sequence->tracks) {
            for (const SequenceNote& note : track.notes) {
                Layer layer = track.instrument;
                layer.start = static_cast<float>(note.beat * secondsPerBeat);
                const double length = note.beats * secondsPerBeat;
                // The hold fills what attack and decay leave, so the release begins where the
                // note's length ends. One beat at tempo 120 is 0.5 s; attack 0.01 and decay 0.1
                // leave 0.39. If they exceed the length, the hold is 0 and the note runs longer.
                layer.envelope.hold =
                    static_cast<float>(std::max(0.0, length - layer.envelope.attack - layer.envelope.decay));
                const int count = static_cast<int>(note.frequencies.size());
                // Dividing by the square root of the note count keeps chords about as loud as
                // single notes: four notes play at 0.5 each.
                RenderLayer(layer, note.frequencies.data(), count, 1.0f / std::sqrt(static_cast<float>(count)), rate, out);
            }
        }
    }

    if (recipe.volume != 1.0f)
        for (float& s : clip.samples) s *= recipe.volume;
    return clip;
}

}  // namespace engine::audio
