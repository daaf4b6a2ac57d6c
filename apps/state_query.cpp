/*
 * Turns the text of a script's target into a JSON value and compares such values. ResolveTarget
 * splits the text into an object part and a field part, FindScriptObject looks up the object, and
 * ResolveOnObject builds its state-dump entry, through which Walk goes step by step. Nothing is
 * kept between calls: each lookup builds its state anew and hands back a copy. A failed lookup
 * writes its reason to the caller's error string, while CompareValues gives just true or false.
 */
#include "apps/state_query.h"

#include <charconv>
#include <cmath>

#include "apps/state_dump.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace playset {

namespace {

// Lets a number array be read by letter: "y" and "g" both give 1. Other names give -1, so the sign
// must be tested before the result is used as an index.
int VectorIndex(std::string_view name) {
    static const char* const kNames[2][4] = {{"x", "y", "z", "w"}, {"r", "g", "b", "a"}};
    for (const auto& set : kNames)
        for (int i = 0; i < 4; ++i)
            if (name == set[i]) return i;
    return -1;
}

std::string MemberList(const JsonValue& v) {
    std::string s;
    for (const auto& [k, m] : v.members()) {
        // ResolveOnObject lists the components apart from the fields, so their key is left out
        // here.
        if (k == "components") continue;
        s += (s.empty() ? "" : ", ") + k;
    }
    return s;
}

// Walks "field.sub[2].x" from value; nullopt and the error when a step is missing.
std::optional<JsonValue> Walk(JsonValue value, std::string_view rest, const std::string& where, std::string& error) {
    // "items[2].count" takes three passes: "items" ends at the bracket, "[2]" picks an element,
    // and the dot before "count" is skipped. path grows with each step taken, so an error names
    // the part that did resolve.
    size_t pos = 0;
    std::string path = where;
    while (pos < rest.size()) {
        if (rest[pos] == '[') {
            const size_t close = rest.find(']', pos);
            size_t index = 0;
            // With no closing bracket the range is empty and the parse fails. Requiring ptr to
            // stop at the bracket rejects "[2x]", and the unsigned index rejects "[-1]".
            const auto [ptr, ec] = std::from_chars(rest.data() + pos + 1, rest.data() + (close == std::string_view::npos ? pos + 1 : close), index);
            if (close == std::string_view::npos || ec != std::errc() || ptr != rest.data() + close) {
                error = "bad index in " + std::string(rest);
                return std::nullopt;
            }
            if (value.kind() != JsonValue::Kind::Array || index >= value.items().size()) {
                error = path + " has no element [" + std::to_string(index) + "]" +
                        (value.kind() == JsonValue::Kind::Array ? " (it has " + std::to_string(value.items().size()) + ")" : "");
                return std::nullopt;
            }
            // The element lives inside value, so it is copied out before value is overwritten.
            JsonValue next = value.items()[index];
            value = std::move(next);
            path += "[" + std::to_string(index) + "]";
            pos = close + 1;
            continue;
        }
        if (rest[pos] == '.') ++pos;
        size_t end = pos;
        while (end < rest.size() && rest[end] != '.' && rest[end] != '[') ++end;
        const std::string_view name = rest.substr(pos, end - pos);
        if (name.empty()) {
            error = "empty field name in " + std::string(rest);
            return std::nullopt;
        }
        // A real member wins over the letter reading. Letters work only on number arrays that are
        // long enough: "z" on an array of two is an error.
        if (const JsonValue* m = value.Find(name)) {
            JsonValue next = *m;
            value = std::move(next);
        } else if (const int i = VectorIndex(name); i >= 0 && value.IsNumberArray() && static_cast<size_t>(i) < value.items().size()) {
            JsonValue next = value.items()[static_cast<size_t>(i)];
            value = std::move(next);
        } else {
            error = path + " has no field '" + std::string(name) + "'";
            if (value.kind() == JsonValue::Kind::Object) error += " (fields: " + MemberList(value) + ")";
            return std::nullopt;
        }
        path += "." + std::string(name);
        pos = end;
    }
    return value;
}

std::optional<JsonValue> ResolveOnObject(const engine::SceneObject& o, std::string_view rest, std::string& error) {
    const JsonValue state = ObjectState(o);
    size_t end = 0;
    while (end < rest.size() && rest[end] != '.' && rest[end] != '[') ++end;
    const std::string_view first = rest.substr(0, end);
    const JsonValue* components = state.Find("components");
    // A component is tried before the object's own fields, so it wins when both have the name. The
    // word "components" itself skips this and is walked as a plain field.
    if (components && first != "components") {
        if (const JsonValue* c = components->Find(first)) {
            if (end >= rest.size()) return *c;
            return Walk(*c, rest.substr(end), o.Path() + "." + std::string(first), error);
        }
    }
    if (state.Find(first)) return Walk(state, rest, o.Path(), error);
    error = "object " + o.Path() + " has no field or component '" + std::string(first) + "' (fields: " + MemberList(state) +
            "; components: " + (components ? MemberList(*components) : std::string()) + ")";
    return std::nullopt;
}

void CollectNamed(engine::SceneObject& o, std::string_view name, std::vector<engine::SceneObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (engine::SceneObject* c : o.children()) CollectNamed(*c, name, out);
}

std::vector<engine::SceneObject*> Named(const engine::World& world, std::string_view name) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* r : world.roots()) CollectNamed(*r, name, out);
    return out;
}

