#include "engine/core/data_error.h"

namespace engine {

std::string DataError::ToString() const {
    std::string s = file.empty() ? std::string("<data>") : file;
    if (line > 0) {
        // Appended piece by piece: GCC 12 warns falsely on ":" + std::string at -O3.
        s += ':';
        s += std::to_string(line);
        if (column > 0) {
            s += ':';
            s += std::to_string(column);
        }
    }
    s += ":";
    if (!objectPath.empty()) s += " object " + objectPath + ",";
    if (!field.empty()) s += " field " + field + ",";
    s += " " + message;
    return s;
}

}  // namespace engine
