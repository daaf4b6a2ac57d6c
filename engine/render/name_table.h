#pragma once
// A dense name -> id table: ids are 0, 1, 2 ... in insertion order. Sorting layers and
// sprites use it; any other named asset family (effects, sounds) can reuse it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::render {

class NameTable {
public:
    // Adds name and returns its new id, or -1 when the name is already present.
    int32_t Add(std::string name) {
        if (ids_.find(std::string_view(name)) != ids_.end()) return -1;
        const auto id = static_cast<int32_t>(names_.size());
        names_.push_back(name);
        ids_.emplace(std::move(name), id);
        return id;
    }
    // Id of name, or -1 when unknown. No allocation.
    int32_t Find(std::string_view name) const {
        auto it = ids_.find(name);
        return it == ids_.end() ? -1 : it->second;
    }
    // Name of id; an empty string for an id out of range.
    const std::string& Name(int32_t id) const {
        static const std::string kEmpty;
        return id >= 0 && static_cast<size_t>(id) < names_.size() ? names_[static_cast<size_t>(id)] : kEmpty;
    }
    int32_t Count() const { return static_cast<int32_t>(names_.size()); }
    void Clear() { ids_.clear(); names_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> ids_;
    std::vector<std::string> names_;
};

}  // namespace engine::render
