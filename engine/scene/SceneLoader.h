#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class Scene;
class GameObject;
class Transform;
class Component;
class LoadContext;

// Builds objects from scene and prefab files in two phases: create every object and
// component, then resolve references, check required ones, and activate. A file with any
// error is refused whole and nothing of it stays.
//
//   {"objects": [ {"name": "Player", "tag": "Player", "layer": "Default", "active": true,
//                  "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                  "components": [ {"type": "ChangeDot", "rayLength": 4} ],
//                  "children": [ ... ] },
//                 {"prefab": "prefabs/CustomerCar.json", "name": "Car1", "position": [...],
//                  "components": [...], "children": [...]} ]}
//
// A prefab instance's "components" entries merge into the prefab's components of the same
// type (or add new ones); its "children" merge into children of the same name (a child that is
// itself a placed prefab is known by its own name or its prefab's root name), or are added.
class SceneLoader {
  public:
    explicit SceneLoader(World& world);

    // Loads `file` (relative to the assets folder) into `scene`.
    bool LoadFile(const std::string& file, Scene& scene);
    // `beforeActivate` runs once the file has been accepted, before any Awake (the scene
    // manager unloads the old scene there).
    bool LoadDocument(const nlohmann::json& doc, const std::string& file, Scene& scene,
                      const std::function<void()>& beforeActivate = {});
    // Builds one prefab file as a new active object (for code that places prefabs).
    GameObject* InstantiatePrefab(const std::string& file, Scene& scene, Transform* parent = nullptr);

    const std::vector<std::string>& errors() const { return errors_; }
    std::string ErrorText() const;

  private:
    struct PendingFields {
        Component* component;
        nlohmann::json fields;
        std::string file;
        const GameObject* scope;
    };
    GameObject* Build(const nlohmann::json& obj, Transform* parent, Scene& scene, const std::string& file,
                      const GameObject* scope, int depth);
    bool ExpandPrefab(nlohmann::json& obj, const std::string& file, int depth);
    void MergeObject(nlohmann::json& base, const nlohmann::json& over);
    std::string ChildName(const nlohmann::json& child);
    const nlohmann::json* PrefabJson(const std::string& file);
    GameObject* FindPath(const std::string& path, const GameObject* scope) const;
    GameObject* TemplateFor(const std::string& prefabFile);
    bool Finish(LoadContext& ctx, const std::function<void()>& beforeActivate = {});
    void Reset(Scene& scene);
    bool BuildGuarded(const std::string& file, const std::function<void()>& build);

    World& world_;
    Scene* scene_ = nullptr;
    std::vector<std::string> errors_;
    std::vector<GameObject*> created_;
    std::vector<PendingFields> pending_;
    std::map<std::string, nlohmann::json> prefabCache_;
    std::map<std::string, GameObject*> templates_;
    GameObject* templateHolder_ = nullptr;
    // Prefab files being built, outermost first: one met again is a cycle.
    std::vector<std::string> prefabStack_;
    size_t built_ = 0;
};

}  // namespace engine
