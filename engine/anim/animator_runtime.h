#pragma once
// Plays one animation controller: holds its parameters and current state, advances
// the clip by dt and reports sampled values and fired events to an AnimatorOutput.
// It never touches scene objects; a wrapper applies the values and calls the events.
//
// Rules:
// - Each Update first takes a trigger or bool transition if one applies ("any state"
//   transitions first, then the current state's, in file order), then advances time.
//   A trigger is consumed by the transition that uses it; a trigger with no transition
//   available stays set until used or reset. An "any" bool transition does not restart
//   the state it already leads to.
// - An exit transition happens when the clip reaches its end (the first end of a
//   looping clip); the time left over in that Update carries into the next state,
//   whose trigger and bool transitions are checked at once. The clip's values at its
//   end are reported before the switch, so properties the next state leaves alone
//   rest at the clip's end pose. At most 8 state changes
//   happen in one Update; time beyond that is dropped.
// - An event fires exactly once each time the clip time passes over its time: events
//   in (previous time, new time], plus those at time 0 on entering a state. A looping
//   clip fires the events past the old time, wraps, then those up to the new time; an
//   Update of a whole loop or more fires every event of the clip once, not once per loop.
// - Disabled, Update does nothing. Enabling again restarts in the default state with
//   the parameters at their defaults (triggers unset).
// - Update allocates nothing. An output may call SetTrigger, SetBool or SetEnabled on
//   this runtime from OnEvent; disabling stops the Update at once. It must not destroy
//   the runtime from there.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace engine::anim {

// One sampled property of one target. Views point into the definition.
struct AnimatedValue {
    int target = 0;                // index into AnimatorControllerDef::targets
    std::string_view path;         // that child path; "" = the animator's own object
    AnimProperty property = AnimProperty::Position;
    Vec2 vec;                      // position or scale (local, absolute)
    float degrees = 0;             // rotation about z (local, absolute)
    Color color;                   // colour
    int sprite = -1;               // index into AnimatorControllerDef::sprites
    std::string_view spriteName;   // that sprite's name
};

// Receives what one Update produced: events as they fire, then the current values.
class AnimatorOutput {
public:
    virtual ~AnimatorOutput() = default;
    virtual void OnEvent(const AnimationEventDef& event) = 0;  // reference valid during the call
    virtual void OnValue(const AnimatedValue& value) = 0;      // once per track of the current clip
};

class AnimatorRuntime {
public:
    // Shares the definition; starts enabled in the default state at time 0.
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorControllerDef> def);

    const AnimatorControllerDef& Definition() const { return *def_; }

    // Parameters by name; false when no trigger (or bool) of that name exists.
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;  // false too when unknown
    bool SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;       // false too when unknown

    // Advances by dt seconds (negative or non-finite counts as 0).
    void Update(float dt, AnimatorOutput& out);

    // Jumps to a state at its start (its time-0 events fire on the next Update), taking
    // no transition; parameters keep their values. False when no state has that name.
    bool Play(std::string_view state);

    void SetEnabled(bool enabled);  // see the rules above for re-enabling
    bool Enabled() const { return enabled_; }

    std::string_view CurrentStateName() const;
    int CurrentState() const { return state_; }
    // Time in the current state over its clip's length: completed loops plus the
    // fraction of the current one; 1 for an empty or zero-length state.
    float NormalizedTime() const;

private:
    void Restart();
    void Enter(int state);
    int FindConditionTransition() const;
    int FindExitTransition() const;
    // Fires the events of the current clip with from < t <= to (from <= t when the
    // state was just entered); false when an output disabled or restarted us.
    bool FireEvents(float from, float to, AnimatorOutput& out);
    bool FireRange(float from, float to, bool includeFrom, AnimatorOutput& out);
    void Sample(AnimatorOutput& out) const;

    std::shared_ptr<const AnimatorControllerDef> def_;
    std::vector<uint8_t> values_;  // per parameter: trigger set / bool value
    int state_ = 0;
    float time_ = 0;               // s into the current loop of the clip
    uint32_t loops_ = 0;           // completed loops in the current state
    bool justEntered_ = true;      // the next event range includes time 0
    bool enabled_ = true;
    uint32_t epoch_ = 0;           // bumped by every restart, to notice re-entrant ones
};

}  // namespace engine::anim
