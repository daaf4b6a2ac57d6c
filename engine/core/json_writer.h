#pragma once
// A small streaming JSON writer: objects, arrays, strings (escaped), numbers, bools.
// Commas are placed for you; keys only inside objects.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Number(double v);  // non-finite numbers are written as null
    JsonWriter& Int(long long v);
    JsonWriter& Bool(bool b);
    JsonWriter& Null();
    const std::string& str() const { return out_; }
    std::string Take() { return std::move(out_); }
    static void Escape(std::string_view s, std::string& out);

private:
    void Separate();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    bool afterKey_ = false;
};

}  // namespace engine
