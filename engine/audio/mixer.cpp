/*
 * Mixes a fixed set of voices into interleaved float output. Control calls take the lock, look the
 * voice up by index and generation, and change its state; Render later walks the voices, adds
 * their fade-out tails and playing clips, then applies master volume and the limiter. A cut sound
 * is faded by a tail with its own position, so the voice can restart or hold its place at the same
 * time. Find, StartTail, MixVoice, MixTail and Render take no lock themselves and rely on their
 * caller holding it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::audio {

namespace {

// Below the knee the signal passes unchanged; above it is bent smoothly towards 1,
// with slope 1 at the knee, so a loud sum never clips and quiet sounds are untouched.
inline float SoftLimit(float x) {
    constexpr float kKnee = 0.6f;
    const float ax = std::fabs(x);
    if (ax <= kKnee) return x;
    // u is the excess over the knee in units of the room left above it. For x = 1, u is 1 and the
    // result 0.6 + 0.4 * 0.5 = 0.8; for x = 3, u is 6 and the result about 0.94.
    const float u = (ax - kKnee) / (1.0f - kKnee);
    const float y = kKnee + (1.0f - kKnee) * (u / (1.0f + u));
    return x < 0 ? -y : y;
}

// One frame of a clip at a fractional position, as left/right.
inline void Fetch(const SoundClip& clip, int64_t clipFrames, double position, bool loop, float& left, float& right) {
    const int64_t i = std::min(static_cast<int64_t>(position), clipFrames - 1);  // rounding guard
    const float frac = static_cast<float>(position - static_cast<double>(i));
    int64_t j = i + 1;
    // The last frame blends towards the first when looping, for a seamless wrap, and towards
    // silence otherwise.
    const bool hasNext = j < clipFrames || loop;
    if (j >= clipFrames) j = 0;
    const float* d = clip.samples.data();
    if (clip.channels == 2) {
        float l0 = d[i * 2], r0 = d[i * 2 + 1];
        float l1 = hasNext ? d[j * 2] : 0.0f, r1 = hasNext ? d[j * 2 + 1] : 0.0f;
        left = l0 + (l1 - l0) * frac;
        right = r0 + (r1 - r0) * frac;
    } else {
        float s0 = d[i], s1 = hasNext ? d[j] : 0.0f;
        left = right = s0 + (s1 - s0) * frac;
    }
}

}  // namespace

// Holds the back end's lock for one scope, so early returns release it too. Without callbacks it
// does nothing. It keeps a reference, so the MixerLock must outlive it.
class Mixer::Guard {
public:
    explicit Guard(const MixerLock& l) : lock_(l) {
        if (lock_.lock) lock_.lock(lock_.context);
    }
    ~Guard() {
        if (lock_.unlock) lock_.unlock(lock_.context);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    const MixerLock& lock_;
};

Mixer::Mixer(int sampleRate, int channels, int maxVoices, MixerLock lock)
    : sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      fadeFrames_(std::max(1, sampleRate_ / 200)),  // 5 ms
      lock_(lock) {
    const int count = std::clamp(maxVoices, 1, 4096);
    voices_.resize(static_cast<size_t>(count));
    freeList_.reserve(static_cast<size_t>(count));
    // Filled from high to low because CreateVoice takes from the back, so slot 0 is handed out
    // first.
    for (int i = count - 1; i >= 0; --i) freeList_.push_back(static_cast<uint32_t>(i));
}

// A default id has an index beyond the pool and gives null. The generation check rejects an id
// whose slot has since been freed and given to another voice.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id.index >= voices_.size()) return nullptr;
    Voice& v = voices_[id.index];
    return v.inUse && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

VoiceId Mixer::CreateVoice() {
    Guard g(lock_);
    if (freeList_.empty()) return {};
    const uint32_t index = freeList_.back();
    freeList_.pop_back();
    Voice& v = voices_[index];
    // The generation must survive the reset, or ids from the slot's earlier use could match again.
    const uint32_t generation = v.generation;
    v = Voice{};
    v.generation = generation;
    v.inUse = true;
    return {index, generation};
}

void Mixer::DestroyVoice(VoiceId id) {
    Guard g(lock_);
    Voice* v = Find(id);
    if (!v) return;
    // Raising the generation makes every copy of the old id stale. The reset also drops any tail
    // still sounding, so wait for IsIdle to let a fade finish.
    const uint32_t next = v->generation + 1;
    *v = Voice{};
    v->generation = next;
    freeList_.push_back(id.index);
}

// Copies the current position, so it must run before the caller rewinds the voice. A tail already
// running is replaced.
void Mixer::StartTail(Voice& v) {
    if (!v.clip || v.clip->Frames() == 0) return;
    v.tailPosition = v.position;
    v.tailLeft = fadeFrames_;
}

void Mixer::SetClip(VoiceId id, const SoundClip* clip) {
    Guard g(lock_);
    Voice* v = Find(id);
    if (!v) return;
    v->state = State::Stopped;
    v->position = 0;
    v->tailLeft = 0;  // the old clip may go away as soon as this returns
    v->fadeIn = 0;
    v->clip = clip;
    v->loop = clip && clip->loop;
    // A 22050 Hz clip on a 44100 Hz output gets step 0.5, so each clip frame lasts two output
    // frames.
    v->step = clip && clip->sampleRate > 0 ? static_cast<double>(clip->sampleRate) / sampleRate_ : 1.0;
}

void Mixer::Play(VoiceId id) {
    Guard g(lock_);
    Voice* v = Find(id);
    if (!v || !v->clip) return;
    // A restart fades the old place out while the clip begins again. Under the global pause the
    // voice is not sounding, so there is nothing to fade.
    if (v->state == State::Playing && !globalPaused_) StartTail(*v);
    v->position = 0;
    v->fadeIn = 0;  // clips begin from silence on their own
    v->state = v->clip->Frames() > 0 ? State::Playing : State::Stopped;
}

void Mixer::Pause(VoiceId id) {
    Guard g(lock_);
    Voice* v = Find(id);
    if (!v || v->state != State::Playing) return;
    // Only the tail moves on from here; position stays, so UnPause resumes at the point of the
    // pause.
    if (!globalPaused_) StartTail(*v);
    v->state = State::Paused;
}

void Mixer::UnPause(VoiceId id) {
    Guard g(lock_);
    Voice* v = Find(id);
    if (!v || v->state != State::Paused) return;
    v->state = State::Playing;
    v->fadeIn = fadeFrames_;
}

void Mixer::Stop(VoiceId id) {
    Guard g(lock_);
    Voice* v = Find(id);
    if (!v) return;
    // A paused voice needs no new tail, since Pause already started one if it was audible.
    if (v->state == State::Playing && !globalPaused_) StartTail(*v);
    v->state = State::Stopped;
    v->position = 0;
    v->fadeIn = 0;
}

bool Mixer::IsPlaying(VoiceId id) const {
    Guard g(lock_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
    Guard g(lock_);
    const Voice* v = Find(id);
    return v && v->state == State::Paused;
}

bool Mixer::IsIdle(VoiceId id) const {
    Guard g(lock_);
    const Voice* v = Find(id);
    // An unknown id counts as idle and a paused voice does not. The tail counts down only in
    // Render, so a voice stopped while sounding stays busy until enough frames are rendered.
    return !v || (v->state == State::Stopped && v->tailLeft <= 0);
}

double Mixer::Time(VoiceId id) const {
    Guard g(lock_);
    const Voice* v = Find(id);
    return v && v->clip && v->clip->sampleRate > 0 ? v->position / v->clip->sampleRate : 0.0;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    Guard g(lock_);
    // clamp would let NaN through, so non-finite values become silence first.
    if (Voice* v = Find(id)) v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    Guard g(lock_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::SetGlobalPause(bool paused) {
    Guard g(lock_);
    // Setting the same value again must do nothing, or it would restart tails or fade-ins on
    // playing voices.
    if (paused == globalPaused_) return;
    globalPaused_ = paused;
    for (Voice& v : voices_) {
        if (!v.inUse || v.state != State::Playing) continue;
        if (paused) StartTail(v);
        else v.fadeIn = fadeFrames_;
    }
}

bool Mixer::IsGlobalPaused() const {
    Guard g(lock_);
    return globalPaused_;
}

void Mixer::SetMasterVolume(float volume) {
    Guard g(lock_);
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Mixer::MixVoice(Voice& v, float* out, int64_t frames) {
    const SoundClip& clip = *v.clip;
    const int64_t clipFrames = clip.Frames();
    int64_t done = 0;
    // Reaching the end stops the voice at once (or wraps it), so IsPlaying turns false
    // in the same render that used up the clip's last frame.
    const auto atEnd = [&] {
        if (clipFrames > 0 && v.position < static_cast<double>(clipFrames)) return false;
        if (v.loop && clipFrames > 0) {
            // Keeps the overshoot, so the loop stays in time: position 100.5 in a clip of 100
            // frames becomes 0.5.
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            return false;
        }
        v.state = State::Stopped;
        v.position = 0;
        return true;
    };
    // Ends the voice before the loop if the clip has no frames; n would otherwise be 0 and the
    // loop would never finish.
    if (atEnd()) return;
    while (done < frames) {
        const double remaining = static_cast<double>(clipFrames) - v.position;
        // Runs at most to the clip's end, rounded up so that each pass advances. With 10 clip
        // frames left and step 0.75, n is 14, which moves the position 10.5 frames and lets atEnd
        // stop or wrap it.
        const int64_t n = std::min<int64_t>(frames - done, static_cast<int64_t>(std::ceil(remaining / v.step)));
        if (out) {
            float* o = out + done * channels_;
            // At equal rates and a whole position each output frame falls exactly on a clip frame,
            // so samples are copied without interpolation.
            const bool whole = v.step == 1.0 && v.position == std::floor(v.position);
            for (int64_t i = 0; i < n; ++i) {
                float left, right;
                const double p = v.position + static_cast<double>(i) * v.step;
                if (whole) {
                    const int64_t k = static_cast<int64_t>(p);
                    if (clip.channels == 2) left = clip.samples[k * 2], right = clip.samples[k * 2 + 1];
                    else left = right = clip.samples[k];
                } else {
                    Fetch(clip, clipFrames, p, v.loop, left, right);
                }
                float gain = v.volume;
                if (v.fadeIn > 0) {
                    // The first frame after a resume has gain 0. At 48000 Hz the fade lasts 240
                    // frames, so the next has 1/240.
                    gain *= 1.0f - static_cast<float>(v.fadeIn) / static_cast<float>(fadeFrames_);
                    --v.fadeIn;
                }
                if (channels_ == 2) {
                    o[i * 2] += left * gain;
                    o[i * 2 + 1] += right * gain;
                } else {
                    o[i] += 0.5f * (left + right) * gain;
                }
            }
        } else {
            // Without output the fade still counts down, so it ends after the same number of
            // frames as in an audible run.
            v.fadeIn = static_cast<int>(std::max<int64_t>(0, v.fadeIn - n));
        }
        v.position += static_cast<double>(n) * v.step;
        done += n;
        if (atEnd()) return;
    }
}

void Mixer::MixTail(Voice& v, float* out, int64_t frames) {
    const SoundClip& clip = *v.clip;
    const int64_t clipFrames = clip.Frames();
    const int64_t n = std::min<int64_t>(frames, v.tailLeft);
    for (int64_t i = 0; i < n && out; ++i) {
        if (v.tailPosition >= static_cast<double>(clipFrames)) {
            // A one-shot clip has nothing left to fade past its end, yet tailLeft below still
            // drops by n, so IsIdle turns true on time.
            if (!v.loop) break;
            v.tailPosition = std::fmod(v.tailPosition, static_cast<double>(clipFrames));
        }
        float left, right;
        Fetch(clip, clipFrames, v.tailPosition, v.loop, left, right);
        // Falls linearly from the full voice volume, continuing at the level where the sound was
        // cut.
        const float gain = v.volume * static_cast<float>(v.tailLeft - i) / static_cast<float>(fadeFrames_);
        if (channels_ == 2) {
            out[i * 2] += left * gain;
            out[i * 2 + 1] += right * gain;
        } else {
            out[i] += 0.5f * (left + right) * gain;
        }
        v.tailPosition += v.step;
    }
    v.tailLeft -= static_cast<int>(n);
}

void Mixer::Render(float* out, int64_t frames) {
    if (frames <= 0) return;
    // Voices add to the buffer, so it must start at zero.
    if (out) std::memset(out, 0, static_cast<size_t>(frames * channels_) * sizeof(float));
    for (Voice& v : voices_) {
        if (!v.inUse || !v.clip) continue;
        // Tails are mixed even under the global pause, which lets sounds fade out as it begins. A
        // restarted voice can have a tail and a playing clip in the same render.
        if (v.tailLeft > 0) MixTail(v, out, frames);
        if (v.state == State::Playing && !globalPaused_) MixVoice(v, out, frames);
    }
    if (!out) return;
    const int64_t count = frames * channels_;
    // The limiter works on the finished sum, after master volume: two samples of 0.5 at full
    // volume add to 1 and leave as 0.8.
    for (int64_t i = 0; i < count; ++i) out[i] = SoftLimit(out[i] * masterVolume_);
}

}  // namespace engine::audio
