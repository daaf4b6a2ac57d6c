/*
 * Holds, compares, writes and parses JSON values. Parsing is recursive descent: ParseValue looks
 * at one character and hands over to the parser for that kind, which leaves the shared position
 * just past what it read. Failures travel back up as false, with the first message and its
 * position kept in the parser until Run turns them into line and column. Writing walks the same
 * tree recursively into an engine::JsonWriter.
 */
#include "apps/json_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/json_writer.h"

namespace playset {

JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

JsonValue JsonValue::MakeNumber(double n) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.number_ = n;
    return v;
}

JsonValue JsonValue::MakeString(std::string s) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(s);
    return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> items) {
    JsonValue v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    // A linear search, so with duplicate keys the earliest member wins.
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

bool JsonValue::IsNumberArray() const {
    // An empty array gives false, as it has no number to show what it holds.
    if (kind_ != Kind::Array || items_.empty()) return false;
    for (const JsonValue& i : items_)
        if (i.kind_ != Kind::Number) return false;
    return true;
}

bool JsonValue::operator==(const JsonValue& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return bool_ == o.bool_;
        // Numbers are compared exactly, with no tolerance.
        case Kind::Number: return number_ == o.number_;
        case Kind::String: return string_ == o.string_;
        case Kind::Array: return items_ == o.items_;
        // Members compare as an ordered list, so {"a":1,"b":2} and {"b":2,"a":1} are not equal.
        case Kind::Object: return members_ == o.members_;
    }
    return false;
}

namespace {
void WriteText(const JsonValue& v, engine::JsonWriter& w) {
    switch (v.kind()) {
        case JsonValue::Kind::Null: w.Null(); break;
        case JsonValue::Kind::Bool: w.Bool(v.boolean()); break;
        case JsonValue::Kind::Number: w.Number(v.number()); break;
        case JsonValue::Kind::String: w.String(v.string()); break;
        case JsonValue::Kind::Array:
            w.BeginArray();
            for (const JsonValue& i : v.items()) WriteText(i, w);
            w.EndArray();
            break;
        case JsonValue::Kind::Object:
            w.BeginObject();
            for (const auto& [k, m] : v.members()) {
                w.Key(k);
                WriteText(m, w);
            }
            w.EndObject();
            break;
    }
}
}  // namespace

void JsonValue::Write(engine::JsonWriter& w) const { WriteText(*this, w); }

std::string JsonValue::ToText() const {
    engine::JsonWriter w;
    WriteText(*this, w);
    return w.Take();
}

