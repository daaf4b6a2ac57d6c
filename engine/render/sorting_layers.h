#pragma once
// The project's sorting layers: an ordered list, back to front, read from
// content/project/sorting_layers.yaml. A layer's index is its drawing rank.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data_error.h"
#include "engine/render/name_table.h"

namespace engine::render {

class SortingLayers {
public:
    // Parses the YAML text ("layers: [Background, Default, ...]"); on error the table is left unchanged.
    std::optional<DataError> Parse(std::string_view text, const std::string& file);
    // Reads and parses a file; a missing or unreadable file is a DataError too.
    std::optional<DataError> LoadFile(const std::string& path);

    // Index of a layer (0 = farthest back), or -1 for an unknown name. No allocation.
    int32_t IndexOf(std::string_view name) const { return names_.Find(name); }
    // Index of a layer named by data; throws DataException (where, plus the reason) when unknown.
    int32_t Require(std::string_view name, DataError where) const;
    // Name of a layer index; empty for an index out of range.
    const std::string& Name(int32_t index) const { return names_.Name(index); }
    int32_t Count() const { return names_.Count(); }

private:
    NameTable names_;
};

}  // namespace engine::render
