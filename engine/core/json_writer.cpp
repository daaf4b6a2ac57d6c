/*
 * Appends JSON text to one string, with a stack that holds one flag for each open container. Every
 * key and value calls Separate first, which decides from the stack and afterKey_ whether a comma
 * is due. The caller must pair each Begin with its End and follow each key with a value.
 */
#include "engine/core/json_writer.h"

#include <cmath>
#include <cstdio>

namespace engine {

void JsonWriter::Separate() {
    // The key has already placed any comma its value needs. In {"a":1,"b":2}, key a clears the
    // first flag, 1 only resets afterKey_, and key b adds the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The enclosing container's flag was cleared when this one began, so its next item gets a
    // comma.
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    Escape(key, out_);
    out_ += ':';
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    Escape(s, out_);
    return *this;
}
JsonWriter& JsonWriter::Number(double v) {
    Separate();
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    // Nine significant digits bring any float back exactly, but shorten a double: 0.1 + 0.2 is
    // written as 0.3.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    out_ += buf;
    return *this;
}
JsonWriter& JsonWriter::Int(long long v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::Bool(bool b) {
    Separate();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

void JsonWriter::Escape(std::string_view s, std::string& out) {
    out += '"';
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and match c < 0x20; they are
    // copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace engine
