#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/EnvironmentSectors.h"

namespace roadside {

// Keeps only nearby scenery active: trigger volumes at the sector borders switch sectors on
// as the player enters them and off as the player leaves.
class PerformanceHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<PerformanceHandler> Instance;

    std::vector<EnvironmentSectors> environmentSectors;
    int lastEnteredSector = 0;

    static void Bind(engine::TypeBuilder<PerformanceHandler>& t);

    void Awake() override;

    void enteredInSector(int sectorIndex);
    void exitSector();
    void exitSector(int sectorIndex);
    void sectorsSetActive(bool boolean);

  private:
    engine::GameObject* Sector(int index) const;
};

}  // namespace roadside
