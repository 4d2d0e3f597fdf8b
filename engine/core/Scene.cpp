/*
 * Finds a scene's top-level objects by filtering its flat list, leaving out those about to be
 * destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
}

}  // namespace engine
