/*
 * Plays a controller definition: it holds one current state and a clip time, moves between states
 * on triggers, bools and clip ends, and passes events and sampled values to an AnimatorOutput. The
 * setters only record parameter values or switch state; calls to the output happen inside Update,
 * which picks transitions, advances time, fires the events passed over and then samples the
 * tracks. An event handler may call back into the same object, so epoch_, enabled_ and state_ are
 * compared after each event and Update stops if one changed. The definition is shared and only
 * read.
 */
#include "engine/anim/animator_runtime.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {

// Bounds the loop in Update when states lead into each other without using up time, such as two
// empty states joined by exit transitions. After the eighth change no more transitions are looked
// up, so the next pass plays the current state and ends.
constexpr int kMaxStateChangesPerUpdate = 8;

const ClipDef* ClipOf(const AnimatorControllerDef& def, int state) {
    int c = def.states[state].clip;
    return c >= 0 ? &def.clips[c] : nullptr;
}

}  // namespace

// values_ runs parallel to def_->parameters, so a parameter index works in both. The definition
// must be non-null and have a valid default state.
AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorControllerDef> def) : def_(std::move(def)) {
    values_.resize(def_->parameters.size());
    Restart();
}

// Drops pending triggers and puts bools back to their defaults. Nothing is fired or written here;
// the next Update does that from time 0.
void AnimatorRuntime::Restart() {
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = def_->parameters[i].isTrigger ? 0 : (def_->parameters[i].defaultValue ? 1 : 0);
    Enter(def_->defaultState);
    ++epoch_;
}

// Leaves epoch_ alone because Update enters states itself while it runs; outside callers raise it
// separately. Parameter values survive the change.
void AnimatorRuntime::Enter(int state) {
    state_ = state;
    time_ = 0;
    loops_ = 0;
    justEntered_ = true;
}

// The trigger stays set until a transition uses it, or until ResetTrigger or Restart clears it.
// Setting it twice counts once. An unknown name or a bool's name returns false.
bool AnimatorRuntime::SetTrigger(std::string_view name) {
    int p = def_->FindParameter(name);
    if (p < 0 || !def_->parameters[p].isTrigger) return false;
    values_[p] = 1;
    return true;
}

bool AnimatorRuntime::ResetTrigger(std::string_view name) {
    int p = def_->FindParameter(name);
    if (p < 0 || !def_->parameters[p].isTrigger) return false;
    values_[p] = 0;
    return true;
}

bool AnimatorRuntime::IsTriggerSet(std::string_view name) const {
    int p = def_->FindParameter(name);
    return p >= 0 && def_->parameters[p].isTrigger && values_[p] != 0;
}

bool AnimatorRuntime::SetBool(std::string_view name, bool value) {
    int p = def_->FindParameter(name);
    if (p < 0 || def_->parameters[p].isTrigger) return false;
    values_[p] = value ? 1 : 0;
    return true;
}

bool AnimatorRuntime::GetBool(std::string_view name) const {
    int p = def_->FindParameter(name);
    return p >= 0 && !def_->parameters[p].isTrigger && values_[p] != 0;
}

void AnimatorRuntime::SetEnabled(bool enabled) {
    // Only the step from disabled to enabled restarts; enabling a running animator leaves its
    // state and time alone.
    if (enabled && !enabled_) Restart();
    enabled_ = enabled;
}

bool AnimatorRuntime::Play(std::string_view state) {
    const int s = def_->FindState(state);
    if (s < 0) return false;
    Enter(s);
    ++epoch_;  // an event output that calls this stops the Update that called it
    return true;
}

std::string_view AnimatorRuntime::CurrentStateName() const { return def_->states[state_].name; }

float AnimatorRuntime::NormalizedTime() const {
    const ClipDef* clip = ClipOf(*def_, state_);
    // An empty state or zero-length clip counts as finished. A looping clip keeps counting: two
    // full loops and a quarter give 2.25.
    if (!clip || clip->length <= 0) return 1.0f;
    return static_cast<float>(loops_) + time_ / clip->length;
}

// Any-state transitions win over the state's own, then list order decides. A trigger is only
// tested here; Update clears it when it takes the transition.
int AnimatorRuntime::FindConditionTransition() const {
    auto applies = [&](int index) {
        const TransitionDef& t = def_->transitions[index];
        switch (t.kind) {
            case TransitionDef::Kind::Trigger: return values_[t.parameter] != 0;
            case TransitionDef::Kind::Bool:
                // Without the last test, an any-state transition would re-enter its own target on
                // each Update while the bool holds, pinning the clip at time 0.
                return (values_[t.parameter] != 0) == t.value && !(t.from < 0 && t.to == state_);
            case TransitionDef::Kind::Exit: return false;
        }
        return false;
    };
    for (int i : def_->anyStateTransitions)
        if (applies(i)) return i;
    for (int i : def_->states[state_].transitions)
        if (applies(i)) return i;
    return -1;
}

int AnimatorRuntime::FindExitTransition() const {
    for (int i : def_->states[state_].transitions)
        if (def_->transitions[i].kind == TransitionDef::Kind::Exit) return i;
    return -1;
}

// Fires events in (from, to], or [from, to] with includeFrom. The open start keeps an event at
// 0.25 from firing twice when one update ends there and the next begins there. On false the
// handler has changed this object, so the caller must return without writing time or state.
bool AnimatorRuntime::FireRange(float from, float to, bool includeFrom, AnimatorOutput& out) {
    const ClipDef* clip = ClipOf(*def_, state_);
    if (!clip || clip->events.empty()) return true;
    const uint32_t epoch = epoch_;
    const int state = state_;
    const auto& events = clip->events;
    auto byTime = [](const AnimationEventDef& e, float t) { return e.time < t; };
    auto first = includeFrom ? std::lower_bound(events.begin(), events.end(), from, byTime)
                             : std::upper_bound(events.begin(), events.end(), from,
                                                [](float t, const AnimationEventDef& e) { return t < e.time; });
    for (auto it = first; it != events.end() && it->time <= to; ++it) {
        out.OnEvent(*it);
        // The output may have disabled or restarted this runtime; stop if so.
        if (!enabled_ || epoch_ != epoch || state_ != state) return false;
    }
    return true;
}