std::string PathList(const std::vector<engine::SceneObject*>& objects) {
    std::string s;
    for (size_t i = 0; i < objects.size() && i < 4; ++i) s += (i ? ", " : "") + objects[i]->Path();
    if (objects.size() > 4) s += ", ...";
    return s;
}

// Whole numbers are not narrowed because floats cannot hold them all: 16777217 would turn into
// 16777216 and match it.
bool SameNumber(double a, double b) {
    // Whole numbers compare exactly; others as the 32-bit floats the engine keeps.
    if (a == std::floor(a) && b == std::floor(b)) return a == b;
    // A 0.1 kept as a float widens to about 0.1000000015, which is not the double 0.1. Narrowing
    // both sides makes them match.
    return static_cast<float>(a) == static_cast<float>(b);
}

// Kinds must agree first, so the number 1 does not equal the string "1". Arrays are compared
// element by element so that SameNumber also decides for the numbers inside them.
bool Equal(const JsonValue& a, const JsonValue& b) {
    if (a.kind() != b.kind()) return false;
    if (a.kind() == JsonValue::Kind::Number) return SameNumber(a.number(), b.number());
    if (a.kind() == JsonValue::Kind::Array) {
        if (a.items().size() != b.items().size()) return false;
        for (size_t i = 0; i < a.items().size(); ++i)
            if (!Equal(a.items()[i], b.items()[i])) return false;
        return true;
    }
    return a == b;
}

bool Near(const JsonValue& a, const JsonValue& b) {
    constexpr double kTolerance = 0.001;
    // The extra 1e-9 lets a difference written as exactly 0.001 pass when the subtraction in
    // doubles lands just above it.
    if (a.kind() == JsonValue::Kind::Number && b.kind() == JsonValue::Kind::Number)
        return std::fabs(a.number() - b.number()) <= kTolerance + 1e-9;
    if (!a.IsNumberArray() || !b.IsNumberArray() || a.items().size() != b.items().size()) return false;
    for (size_t i = 0; i < a.items().size(); ++i)
        if (!Near(a.items()[i], b.items()[i])) return false;
    return true;
}

}  // namespace

