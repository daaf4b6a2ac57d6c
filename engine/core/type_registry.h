#pragma once
// Component types by data name. Each area lists its component types once
// (RegisterCoreTypes, RegisterPhysicsTypes, ...): adding a type is one line there.

#include <map>
#include <string>

#include "engine/core/reflection.h"

namespace engine {

class TypeRegistry {
public:
    template <class T>
    void Add() {
        Add(T::StaticType());
    }
    void Add(const TypeInfo& type) { types_[type.name] = &type; }
    const TypeInfo* Find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    const std::map<std::string, const TypeInfo*>& all() const { return types_; }

private:
    std::map<std::string, const TypeInfo*> types_;
};

}  // namespace engine
