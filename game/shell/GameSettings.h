#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Resources;
}  // namespace engine

namespace roadside {

// The framework's settings asset: scene names, the paused and resumed time scales and the
// interface sounds. One instance per process, loaded on first use from the packaged resource
// "Game Settings"; without a usable asset the built-in defaults below are used, in memory only.
// Callers never hold the instance: everything goes through the class-level accessors.
class GameSettings {
  public:
    static inline const std::string mainMenuDefaultSceneName = "MainMenu";
    static inline const std::string levelSelectionDefaultSceneName = "LevelSelection";
    static inline const std::string garageDefaultSceneName = "Garage";
    static inline const std::string gamePlayDefaultSceneName = "GamePlay";
    static inline const std::string gameCompleteDefaultSceneName = "GameComplete";
    static inline const std::string loadingDefaultSceneName = "Loading";
    static inline const std::string startUpLoadingDefaultSceneName = "StartupLoading";
    static constexpr float resumedDefaultTimeScale = 1.0f;
    static constexpr float pausedDefaultTimeScale = 0.01f;
    static inline const std::string gameSettingsAssetName = "Game Settings";
    // Kept for authoring tools; our packaged resources are JSON files.
    static inline const std::string gameSettingsAssetExtension = ".asset";

    // Authored fields, in the asset's order. The asset names each sound by its clip path
    // ("audio/click.wav"); none, or a clip that does not load, is no sound.
    std::string mainMenuSceneName = mainMenuDefaultSceneName;
    std::string loadingSceneName = loadingDefaultSceneName;
    std::string levelSelectionSceneName = levelSelectionDefaultSceneName;
    std::string garageSceneName = garageDefaultSceneName;
    std::string gamePlaySceneName = gamePlayDefaultSceneName;
    std::string startupLoadingSceneName = startUpLoadingDefaultSceneName;
    std::string gameCompleteSceneName = gameCompleteDefaultSceneName;
    float pausedTimeScale = pausedDefaultTimeScale;
    float resumedTimeScale = resumedDefaultTimeScale;
    engine::AudioClip* buttonClickSound = nullptr;
    engine::AudioClip* coinsCountingSound = nullptr;
    engine::AudioClip* successfulEventSound = nullptr;
    engine::AudioClip* unsuccessfulEventSound = nullptr;
    bool isTestBuild = false;

    static void Bind(engine::RecordBuilder<GameSettings>& r);

    static const std::string& getMainMenuSceneName();
    static const std::string& getLevelSelectionSceneName();
    static const std::string& getGarageSceneName();
    static const std::string& getLoadingSceneName();
    static const std::string& getStartupLoadingSceneName();
    static const std::string& getGamePlaySceneName();
    static const std::string& getGameCompleteSceneName();
    static float getResumedTimeScale();
    static float getPausedTimeScale();
    // Null when the asset names no sound.
    static engine::AudioClip* getButtonClickSound();
    static engine::AudioClip* getCoinsCountingSound();
    static engine::AudioClip* getSuccessfulEventSound();
    static engine::AudioClip* getUnSuccessfulEventSound();

    // For authoring tools; each assigns only when the value differs from the current one.
    static void SetMainMenuSceneName(const std::string& id);
    static void SetLevelSelectionSceneName(const std::string& id);
    static void SetGarageSceneName(const std::string& id);
    static void SetLoadingSceneName(const std::string& id);
    static void SetStartupLoadingSceneName(const std::string& id);
    static void SetGamePlaySceneName(const std::string& id);
    static void SetGameCompleteSceneName(const std::string& id);
    static void SetResumedTimeScale(float timeScale);
    static void SetPausedTimeScale(float timeScale);
    static void SetButtonClickSound(engine::AudioClip* clip);
    static void SetCoinsCountingSound(engine::AudioClip* clip);
    static void SetSuccessfulEventSound(engine::AudioClip* clip);
    static void SetUnSuccessfulEventSound(engine::AudioClip* clip);

    // The asset as found in `resources`, or the built-in defaults when it is absent or
    // unreadable. Does not touch the cached instance.
    static GameSettings Load(const engine::Resources& resources);

  private:
    static GameSettings& Instance();
    static inline std::unique_ptr<GameSettings> instance;
};

}  // namespace roadside
