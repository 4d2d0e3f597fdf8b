#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace roadside {

// The loading scene between all others (and the startup scene, which always leads to the main
// menu). It opens the scene stored under "SceneToLoad": the main menu after 2 s and the
// gameplay scene after 4 s of real time, with the ad moments of those waits; any other scene
// in the background, with a progress bar and percentage.
class LoadingManager : public engine::Component {
  public:
    // The progress panel, shown only for a scene opened in the background.
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> loadingPercentage;
    // Whether the bar and the percentage show while the gameplay scene is awaited.
    bool showLoadingText = false;
    // A caption the scene may carry; nothing changes it.
    engine::Ref<engine::GameObject> loadingText;

    static void Bind(engine::TypeBuilder<LoadingManager>& t);

    void OnEnable() override;

    void LoadScene(std::string sceneName);
    // Shows or hides the percentage and the bar together.
    void setLoadingDetails(bool boolean);

    bool fromStartUpScene() const { return fromStartUp; }

  private:
    engine::Routine LoadingRoutine(std::string sceneName);

    bool fromStartUp = false;
    bool started_ = false;
};

}  // namespace roadside
