#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its objects. The world's persistent scene holds the objects kept
// with DontDestroyOnLoad.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    void SetPath(std::string p) { path_ = std::move(p); }

    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

  private:
    friend class World;
    std::string name_;
    std::string path_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
