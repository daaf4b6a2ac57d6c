/*
 * Turns a flat map of flag names to booleans into lookups with a caller-chosen fallback. Loading
 * by path reads the whole text and hands it to the text loader, which fills a local map and
 * installs it only after every entry has passed. Lookups therefore see a complete set or none at
 * all.
 */
#include "engine/services/remote_settings.h"

#include <filesystem>

#include "engine/core/yaml_support.h"

namespace engine::services {
using yaml::ErrorAt;

std::optional<DataError> RemoteSettings::LoadFile(const std::string& path) {
    // Cleared here too, because the missing and unreadable cases return without reaching LoadText.
    flags_.clear();
    std::error_code ec;
    // With the error_code overload a failed check gives false instead of throwing, so it counts as
    // a missing file.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string text;
    if (!yaml::ReadFile(path, text)) return yaml::FileError(path, "cannot read the settings file");
    return LoadText(text, path);
}

std::optional<DataError> RemoteSettings::LoadText(std::string_view text, const std::string& file) {
    flags_.clear();
    std::map<std::string, bool, std::less<>> flags;
    try {
        YAML::Node root = YAML::Load(std::string(text));
        if (root.IsNull() || !root.IsDefined()) return std::nullopt;  // an empty file: defaults
        if (!root.IsMap()) return ErrorAt(file, root.Mark(), "", "expected a map from flag name to true or false");
        for (const auto& pair : root) {
            // A list or map used as a key becomes an empty name and fails the next check.
            const std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            if (name.empty()) return ErrorAt(file, pair.first.Mark(), "", "a flag name must be a non-empty text");
            bool value = false;
            if (!pair.second.IsScalar() || !YAML::convert<bool>::decode(pair.second, value))
                return ErrorAt(file, pair.second.Mark(), name, "expected true or false");
            // Without this check the assignment below would let the later entry win.
            if (flags.count(name)) return ErrorAt(file, pair.first.Mark(), name, "flag is given twice");
            flags[name] = value;
        }
    } catch (const YAML::Exception& e) {
        return yaml::SyntaxError(file, e, "syntax error: ");
    }
    flags_ = std::move(flags);
    return std::nullopt;
}

bool RemoteSettings::GetBool(std::string_view name, bool fallback) const {
    auto it = flags_.find(name);
    return it == flags_.end() ? fallback : it->second;
}

bool RemoteSettings::Has(std::string_view name) const { return flags_.find(name) != flags_.end(); }

}  // namespace engine::services
