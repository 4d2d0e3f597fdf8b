#pragma once

// An assets folder for level-outcome tests: an empty result scene, so the game manager's scene
// change can be seen to happen, and nothing else (the settings assets fall back to defaults).
#include "game/shell/PrefsConstants.h"
#include "support/LogLines.h"
#include "support/TempAssets.h"

namespace roadside::testing {

class ResultSceneAssets : public TempAssets {
  public:
    ResultSceneAssets() : TempAssets("roadside-gm-", {PrefsConstants::GAME_COMPLETE_SCENE_NAME()}, false) {}
};

}  // namespace roadside::testing
