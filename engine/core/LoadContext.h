#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using json = nlohmann::json;

class GameObject;
class Component;

// What a reference field points at: how to pick it from an object and how to check a
// candidate's type.
struct RefTarget {
    std::string typeName;
    std::function<Object*(GameObject&)> pick;
    std::function<bool(Object*)> accepts;
};

// What a field reader needs besides the value: where the value came from (for messages) and a
// way to resolve references once every object of the file exists.
class LoadContext {
  public:
    std::string file;        // file being read, for messages
    std::string objectPath;  // object being read, for messages
    std::string component;   // component being read, for messages

    // Set by the scene loader: resolves a reference refSpec to an object once all objects exist.
    std::function<GameObject*(const std::string& path, const GameObject* scope)> findPath;
    // Set by the scene loader: builds a prefab file as an inactive template and returns it.
    std::function<GameObject*(const std::string& prefabFile)> loadPrefab;
    // Set when cloning: remaps handles of the copied hierarchy to the copies.
    std::unordered_map<uint64_t, std::shared_ptr<ObjectHandle>> remap;
    // Object whose fields are being read; relative paths start here.
    const GameObject* scope = nullptr;

    void Error(const std::string& item, const std::string& message);
    const std::vector<std::string>& Errors() const { return errors_; }
    bool HasErrors() const { return !errors_.empty(); }

    // Queues `assign` to run after all objects exist; assign gets null for a null refSpec.
    void DeferRef(const json& refSpec, const RefTarget& target, std::function<void(Object*)> assign,
                  const std::string& item = "");
    // Runs every queued reference; errors are collected.
    void ResolveDeferred();

    // Turns a reference refSpec into an object right away. Returns null and records an error
    // when the refSpec names something that does not exist or has the wrong type.
    Object* ResolveNow(const json& refSpec, const RefTarget& target, const GameObject* scope,
                       const std::string& where);

  private:
    struct Pending {
        json refSpec;
        RefTarget target;
        std::function<void(Object*)> assign;
        std::string where;
        const GameObject* scope;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> errors_;
};

// The writer's side: references become handle ids that a clone can remap.
class SaveContext {
  public:
    json RefSpec(const std::shared_ptr<ObjectHandle>& h);
    // Every handle written, so a clone can keep references that leave the copied tree.
    std::unordered_map<uint64_t, std::shared_ptr<ObjectHandle>> seen;
};

}  // namespace engine
