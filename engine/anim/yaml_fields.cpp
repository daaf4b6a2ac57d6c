/*
 * Turns YAML nodes into checked C++ values and throws at the first one that does not fit. A map
 * goes through Read, which collects its fields; Get or Require then picks a node, and a typed
 * reader converts it, given the dotted path to name in an error. The readers build on each other:
 * ReadColor and Range use FloatIn, which uses Float. Each failed check ends in Fail, which adds
 * the name last given to SetObject, so that name must be set before a definition is read.
 */
#include "engine/anim/yaml_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine::anim::detail {

namespace {

using yaml::JoinNames;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Plain decimal or exponent notation; no hex, no infinities, no trailing junk.
bool ParseNumber(const std::string& s, double& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // An empty text fails through ec, "1.5x" because ptr stops at the x, and "inf" or "nan", which
    // from_chars does parse, through isfinite.
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

}  // namespace

// An empty path returns the part alone, so top-level fields get no leading dot. "size" with "[0]"
// gives "size[0]", and "emitter" with "size" gives "emitter.size".
std::string Dotted(const std::string& path, std::string_view part) {
    if (path.empty()) return std::string(part);
    if (!part.empty() && part.front() == '[') return path + std::string(part);
    return path + "." + std::string(part);
}

// The pointer leads into values, so it holds only while this Fields lives and values does not
// grow.
const YAML::Node* Fields::Get(std::string_view name) const {
    for (const auto& [k, v] : values)
        if (k == name) return &v;
    return nullptr;
}

void YamlReader::Fail(const YAML::Node& at, const std::string& field, const std::string& message) const {
    DataError e = yaml::ErrorAt(file_, at, field, message);
    e.objectPath = object_;
    throw DataException(std::move(e));
}

Fields YamlReader::Read(const YAML::Node& node, const std::string& path,
                        std::initializer_list<std::string_view> allowed, const YAML::Node& owner) const {
    // A missing or null node has no useful place in the file, so the error then points at owner; a
    // node of the wrong kind is blamed itself.
    if (!node.IsDefined() || !node.IsMap())
        Fail(node.IsDefined() && !node.IsNull() ? node : owner, path,
             "expected a map of fields (" + JoinNames(allowed) + ")");
    Fields f{node, path, {}};
    for (const auto& pair : node) {
        // A key that is itself a list or map becomes an empty name, which the check below refuses
        // unless allowed contains one.
        std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            Fail(pair.first, Dotted(path, name), "unknown field " + Quoted(name) + "; expected one of " + JoinNames(allowed));
        // Looks only at the fields collected so far, so the error lands on the second occurrence
        // of a repeated key.
        if (f.Get(name)) Fail(pair.first, Dotted(path, name), "field " + Quoted(name) + " is given twice");
        f.values.emplace_back(name, pair.second);
    }
    return f;
}

// An absent field has no node to blame, so the error points at the enclosing map. The returned
// reference leads into f, which must outlive it.
const YAML::Node& YamlReader::Require(const Fields& f, std::string_view name) const {
    const YAML::Node* n = f.Get(name);
    if (!n) Fail(f.map, Dotted(f.path, name), "missing required field " + Quoted(std::string(name)));
    return *n;
}

std::string YamlReader::Text(const YAML::Node& n, const std::string& field) const {
    if (!n.IsScalar() || n.Scalar().empty()) Fail(n, field, "expected a non-empty text");
    return n.Scalar();
}

float YamlReader::Float(const YAML::Node& n, const std::string& field) const {
    double v = 0;
    // The limit lies just under the largest float, about 3.4e38, so the narrowing cast below
    // cannot overflow to infinity.
    if (!n.IsScalar() || !ParseNumber(n.Scalar(), v) || std::fabs(v) > 3.0e38)
        Fail(n, field, "expected a number, got " + (n.IsScalar() ? Quoted(n.Scalar()) : std::string("a list or map")));
    return static_cast<float>(v);
}

// Both bounds are inclusive and are compared after the value has been narrowed to float.
float YamlReader::FloatIn(const YAML::Node& n, const std::string& field, float lo, float hi) const {
    float v = Float(n, field);
    if (v < lo || v > hi) {
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi << ", got " << n.Scalar();
        Fail(n, field, s.str());
    }
    return v;
}

int YamlReader::IntIn(const YAML::Node& n, const std::string& field, int lo, int hi) const {
    long long v = 0;
    bool ok = false;
    if (n.IsScalar()) {
        const std::string& s = n.Scalar();
        // Parsing as long long lets a number too big for int, such as 3000000000, reach the range
        // check and its clearer message. "2.5" stops at the point and is refused as not whole.
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        ok = ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
    }
    if (!ok) Fail(n, field, "expected a whole number, got " + (n.IsScalar() ? Quoted(n.Scalar()) : std::string("a list or map")));
    if (v < lo || v > hi)
        Fail(n, field, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                           n.Scalar());
    return static_cast<int>(v);
}

bool YamlReader::Bool(const YAML::Node& n, const std::string& field) const {
    if (n.IsScalar() && n.Scalar() == "true") return true;
    if (n.IsScalar() && n.Scalar() == "false") return false;
    // Fail never returns, so no value is needed after it. Other spellings such as "True" or "yes"
    // end here.
    Fail(n, field, "expected true or false, got " + (n.IsScalar() ? Quoted(n.Scalar()) : std::string("a list or map")));
}

Vec2 YamlReader::ReadVec2(const YAML::Node& n, const std::string& field) const {
    if (!n.IsSequence() || n.size() != 2) Fail(n, field, "expected [x, y]");
    return {Float(n[0], Dotted(field, "[0]")), Float(n[1], Dotted(field, "[1]"))};
}

Color YamlReader::ReadColor(const YAML::Node& n, const std::string& field) const {
    Color c;
    if (n.IsScalar()) {
        if (!Color::FromHex(n.Scalar().c_str(), c))
            Fail(n, field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Quoted(n.Scalar()));
        return c;
    }
    if (!n.IsSequence() || n.size() < 3 || n.size() > 4)
        Fail(n, field, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] with channels 0..1");
    // The fourth channel starts at 1, so [1, 0.5, 0] is read as an opaque colour.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n.size(); ++i)
        ch[i] = FloatIn(n[i], Dotted(field, "[" + std::to_string(i) + "]"), 0.0f, 1.0f);
    return {ch[0], ch[1], ch[2], ch[3]};
}

FloatRange YamlReader::Range(const YAML::Node& n, const std::string& field, float lo, float hi) const {
    if (n.IsScalar()) {
        float v = FloatIn(n, field, lo, hi);
        // A single number becomes a range with equal ends, so callers handle one form only.
        return {v, v};
    }
    if (!n.IsSequence() || n.size() != 2) Fail(n, field, "expected a number or [min, max]");
    FloatRange r{FloatIn(n[0], Dotted(field, "[0]"), lo, hi), FloatIn(n[1], Dotted(field, "[1]"), lo, hi)};
    if (r.min > r.max) Fail(n, field, "min is above max");
    return r;
}

}  // namespace engine::anim::detail
