/*
 * Turns YAML text into controller definitions and replaces the names in it with indices: states
 * point to clips, transitions to states and parameters, tracks to a table of child paths, sprite
 * keys to a table of sprite names. A file is read into memory and handed to yaml::ParseDefinitions
 * together with the parser class. The parser checks as it goes and reports a problem with its node
 * and field path through r_.Fail; the code after such a call counts on it not returning. Later
 * sections look up what earlier ones stored, so the order of parsing matters.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/yaml_fields.h"

namespace engine::anim {

namespace {

using detail::Dotted;
using detail::Fields;

// In seconds. The error text in ParseClip spells the number out, so change both together.
constexpr float kMaxClipLength = 3600.0f;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Returns the index of name in the table and appends it on first use: "Lid", "Eyes", "Lid" give 0,
// 1, 0. Entries are not moved or removed, so indices handed out earlier stay valid.
int Intern(std::vector<std::string>& table, const std::string& name) {
    auto it = std::find(table.begin(), table.end(), name);
    if (it != table.end()) return static_cast<int>(it - table.begin());
    table.push_back(name);
    return static_cast<int>(table.size()) - 1;
}

// Reads the controllers of one file. The reader r_ holds the file name and the current controller
// for error messages, so SetObject has to run before a controller's contents are read.
class ControllerParser {
public:
    explicit ControllerParser(const std::string& file) : r_(file) {}

    void ParseFile(const YAML::Node& root, std::vector<std::shared_ptr<const AnimatorControllerDef>>& out) {
        if (!root.IsDefined() || root.IsNull()) return;  // an empty file holds no controllers
        if (!root.IsMap()) r_.Fail(root, "", "expected a map from controller name to controller");
        std::vector<std::string> seen;
        for (const auto& pair : root) {
            // Cleared first, so an error in this key is not blamed on the controller before it.
            r_.SetObject("");
            std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            if (name.empty()) r_.Fail(pair.first, "", "a controller name must be a non-empty text");
            r_.SetObject(name);
            // Iterating a YAML map can yield a repeated key twice, so duplicates have to be caught
            // by hand. Clashes between files are the library's concern.
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                r_.Fail(pair.first, "", "controller " + Quoted(name) + " is defined twice in this file");
            seen.push_back(name);
            auto def = std::make_shared<AnimatorControllerDef>();
            def->name = name;
            def->file = r_.File();
            def->line = pair.first.Mark().line + 1;
            ParseController(pair.first, pair.second, *def);
            // Appended after parsing has succeeded, so a half-read definition does not get into
            // the list.
            out.push_back(std::move(def));
        }
    }

private:
    // Fills def in order of dependency: parameters and clips, then the states that name clips,
    // then the default state and the transitions. Fields are fetched by name, so the file itself
    // may list its sections in another order.
    void ParseController(const YAML::Node& key, const YAML::Node& node, AnimatorControllerDef& def) {
        Fields f = r_.Read(node, "", {"triggers", "bools", "default", "states", "transitions", "clips"}, key);

        if (const YAML::Node* n = f.Get("triggers")) {
            if (!n->IsSequence()) r_.Fail(*n, "triggers", "expected a list of trigger names");
            for (size_t i = 0; i < n->size(); ++i) {
                std::string field = "triggers[" + std::to_string(i) + "]";
                // A trigger has no default in the file and is stored as false.
                AddParameter(def, (*n)[i], field, r_.Text((*n)[i], field), true, false);
            }
        }
        if (const YAML::Node* n = f.Get("bools")) {
            if (!n->IsMap()) r_.Fail(*n, "bools", "expected a map from bool name to its default (true or false)");
            for (const auto& p : *n) {
                std::string name = r_.Text(p.first, "bools");
                AddParameter(def, p.first, Dotted("bools", name), name, false,
                             r_.Bool(p.second, Dotted("bools", name)));
            }
        }

        std::vector<YAML::Node> clipKeys;
        if (const YAML::Node* n = f.Get("clips")) {
            if (!n->IsMap()) r_.Fail(*n, "clips", "expected a map from clip name to clip");
            for (const auto& p : *n) {
                std::string name = r_.Text(p.first, "clips");
                for (const ClipDef& c : def.clips)
                    if (c.name == name) r_.Fail(p.first, Dotted("clips", name), "clip " + Quoted(name) + " is defined twice");
                def.clips.push_back(ParseClip(p.first, p.second, name, def));
            }
        }

        // At least one state is needed, since the default below has to name one.
        const YAML::Node& states = r_.Require(f, "states");
        if (!states.IsMap() || states.size() == 0) r_.Fail(states, "states", "expected a map from state name to state");
        for (const auto& p : states) {
            std::string name = r_.Text(p.first, "states");
            std::string path = Dotted("states", name);
            // def holds just the states read so far, so a hit here means that the name was used
            // before.
            if (def.FindState(name) >= 0) r_.Fail(p.first, path, "state " + Quoted(name) + " is defined twice");
            // StateRef turns "any" into -1, so a state with that name could not be referred to.
            if (name == "any") r_.Fail(p.first, path, "\"any\" is reserved for transitions from every state");
            StateDef s;
            s.name = name;
            // A bare "Idle:" is a valid state. It has no clip and keeps the initial clip value of
            // StateDef.
            if (!p.second.IsNull()) {
                Fields sf = r_.Read(p.second, path, {"clip"}, p.first);
                if (const YAML::Node* c = sf.Get("clip")) {
                    std::string clip = r_.Text(*c, Dotted(path, "clip"));
                    auto it = std::find_if(def.clips.begin(), def.clips.end(),
                                           [&](const ClipDef& cd) { return cd.name == clip; });
                    if (it == def.clips.end()) r_.Fail(*c, Dotted(path, "clip"), "unknown clip " + Quoted(clip));
                    // The clip list is complete by now, so the index stays right.
                    s.clip = static_cast<int>(it - def.clips.begin());
                }
            }
            def.states.push_back(std::move(s));
        }

        const YAML::Node& dflt = r_.Require(f, "default");
        std::string dname = r_.Text(dflt, "default");
        def.defaultState = def.FindState(dname);
        if (def.defaultState < 0) r_.Fail(dflt, "default", "unknown state " + Quoted(dname));

        // Comes last because a transition refers to states and parameters by name and is added to
        // the list of its source state.
        if (const YAML::Node* n = f.Get("transitions")) {
            if (!n->IsSequence()) r_.Fail(*n, "transitions", "expected a list of transitions");
            for (size_t i = 0; i < n->size(); ++i)
                ParseTransition((*n)[i], "transitions[" + std::to_string(i) + "]", *n, def);
        }
    }

    // Triggers and bools share one list and therefore one set of names: "open" cannot be both, and
    // a name alone identifies the parameter.
    void AddParameter(AnimatorControllerDef& def, const YAML::Node& at, const std::string& field,
                      const std::string& name, bool trigger, bool value) {
        if (def.FindParameter(name) >= 0) r_.Fail(at, field, "parameter " + Quoted(name) + " is defined twice");
        def.parameters.push_back({name, trigger, value});
    }

    // Returns the index of the named state, or -1 for "any" where that is allowed. Callers take a
    // negative value as "from every state".
    int StateRef(const Fields& f, std::string_view field, const AnimatorControllerDef& def, bool allowAny) {
        const YAML::Node& n = r_.Require(f, field);
        std::string path = Dotted(f.path, field);
        std::string name = r_.Text(n, path);
        if (name == "any") {
            if (!allowAny) r_.Fail(n, path, "a transition cannot lead to \"any\"");
            return -1;
        }
        int s = def.FindState(name);
        if (s < 0) r_.Fail(n, path, "unknown state " + Quoted(name));
        return s;
    }

    void ParseTransition(const YAML::Node& node, const std::string& path, const YAML::Node& owner,
                         AnimatorControllerDef& def) {
        Fields f = r_.Read(node, path, {"from", "to", "trigger", "bool", "value", "exit"}, owner);
        TransitionDef t;
        t.from = StateRef(f, "from", def, true);
        t.to = StateRef(f, "to", def, false);
        const YAML::Node* trig = f.Get("trigger");
        const YAML::Node* boolean = f.Get("bool");
        const YAML::Node* exit = f.Get("exit");
        // Counts the keys that are present, whatever their values: trigger with exit makes 2, none
        // of them makes 0, and both fail. An "exit: false" counts as given and is refused further
        // down.
        if ((trig ? 1 : 0) + (boolean ? 1 : 0) + (exit ? 1 : 0) != 1)
            r_.Fail(node, path, "a transition needs exactly one of trigger, bool or exit");
        if (f.Get("value") && !boolean) r_.Fail(*f.Get("value"), Dotted(path, "value"), "value belongs to a bool transition");

        // Finds a parameter and checks its kind, so that a trigger transition cannot watch a bool
        // or the other way round. The index it returns is valid for def.parameters.
        auto param = [&](const YAML::Node& n, const std::string& field, bool wantTrigger) {
            std::string name = r_.Text(n, field);
            int p = def.FindParameter(name);
            if (p < 0) r_.Fail(n, field, "unknown parameter " + Quoted(name));
            if (def.parameters[p].isTrigger != wantTrigger)
                r_.Fail(n, field, Quoted(name) + " is a " + (wantTrigger ? "bool" : "trigger") + ", not a " +
                                      (wantTrigger ? "trigger" : "bool"));
            return p;
        };
        if (trig) {
            t.kind = TransitionDef::Kind::Trigger;
            t.parameter = param(*trig, Dotted(path, "trigger"), true);
        } else if (boolean) {
            t.kind = TransitionDef::Kind::Bool;
            t.parameter = param(*boolean, Dotted(path, "bool"), false);
            // Without a value the transition keeps the one TransitionDef starts with.
            if (const YAML::Node* v = f.Get("value")) t.value = r_.Bool(*v, Dotted(path, "value"));
            // A bool holds, so a transition back into its own state would restart it every frame.
            if (t.from == t.to)
                r_.Fail(node, path, "a bool transition from a state to itself would restart it every frame");
        } else {
            t.kind = TransitionDef::Kind::Exit;
            if (!r_.Bool(*exit, Dotted(path, "exit"))) r_.Fail(*exit, Dotted(path, "exit"), "exit must be true when given");
            if (t.from < 0) r_.Fail(node, path, "an exit transition needs a from state, not \"any\"");
        }
        // Taken before the push, so it is the position of the new entry: the third transition gets
        // 2.
        int index = static_cast<int>(def.transitions.size());
        def.transitions.push_back(t);
        // Each transition is stored once and listed by index, either under its source state or in
        // the any-state list. Both lists keep file order.
        if (t.from < 0) def.anyStateTransitions.push_back(index);
        else def.states[t.from].transitions.push_back(index);
    }

    // Reads one clip. def is passed along because the tracks add to the tables of targets and
    // sprites that all clips of the controller share.
    ClipDef ParseClip(const YAML::Node& key, const YAML::Node& node, const std::string& name,
                      AnimatorControllerDef& def) {
        std::string path = Dotted("clips", name);
        Fields f = r_.Read(node, path, {"length", "loop", "tracks", "events"}, key);
        ClipDef clip;
        clip.name = name;
        // Read before tracks and events, whose times are checked against it.
        const YAML::Node& len = r_.Require(f, "length");
        clip.length = r_.Float(len, Dotted(path, "length"));
        if (clip.length < 0) r_.Fail(len, Dotted(path, "length"), "the length must not be negative");
        if (clip.length > kMaxClipLength) r_.Fail(len, Dotted(path, "length"), "the length must be at most 3600 s");
        if (const YAML::Node* n = f.Get("loop")) clip.loop = r_.Bool(*n, Dotted(path, "loop"));
        // A length of 0 is fine for a clip that plays once, with its keys at time 0. A loop would
        // have no period to wrap around.
        if (clip.loop && clip.length <= 0) r_.Fail(len, Dotted(path, "length"), "a looping clip needs a length above 0");

        if (const YAML::Node* n = f.Get("tracks")) {
            if (!n->IsSequence()) r_.Fail(*n, Dotted(path, "tracks"), "expected a list of tracks");
            for (size_t i = 0; i < n->size(); ++i) {
                std::string tpath = Dotted(path, "tracks[" + std::to_string(i) + "]");
                TrackDef track = ParseTrack((*n)[i], tpath, *n, clip.length, def);
                // Two tracks on one property would overwrite each other's value. Targets are
                // compared by table index, which is the same for equal paths.
                for (const TrackDef& other : clip.tracks)
                    if (other.target == track.target && other.property == track.property)
                        r_.Fail((*n)[i], tpath, "another track of this clip already animates this property of " +
                                                    Quoted(def.targets[track.target]));
                clip.tracks.push_back(std::move(track));
            }
        }
        if (const YAML::Node* n = f.Get("events")) {
            if (!n->IsSequence()) r_.Fail(*n, Dotted(path, "events"), "expected a list of events");
            for (size_t i = 0; i < n->size(); ++i)
                clip.events.push_back(
                    ParseEvent((*n)[i], Dotted(path, "events[" + std::to_string(i) + "]"), *n, clip.length));
            // Events may be written in any order, unlike keyframes. The stable sort keeps file
            // order among equal times: 0.5, 0.2, 0.5 becomes 0.2, then the first 0.5, then the
            // second.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        }
        return clip;
    }

    // Reads the property before curve and keys, because it decides the default curve, the curves
    // allowed and the form of the key values.
    TrackDef ParseTrack(const YAML::Node& node, const std::string& path, const YAML::Node& owner, float length,
                        AnimatorControllerDef& def) {
        Fields f = r_.Read(node, path, {"target", "property", "curve", "keys"}, owner);
        TrackDef t;
        std::string target;
        // A missing target and an empty one both leave the path as "", which stands for the
        // animator's own object.
        if (const YAML::Node* n = f.Get("target")) {
            if (!n->IsNull()) {
                if (!n->IsScalar()) r_.Fail(*n, Dotted(path, "target"), "expected a child path such as \"Lid\" or \"Eyes/Left\"");
                target = n->Scalar();
            }
            // Refuses paths that contain an empty name, such as "/Lid", "Lid/" and "Eyes//Left".
            if (!target.empty() && (target.front() == '/' || target.back() == '/' || target.find("//") != std::string::npos))
                r_.Fail(*n, Dotted(path, "target"), "a child path has names separated by single \"/\", got " + Quoted(target));
        }
        t.target = Intern(def.targets, target);

        const YAML::Node& prop = r_.Require(f, "property");
        std::string p = r_.Text(prop, Dotted(path, "property"));
        if (p == "position") t.property = AnimProperty::Position;
        else if (p == "rotation") t.property = AnimProperty::Rotation;
        else if (p == "scale") t.property = AnimProperty::Scale;
        else if (p == "color") t.property = AnimProperty::Color;
        else if (p == "sprite") t.property = AnimProperty::Sprite;
        else r_.Fail(prop, Dotted(path, "property"),
                     "unknown property " + Quoted(p) + "; expected position, rotation, scale, color or sprite");

        // Sprite names cannot be blended, so such a track steps from key to key. The other
        // properties interpolate unless the file asks for steps.
        t.curve = t.property == AnimProperty::Sprite ? Curve::Step : Curve::Linear;
        if (const YAML::Node* n = f.Get("curve")) {
            std::string c = r_.Text(*n, Dotted(path, "curve"));
            if (c == "step") t.curve = Curve::Step;
            else if (c == "linear") t.curve = Curve::Linear;
            else r_.Fail(*n, Dotted(path, "curve"), "unknown curve " + Quoted(c) + "; expected linear or step");
            if (t.property == AnimProperty::Sprite && t.curve != Curve::Step)
                r_.Fail(*n, Dotted(path, "curve"), "a sprite track can only step");
        }

        const YAML::Node& keys = r_.Require(f, "keys");
        // A finished track therefore has at least one key.
        if (!keys.IsSequence() || keys.size() == 0) r_.Fail(keys, Dotted(path, "keys"), "expected a list of {t, v} keys");
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string kpath = Dotted(path, "keys[" + std::to_string(i) + "]");
            Fields kf = r_.Read(keys[i], kpath, {"t", "v"}, keys);
            const YAML::Node& tn = r_.Require(kf, "t");
            Keyframe k;
            k.time = r_.Float(tn, Dotted(kpath, "t"));
            // Both ends are included: in a clip of 2 seconds, keys at 0 and at 2 are accepted.
            if (k.time < 0 || k.time > length)
                r_.Fail(tn, Dotted(kpath, "t"), "a key time must be within the clip, 0 to its length");
            // Times must strictly increase, so neighbouring keys have a gap above 0 to interpolate
            // over. With 0, 0.5, 0.5 the third key fails.
            if (!t.keys.empty() && k.time <= t.keys.back().time)
                r_.Fail(tn, Dotted(kpath, "t"), "keyframes out of order: times must increase");
            ReadValue(r_.Require(kf, "v"), Dotted(kpath, "v"), t.property, k, def);
            t.keys.push_back(k);
        }
        return t;
    }

    // Packs a value into the key's number slots by property: x and y, one angle, or r, g, b, a. A
    // sprite goes into its own field as an index. Slots a property does not use keep their initial
    // values.
    void ReadValue(const YAML::Node& v, const std::string& field, AnimProperty property, Keyframe& k,
                   AnimatorControllerDef& def) {
        switch (property) {
            case AnimProperty::Position: {
                Vec2 p = r_.ReadVec2(v, field);
                k.value[0] = p.x;
                k.value[1] = p.y;
                break;
            }
            case AnimProperty::Rotation: k.value[0] = r_.Float(v, field); break;
            case AnimProperty::Scale: {
                // A single number scales both axes, so 2 becomes (2, 2), while a pair such as [2,
                // 3] is taken as it is.
                Vec2 s = v.IsScalar() ? Vec2{r_.Float(v, field), 0} : r_.ReadVec2(v, field);
                if (v.IsScalar()) s.y = s.x;
                k.value[0] = s.x;
                k.value[1] = s.y;
                break;
            }
            case AnimProperty::Color: {
                Color c = r_.ReadColor(v, field);
                k.value[0] = c.r;
                k.value[1] = c.g;
                k.value[2] = c.b;
                k.value[3] = c.a;
                break;
            }
            // The key keeps an index, so a sprite shown many times has its name stored once per
            // controller.
            case AnimProperty::Sprite: k.sprite = Intern(def.sprites, r_.Text(v, field)); break;
        }
    }

    // Reads one event: a time within the clip, the operation to call and at most one argument.
    // Whether the operation exists is not checked here, since that depends on the components of
    // the animated object.
    AnimationEventDef ParseEvent(const YAML::Node& node, const std::string& path, const YAML::Node& owner,
                                 float length) {
        Fields f = r_.Read(node, path, {"t", "call", "int", "float", "bool", "string"}, owner);
        AnimationEventDef e;
        const YAML::Node& tn = r_.Require(f, "t");
        e.time = r_.Float(tn, Dotted(path, "t"));
        if (e.time < 0 || e.time > length)
            r_.Fail(tn, Dotted(path, "t"), "an event time must be within the clip, 0 to its length");
        e.function = r_.Text(r_.Require(f, "call"), Dotted(path, "call"));
        // Each argument found overwrites the kind set before it, so the count is what reveals that
        // two were given.
        int args = 0;
        if (const YAML::Node* n = f.Get("int")) {
            ++args;
            e.arg.kind = EventArg::Kind::Int;
            // The lower bound is written as a subtraction because 2147483648 does not fit a 32-bit
            // int, so negating it would not give an int constant.
            e.arg.intValue = r_.IntIn(*n, Dotted(path, "int"), -2147483647 - 1, 2147483647);
        }
        if (const YAML::Node* n = f.Get("float")) {
            ++args;
            e.arg.kind = EventArg::Kind::Float;
            e.arg.floatValue = r_.Float(*n, Dotted(path, "float"));
        }
        if (const YAML::Node* n = f.Get("bool")) {
            ++args;
            e.arg.kind = EventArg::Kind::Bool;
            e.arg.boolValue = r_.Bool(*n, Dotted(path, "bool"));
        }
        if (const YAML::Node* n = f.Get("string")) {
            ++args;
            e.arg.kind = EventArg::Kind::String;
            // Takes the scalar directly, so an empty text is passed on as an argument of its own.
            // Null, lists and maps are refused.
            if (!n->IsScalar()) r_.Fail(*n, Dotted(path, "string"), "expected a text");
            e.arg.text = n->Scalar();
        }
        if (args > 1) r_.Fail(node, path, "an event takes at most one argument: int, float, bool or string");
        return e;
    }

    detail::YamlReader r_;
};

}  // namespace

// Linear search that returns an index, or -1 when there is none. The parser also calls it on a
// partly filled definition to detect duplicates.
int AnimatorControllerDef::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Searches triggers and bools alike; a caller that needs one kind has to check isTrigger itself.
int AnimatorControllerDef::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

// Works on text already in memory. The file argument is a name for error messages and for the
// definitions, and is not opened here.
std::optional<DataError> ParseAnimatorControllers(std::string_view text, const std::string& file,
                                                  std::vector<std::shared_ptr<const AnimatorControllerDef>>& out) {
    return yaml::ParseDefinitions<ControllerParser>(text, file, out);
}

std::optional<DataError> LoadAnimatorControllerFile(const std::string& path,
                                                    std::vector<std::shared_ptr<const AnimatorControllerDef>>& out) {
    std::string text;
    // An unreadable file returns here, before anything is added to out.
    if (!yaml::ReadFile(path, text)) return yaml::FileError(path, "cannot read the animation controller file");
    return ParseAnimatorControllers(text, path, out);
}

}  // namespace engine::anim
