#pragma once
// A parsed JSON value: what state dumps are read back into, and what expects compare.
// Small and strict (RFC 8259 without surrogate-pair decoding beyond the BMP).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class JsonWriter; }

namespace playset {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue MakeBool(bool b);
    static JsonValue MakeNumber(double n);
    static JsonValue MakeString(std::string s);
    static JsonValue MakeArray(std::vector<JsonValue> items);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool boolean() const { return bool_; }
    double number() const { return number_; }
    const std::string& string() const { return string_; }
    const std::vector<JsonValue>& items() const { return items_; }
    // Members in the order they were written.
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
    // Member by key (first match), or nullptr; nullptr too when this is not an object.
    const JsonValue* Find(std::string_view key) const;
    // True when this is an array of numbers only (vectors, colours).
    bool IsNumberArray() const;

    // Compact JSON text of this value.
    std::string ToText() const;
    void Write(engine::JsonWriter& w) const;

    // Parses a whole document; on failure returns nullopt and sets error to
    // "line L, column C: what".
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const JsonValue& o) const;

private:
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace playset