engine::SceneObject* FindScriptObject(const engine::World& world, std::string_view ref, std::string& error) {
    if (!ref.empty() && ref[0] == '#') {
        const size_t slash = ref.find('/');
        // In "#CatMum/Head" the slash is at index 7, so the name is the 6 characters after the
        // '#'.
        const std::string_view name = ref.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
        const std::vector<engine::SceneObject*> named = Named(world, name);
        if (named.empty()) {
            error = "no object named " + std::string(name);
            return nullptr;
        }
        // A shared name is refused rather than settled by tree order, so a script cannot silently
        // act on a different object when the scene changes.
        if (named.size() > 1) {
            error = "#" + std::string(name) + " names " + std::to_string(named.size()) + " objects (" + PathList(named) +
                    "); use a path";
            return nullptr;
        }
        if (slash == std::string_view::npos) return named[0];
        if (engine::SceneObject* o = named[0]->Find(ref.substr(slash + 1))) return o;
        error = "no object at path " + std::string(ref) + " (" + named[0]->Path() + " has no " +
                std::string(ref.substr(slash + 1)) + ")";
        return nullptr;
    }
    if (engine::SceneObject* o = world.FindByPath(ref)) return o;
    error = "no object at path " + std::string(ref);
    // Objects change parents (picked up, kept across scenes): say where it is now.
    const size_t lastSlash = ref.rfind('/');
    const std::string_view name = lastSlash == std::string_view::npos ? ref : ref.substr(lastSlash + 1);
    // A ref that ends in a slash has no last name, so the search for moved objects is skipped.
    const std::vector<engine::SceneObject*> named = name.empty() ? std::vector<engine::SceneObject*>{} : Named(world, name);
    if (named.size() == 1)
        error += "; " + std::string(name) + " is now at " + named[0]->Path() + " (#" + std::string(name) +
                 " names it wherever it is)";
    else if (!named.empty())
        error += "; objects named " + std::string(name) + " are at " + PathList(named);
    return nullptr;
}

std::optional<JsonValue> ResolveTarget(const engine::World& world, std::string_view target, std::string& error) {
    if (!target.empty() && target[0] == '$') {
        size_t end = 1;
        while (end < target.size() && target[end] != '.' && target[end] != '[') ++end;
        const JsonValue state = WorldState(world);
        if (!state.Find(target.substr(1, end - 1))) {
            error = "the state has no top-level field '" + std::string(target.substr(1, end - 1)) +
                    "' (fields: " + MemberList(state) + ")";
            return std::nullopt;
        }
        return Walk(state, target.substr(1), "$", error);
    }
    // Object names may hold dots: try the longest object path first.
    std::string firstError;
    const size_t lastSlash = target.rfind('/');
    const size_t nameStart = lastSlash == std::string_view::npos ? 0 : lastSlash;
    // Dots are tried from the right, and only after the last slash. For
    // "/Shop.Shelf.items[2].count" the object tried is "/Shop.Shelf.items[2]", then "/Shop.Shelf",
    // then "/Shop", until one exists and has the rest as a field.
    for (size_t dot = target.rfind('.'); dot != std::string_view::npos && dot > nameStart; dot = target.rfind('.', dot - 1)) {
        std::string ignored;
        if (const engine::SceneObject* o = FindScriptObject(world, target.substr(0, dot), ignored)) {
            std::string e;
            if (auto v = ResolveOnObject(*o, target.substr(dot + 1), e)) return v;
            // The first failure comes from the longest object path that exists; shorter ones are
            // still tried, but their errors are dropped.
            if (firstError.empty()) firstError = e;
        }
    }
    // No split found an object, so the lookup is run again on the text before the first dot of the
    // last name, this time to get its error.
    if (firstError.empty()) {
        const size_t dot = target.find('.', nameStart + 1);
        FindScriptObject(world, target.substr(0, dot), firstError);
    }
    error = firstError;
    return std::nullopt;
}

bool CompareValues(const JsonValue& actual, CompareOp op, const JsonValue& expected) {
    switch (op) {
        case CompareOp::Equal: return Equal(actual, expected);
        case CompareOp::NotEqual: return !Equal(actual, expected);
        case CompareOp::Near: return Near(actual, expected);
        default: break;
    }
    // Ordering anything but two numbers is false, so both "<" and ">=" fail on a string.
    if (actual.kind() != JsonValue::Kind::Number || expected.kind() != JsonValue::Kind::Number) return false;
    const double a = actual.number(), b = expected.number();
    switch (op) {
        case CompareOp::Less: return a < b;
        // SameNumber keeps the float rule at the boundary: a stored 0.1f is slightly above the
        // double 0.1 but still counts as "<= 0.1".
        case CompareOp::LessEqual: return a <= b || SameNumber(a, b);
        case CompareOp::Greater: return a > b;
        case CompareOp::GreaterEqual: return a >= b || SameNumber(a, b);
        default: return false;
    }
}

}  // namespace playset
