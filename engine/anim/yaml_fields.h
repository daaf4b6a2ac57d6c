#pragma once
// Internal to engine/anim: checked reading of YAML fields for the controller and
// effect loaders. Every failure throws DataException with file, line, column, the
// definition's name and the dotted field path. Included by .cpp files only.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/data_error.h"
#include "engine/core/math.h"
#include "engine/core/yaml_support.h"

namespace engine::anim::detail {

// "a.b" from "a" and "b"; "[2]" style parts are appended without a dot.
std::string Dotted(const std::string& path, std::string_view part);

// The fields of one YAML map, checked against the names allowed there.
struct Fields {
    YAML::Node map;
    std::string path;
    std::vector<std::pair<std::string, YAML::Node>> values;

    const YAML::Node* Get(std::string_view name) const;  // nullptr when absent
};

struct FloatRange {
    float min = 0, max = 0;
};

class YamlReader {
public:
    explicit YamlReader(std::string file) : file_(std::move(file)) {}

    void SetObject(std::string name) { object_ = std::move(name); }  // the definition being read
    const std::string& File() const { return file_; }

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& field, const std::string& message) const;

    // A map whose keys are all in allowed; owner marks the error when node is missing.
    Fields Read(const YAML::Node& node, const std::string& path, std::initializer_list<std::string_view> allowed,
                const YAML::Node& owner) const;
    const YAML::Node& Require(const Fields& f, std::string_view name) const;

    std::string Text(const YAML::Node& n, const std::string& field) const;  // a non-empty scalar
    float Float(const YAML::Node& n, const std::string& field) const;       // finite
    float FloatIn(const YAML::Node& n, const std::string& field, float lo, float hi) const;
    int IntIn(const YAML::Node& n, const std::string& field, int lo, int hi) const;
    bool Bool(const YAML::Node& n, const std::string& field) const;
    Vec2 ReadVec2(const YAML::Node& n, const std::string& field) const;     // [x, y]
    Color ReadColor(const YAML::Node& n, const std::string& field) const;   // "#RRGGBB[AA]" or [r, g, b(, a)]
    // A number (min = max) or [min, max] with min <= max, both within lo..hi.
    FloatRange Range(const YAML::Node& n, const std::string& field, float lo, float hi) const;

private:
    std::string file_;
    std::string object_;
};

}  // namespace engine::anim::detail