bool AnimatorRuntime::FireEvents(float from, float to, AnimatorOutput& out) {
    bool entered = justEntered_;
    // Cleared before firing, since a handler may call Play, which sets it again for the new state.
    justEntered_ = false;
    return FireRange(from, to, entered, out);
}

void AnimatorRuntime::Update(float dt, AnimatorOutput& out) {
    if (!enabled_) return;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    double remaining = dt;
    int changes = 0;
    for (;;) {
        if (changes < kMaxStateChangesPerUpdate) {
            int t = FindConditionTransition();
            if (t >= 0) {
                const TransitionDef& tr = def_->transitions[t];
                if (tr.kind == TransitionDef::Kind::Trigger) values_[tr.parameter] = 0;
                // remaining is not reduced, so the new state receives the whole step.
                Enter(tr.to);
                ++changes;
                continue;
            }
        }
        const ClipDef* clip = ClipOf(*def_, state_);
        const double length = clip ? clip->length : 0.0;
        const double t0 = time_;
        const double t1 = t0 + remaining;

        int exit = changes < kMaxStateChangesPerUpdate ? FindExitTransition() : -1;
        // An empty state has length 0 and leaves at once.
        if (exit >= 0 && t1 >= length) {
            if (!FireEvents(static_cast<float>(t0), static_cast<float>(length), out)) return;
            // The clip's end pose is written before leaving, so that what the next state
            // does not animate rests where this clip ends, not where the last frame was.
            time_ = static_cast<float>(length);
            Sample(out);
            // Time past the end carries over: length 0.5, time 0.4 and a step of 0.3 leave 0.2 for
            // the next state.
            remaining = t1 - length;
            Enter(def_->transitions[exit].to);
            ++changes;
            continue;
        }

        if (clip && clip->loop) {
            // With length 1, time 0.25 and a step of 2.5, events in (0.25, 1] and then [0, 0.25]
            // fire, loops_ grows by 2 and the time becomes 0.75.
            if (remaining >= length) {
                // A whole loop or more: every event once, starting after the old time.
                if (justEntered_) {
                    if (!FireEvents(0.0f, clip->length, out)) return;
                } else {
                    if (!FireEvents(static_cast<float>(t0), clip->length, out)) return;
                    if (!FireRange(0.0f, static_cast<float>(t0), true, out)) return;
                }
                double wraps = std::floor(t1 / length);
                // The cap keeps the conversion within uint32_t range.
                loops_ += static_cast<uint32_t>(std::min(wraps, 4.0e9));
                time_ = static_cast<float>(std::fmod(t1, length));
            } else if (t1 >= length) {
                if (!FireEvents(static_cast<float>(t0), clip->length, out)) return;
                // The start is included so an event at time 0 fires again on each wrap.
                if (!FireRange(0.0f, static_cast<float>(t1 - length), true, out)) return;
                ++loops_;
                time_ = static_cast<float>(t1 - length);
            } else {
                if (!FireEvents(static_cast<float>(t0), static_cast<float>(t1), out)) return;
                time_ = static_cast<float>(t1);
            }
            // Rounding must never leave the time at the length itself.
            if (time_ >= clip->length) time_ = 0;
        } else {
            // A finished clip stays at its end; later updates cover an empty range, so end events
            // do not repeat.
            const double end = std::min(t1, length);
            if (!FireEvents(static_cast<float>(t0), static_cast<float>(end), out)) return;
            time_ = static_cast<float>(end);
        }
        break;
    }
    Sample(out);
}

void AnimatorRuntime::Sample(AnimatorOutput& out) const {
    const ClipDef* clip = ClipOf(*def_, state_);
    if (!clip) return;
    const float t = time_;
    for (const TrackDef& track : clip->tracks) {
        const auto& keys = track.keys;
        // First key after t; sample between it and the one before.
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const Keyframe& k) { return time < k.time; });
        const Keyframe* a;
        const Keyframe* b;
        float u = 0;
        if (next == keys.begin()) {
            a = b = &keys.front();
        } else if (next == keys.end()) {
            a = b = &keys.back();
        } else {
            a = &*(next - 1);
            b = &*next;
            // Step holds the earlier key until the next key's exact time. For linear keys 0 at 0 s
            // and -100 at 0.5 s, time 0.2 gives u 0.4 and value -40.
            u = track.curve == Curve::Step ? 0.0f : (t - a->time) / (b->time - a->time);
        }
        AnimatedValue v;
        v.target = track.target;
        v.path = def_->targets[track.target];
        v.property = track.property;
        switch (track.property) {
            case AnimProperty::Position:
            case AnimProperty::Scale:
                v.vec = {Lerp(a->value[0], b->value[0], u), Lerp(a->value[1], b->value[1], u)};
                break;
            case AnimProperty::Rotation: v.degrees = Lerp(a->value[0], b->value[0], u); break;
            case AnimProperty::Color:
                v.color = Lerp(Color{a->value[0], a->value[1], a->value[2], a->value[3]},
                               Color{b->value[0], b->value[1], b->value[2], b->value[3]}, u);
                break;
            case AnimProperty::Sprite:
                v.sprite = a->sprite;
                v.spriteName = def_->sprites[a->sprite];
                break;
        }
        out.OnValue(v);
    }
}

}  // namespace engine::anim
