#include "game/story/PerformanceHandler.h"

#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(PerformanceHandler);

void PerformanceHandler::Bind(engine::TypeBuilder<PerformanceHandler>& t) {
    t.field("environmentSectors", &PerformanceHandler::environmentSectors);
    t.field("lastEnteredSector", &PerformanceHandler::lastEnteredSector);
    t.op("enteredInSector", &PerformanceHandler::enteredInSector);
    t.op("exitSector", static_cast<void (PerformanceHandler::*)()>(&PerformanceHandler::exitSector));
    t.op("exitSector", static_cast<void (PerformanceHandler::*)(int)>(&PerformanceHandler::exitSector));
    t.op("sectorsSetActive", &PerformanceHandler::sectorsSetActive);
}

void PerformanceHandler::Awake() {
    Instance = this;
}

engine::GameObject* PerformanceHandler::Sector(int index) const {
    if (index < 0 || index >= static_cast<int>(environmentSectors.size())) {
        engine::Log::Error(gameObject().Path() + ": PerformanceHandler has no sector " +
                           std::to_string(index));
        return nullptr;
    }
    return environmentSectors[static_cast<size_t>(index)].sectorObject.get();
}

void PerformanceHandler::enteredInSector(int sectorIndex) {
    engine::GameObject* sector = Sector(sectorIndex);
    if (!sector) return;
    sector->SetActive(true);
    lastEnteredSector = sectorIndex;
}

void PerformanceHandler::exitSector() {
    exitSector(lastEnteredSector);
}

void PerformanceHandler::exitSector(int sectorIndex) {
    if (engine::GameObject* sector = Sector(sectorIndex)) sector->SetActive(false);
}

void PerformanceHandler::sectorsSetActive(bool boolean) {
    for (const EnvironmentSectors& s : environmentSectors)
        if (s.sectorObject) s.sectorObject->SetActive(boolean);
}

}  // namespace roadside
