#pragma once
// Remote settings: named boolean flags (which cross-promotion buttons to show) read
// from a local YAML or JSON file shipped with or placed beside the app. Nothing is
// fetched over a network. A missing file means every flag takes its default.
//
//   show_promo_farm: true
//   show_promo_school: false

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data_error.h"

namespace engine::services {

class RemoteSettings {
public:
    // Replaces the flags with the file's. Missing file: no flags, no error. Broken file
    // (syntax, not a map, a value that is not true/false): no flags and the error.
    std::optional<DataError> LoadFile(const std::string& path);

    // The same from text; file names the source in messages.
    std::optional<DataError> LoadText(std::string_view text, const std::string& file);

    bool GetBool(std::string_view name, bool fallback) const;  // fallback when the flag is absent
    bool Has(std::string_view name) const;

private:
    std::map<std::string, bool, std::less<>> flags_;
};

}  // namespace engine::services
