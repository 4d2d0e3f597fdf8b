/*
 * Gathers an object's direct children, with the inactive ones optionally filtered out.
 */
#include "game/shell/HelperFunctions.h"

#include "engine/core/GameObject.h"

namespace roadside {

std::vector<engine::GameObject*> HelperFunctions::GetAllChildObjects(const engine::GameObject* parent,
                                                                     bool includeInActive) {
    if (!parent) return {};
    std::vector<engine::GameObject*> children = parent->ChildObjects();
    std::vector<engine::GameObject*> slots(children.size(), nullptr);
    size_t next = 0;
    // With children A, hidden B and C, the active-only result is A, C, null: the gap closes up and
    // the length stays 3.
    for (engine::GameObject* child : children)
        if (includeInActive || child->activeSelf()) slots[next++] = child;
    return slots;
}

}  // namespace roadside
