#pragma once
// Animation controller definitions: a small state machine of clips driven by named
// triggers and booleans, read from YAML (content/anim/*.yaml, loaded by the
// AnimationLibrary). A file is a map from controller name to controller:
//
//   cabinet_door:
//     triggers: [Open, Close]        # one-shot parameters, all unset at start
//     bools: {Locked: false}         # name: default value
//     default: Closed                # the state entered at start and on re-enable
//     states:
//       Closed: {clip: door_shut}    # a state plays one clip; a state without a clip
//       Opening: {clip: door_open}   #   is empty (length 0, animates nothing)
//       Open: {}
//     transitions:                   # checked in this order, "any" ones first
//       - {from: Closed, to: Opening, trigger: Open}
//       - {from: any, to: Closed, trigger: Close}   # "any": from every state
//       - {from: Opening, to: Open, exit: true}      # when the clip reaches its end
//       - {from: Open, to: Closed, bool: Locked, value: true}   # value defaults to true
//     clips:
//       door_open:
//         length: 0.5                # seconds, >= 0
//         loop: false                # default false; a looping clip needs length > 0
//         tracks:
//           - target: Lid            # child path from the animator's object ("Eyes/Left");
//                                    #   omitted or "" = the animator's object itself
//             property: rotation     # position | rotation | scale | color | sprite
//             curve: linear          # linear (default) | step; sprite tracks are always step
//             keys:                  # times in s within 0..length, strictly increasing
//               - {t: 0, v: 0}
//               - {t: 0.5, v: -100}
//           - {target: Lid/Handle, property: sprite, keys: [{t: 0, v: handle_down}]}
//         events:                    # call an operation bound by name on the object
//           - {t: 0.5, call: DoorOpened}
//           - {t: 0.25, call: ButtonPressed, int: 3}   # optional argument: one of
//                                                      #   int, float, bool or string
//
// Key values are ABSOLUTE local values of the target, not offsets from its rest pose:
// position [x, y] (z is left alone), rotation in degrees about z (interpolated as
// plain numbers, so 0 -> 360 turns a full circle), scale [x, y] or one number for both,
// color "#RRGGBB", "#RRGGBBAA" or [r, g, b, a], sprite a sprite name. Before its first
// key a track holds the first value, after its last key the last value. A property
// that the current state's clip does not animate keeps the last value written to it.
// Unknown fields are errors, so typos do not pass silently.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/math.h"

namespace engine::anim {

enum class AnimProperty { Position, Rotation, Scale, Color, Sprite };
enum class Curve { Linear, Step };

struct Keyframe {
    float time = 0;        // s from the clip start
    float value[4] = {};   // position x,y | rotation degrees | scale x,y | colour r,g,b,a
    int sprite = -1;       // sprite tracks: index into AnimatorControllerDef::sprites
};

struct TrackDef {
    int target = 0;        // index into AnimatorControllerDef::targets
    AnimProperty property = AnimProperty::Position;
    Curve curve = Curve::Linear;
    std::vector<Keyframe> keys;  // at least one, strictly increasing times
};

struct EventArg {
    enum class Kind { None, Int, Float, Bool, String };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string text;
};

struct AnimationEventDef {
    float time = 0;        // s from the clip start, within 0..length
    std::string function;  // operation name the wrapper calls on the object
    EventArg arg;
};

struct ClipDef {
    std::string name;
    float length = 0;      // s
    bool loop = false;
    std::vector<TrackDef> tracks;          // at most one per (target, property)
    std::vector<AnimationEventDef> events; // sorted by time (file order among equal times)
};

struct TransitionDef {
    enum class Kind { Trigger, Bool, Exit };
    int from = -1;         // state index; -1 = any state
    int to = 0;            // state index
    Kind kind = Kind::Trigger;
    int parameter = -1;    // index into parameters (Trigger and Bool kinds)
    bool value = true;     // Bool kind: fires while the bool equals this
};

struct ParameterDef {
    std::string name;
    bool isTrigger = false;
    bool defaultValue = false;  // bools only
};

struct StateDef {
    std::string name;
    int clip = -1;                      // index into clips; -1 = empty state
    std::vector<int> transitions;       // indices into transitions whose from is this state, in order
};

struct AnimatorControllerDef {
    std::string name;
    std::string file;                   // where it was read, for messages
    int line = 0;                       // 1-based line of its name
    std::vector<ParameterDef> parameters;
    std::vector<StateDef> states;
    int defaultState = 0;
    std::vector<TransitionDef> transitions;
    std::vector<int> anyStateTransitions;  // indices into transitions with from == -1, in order
    std::vector<ClipDef> clips;
    std::vector<std::string> targets;   // unique child paths used by tracks; "" = the object itself
    std::vector<std::string> sprites;   // unique sprite names used by sprite tracks

    int FindState(std::string_view stateName) const;      // -1 when absent
    int FindParameter(std::string_view paramName) const;  // -1 when absent
};

// Parses one file's text. On success appends every controller to out and returns
// nothing; on any error returns it (file, line, column, controller, field) and leaves
// out unchanged.
std::optional<DataError> ParseAnimatorControllers(std::string_view text, const std::string& file,
                                                  std::vector<std::shared_ptr<const AnimatorControllerDef>>& out);

// Reads and parses a file; a missing or unreadable file is a DataError too.
std::optional<DataError> LoadAnimatorControllerFile(const std::string& path,
                                                    std::vector<std::shared_ptr<const AnimatorControllerDef>>& out);

}  // namespace engine::anim