// Recursive descent over the text; depth is capped so a hostile file cannot overflow the stack.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Run(std::string* error) {
        JsonValue v;
        SkipSpace();
        // A document is one value with optional space around it, so text left over after the value
        // is an error even though the value itself was good.
        if (ParseValue(v, 0)) {
            SkipSpace();
            if (pos_ == text_.size()) return v;
            Fail("unexpected text after the value");
        }
        if (error) {
            int line = 1, column = 1;
            for (size_t i = 0; i < errorPos_ && i < text_.size(); ++i) {
                if (text_[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message_;
        }
        return std::nullopt;
    }

private:
    // The outermost value has depth 0, and a value at depth 128 is still accepted.
    static constexpr int kMaxDepth = 128;

    bool Fail(const char* what) {
        // The first failure wins, so an outer parser cannot replace the more precise inner
        // message. Returning false lets callers write return Fail(...).
        if (message_.empty()) {
            message_ = what;
            errorPos_ = pos_;
        }
        return false;
    }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Literal(std::string_view word) {
        // substr cuts the word short at the end of the text, so a truncated literal compares
        // unequal instead of reading past the end.
        if (text_.substr(pos_, word.size()) != word) return Fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    bool ParseValue(JsonValue& v, int depth) {
        if (depth > kMaxDepth) return Fail("nested too deeply");
        if (pos_ >= text_.size()) return Fail("unexpected end of text");
        const char c = text_[pos_];
        if (c == '{') return ParseObject(v, depth);
        if (c == '[') return ParseArray(v, depth);
        if (c == '"') {
            v.kind_ = JsonValue::Kind::String;
            // ParseString appends, so the target must start empty; callers pass a fresh value or
            // key.
            return ParseString(v.string_);
        }
        if (c == 't') {
            v = JsonValue::MakeBool(true);
            return Literal("true");
        }
        if (c == 'f') {
            v = JsonValue::MakeBool(false);
            return Literal("false");
        }
        if (c == 'n') {
            v = JsonValue();
            return Literal("null");
        }
        // Characters that start no other kind land here too, so a stray letter is reported as
        // "expected a value".
        return ParseNumber(v);
    }

    bool ParseNumber(JsonValue& v) {
        size_t end = pos_;
        // Collects the longest run of characters that can occur in a number, then requires
        // from_chars to use the whole run. In "1-2" it stops after the 1, so the text is rejected
        // rather than read as 1. A number too large for a double fails as well.
        while (end < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == '-' ||
                                      text_[end] == '+' || text_[end] == '.' || text_[end] == 'e' || text_[end] == 'E'))
            ++end;
        double d = 0;
        const auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + end, d);
        if (end == pos_ || ec != std::errc() || ptr != text_.data() + end) return Fail("expected a value");
        pos_ = end;
        v = JsonValue::MakeNumber(d);
        return true;
    }

    // Takes code points up to 0xFFFF, which is as far as four hex digits reach, so three bytes are
    // enough. For example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool ParseString(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // Tested before moving on, so the error points at the character. The cast matters
            // because bytes of 0x80 and up would be negative where char is signed, and would look
            // like control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            ++pos_;
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the very end leaves the loop and is reported as an unterminated
            // string.
            if (pos_ >= text_.size()) break;
            const char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    // The length is tested first because from_chars is given a pointer four
                    // characters ahead.
                    if (pos_ + 4 > text_.size()) return Fail("short \\u escape");
                    const auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, cp, 16);
                    // from_chars stops quietly at a character that is not hex, so the end pointer
                    // must show that all four digits were used.
                    if (ec != std::errc() || ptr != text_.data() + pos_ + 4) return Fail("bad \\u escape");
                    pos_ += 4;
                    AppendUtf8(out, cp);
                    break;
                }
                // Steps back so the error points at the letter after the backslash.
                default: --pos_; return Fail("bad escape in a string");
            }
        }
        return Fail("unterminated string");
    }

    bool ParseArray(JsonValue& v, int depth) {
        v = JsonValue::MakeArray({});
        ++pos_;
        SkipSpace();
        // The empty array is handled before the loop because the loop expects a value each time
        // round. That also rejects a trailing comma: in [1,] the value parser meets the bracket
        // and fails.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            JsonValue item;
            SkipSpace();
            if (!ParseValue(item, depth + 1)) return false;
            v.items_.push_back(std::move(item));
            SkipSpace();
            if (pos_ >= text_.size()) return Fail("unterminated array");
            const char c = text_[pos_++];
            if (c == ']') return true;
            if (c != ',') {
                // Undoes the advance so the error position is the unexpected character itself.
                --pos_;
                return Fail("expected ',' or ']'");
            }
        }
    }

    bool ParseObject(JsonValue& v, int depth) {
        v = JsonValue();
        v.kind_ = JsonValue::Kind::Object;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // A trailing comma in an object fails here, since a closing brace is not a key.
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a key");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':'");
            ++pos_;
            SkipSpace();
            JsonValue member;
            if (!ParseValue(member, depth + 1)) return false;
            // Duplicate keys are kept, in the order written.
            v.members_.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (pos_ >= text_.size()) return Fail("unterminated object");
            const char c = text_[pos_++];
            if (c == '}') return true;
            if (c != ',') {
                --pos_;
                return Fail("expected ',' or '}'");
            }
        }
    }

    // A view of the caller's text, which must stay alive while the parser runs. Parsed values own
    // copies of their strings.
    std::string_view text_;
    size_t pos_ = 0;
    std::string message_;
    size_t errorPos_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    // On success error is left untouched, so callers should judge by the returned optional.
    return JsonParser(text).Run(error);
}

}  // namespace playset
