#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeInfo.h"

namespace engine {

// The one place that knows component types, their fields and operations by name.
class TypeRegistry {
  public:
    static TypeRegistry& Get();

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index t) const;
    const std::map<std::string, TypeInfo*>& All() const { return byName_; }

    // Adds a type; registering one name twice is a programmer error.
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    template <class T>
    const TypeInfo& Register(const std::string& name);
    // The type's info, registering it under its C++ name when nobody did (tests' components).
    template <class T>
    const TypeInfo& Ensure();

  private:
    std::map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
};

}  // namespace engine
