#pragma once
// The one error that bad data (scene, template, scene-set, animation, effect or
// sound-recipe files, scripts) produces: where it is and what was expected.

#include <stdexcept>
#include <string>

namespace engine {

struct DataError {
    std::string file;         // path as given to the loader
    int line = 0;             // 1-based; 0 when unknown
    int column = 0;           // 1-based; 0 when unknown
    std::string objectPath;   // "/House/Bed01" or empty
    std::string field;        // "ENV_Bed.bedNumber" or empty
    std::string message;      // what was wrong and what was expected

    // "file:line:column: object /House/Bed01, field ENV_Bed.bedNumber: expected an int, got "x""
    std::string ToString() const;
};

// Thrown inside loaders and caught at their boundary; callers see a DataError value.
class DataException : public std::runtime_error {
public:
    explicit DataException(DataError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
    DataError error;
};

}  // namespace engine
