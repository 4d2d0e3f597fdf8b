#pragma once

#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace roadside {

class HelperFunctions {
  public:
    HelperFunctions() = delete;

    // As many slots as `parent` has direct children, filled from the front in child order with
    // the children that are active themselves (every child with `includeInActive`); the slots
    // left over are null. A null parent gives none.
    static std::vector<engine::GameObject*> GetAllChildObjects(const engine::GameObject* parent,
                                                               bool includeInActive);
};

}  // namespace roadside
