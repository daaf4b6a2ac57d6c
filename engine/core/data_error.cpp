#include "engine/core/data_error.h"

namespace engine {

std::string DataError::ToString() const {
    std::string s = file.empty() ? std::string("<data>") : file;
    if (line > 0) {
        s += ":" + std::to_string(line);
        if (column > 0) s += ":" + std::to_string(column);
    }
    s += ":";
    if (!objectPath.empty()) s += " object " + objectPath + ",";
    if (!field.empty()) s += " field " + field + ",";
    s += " " + message;
    return s;
}

}  // namespace engine
