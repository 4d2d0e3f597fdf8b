#include "game/story/ObjectMovement.h"

#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(ObjectMovement);

void ObjectMovement::Bind(engine::TypeBuilder<ObjectMovement>& t) {
    t.field("values", &ObjectMovement::values);
    t.op("setPositionAtIndex", &ObjectMovement::setPositionAtIndex);
}

void ObjectMovement::Awake() {
    Instance = this;
}

void ObjectMovement::setPositionAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
        engine::Log::Error(gameObject().Path() + ": ObjectMovement has no entry " + std::to_string(index));
        return;
    }
    const Entries& e = values[static_cast<size_t>(index)];
    if (!e.objectToPlace || !e.transform) return;
    e.objectToPlace->transform().SetPosition(e.transform->position());
    e.objectToPlace->transform().SetEulerAngles(e.transform->eulerAngles());
    e.objectToPlace->SetActive(true);
}

}  // namespace roadside
