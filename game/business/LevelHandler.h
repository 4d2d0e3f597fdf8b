#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/business/LevelInfo.h"

namespace roadside {

// The gameplay scene's catalogue of washing levels; the wash and the help dialog read the
// current one, the first of `LevelOrder`.
class LevelHandler : public engine::Component {
  public:
    // Taken at creation only when no live catalogue is registered.
    static inline engine::Ref<LevelHandler> Instance;

    std::vector<LevelInfo> Levels;
    std::vector<int> LevelOrder;
    LevelInfo CurrentLevel;

    static void Bind(engine::TypeBuilder<LevelHandler>& t);

    void Awake() override;
    void Start() override;
};

}  // namespace roadside
