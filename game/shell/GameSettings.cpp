/*
 * Keeps one in-memory copy of the game's settings and hands out its values through static
 * functions. Whichever accessor is called first triggers the load; later calls read the same copy.
 * Loading begins from the defaults written in the class and lets the asset overwrite them. Setters
 * change that copy alone, so their effect is seen by later getter calls but is not written back to
 * the asset.
 */
#include "game/shell/GameSettings.h"

#include "engine/core/World.h"
#include "engine/store/Resources.h"

namespace roadside {

// The quoted names are the keys the settings asset is read by; renaming one here means renaming it
// in the asset too.
void GameSettings::Bind(engine::RecordBuilder<GameSettings>& r) {
    r.field("mainMenuSceneName", &GameSettings::mainMenuSceneName);
    r.field("loadingSceneName", &GameSettings::loadingSceneName);
    r.field("levelSelectionSceneName", &GameSettings::levelSelectionSceneName);
    r.field("garageSceneName", &GameSettings::garageSceneName);
    r.field("gamePlaySceneName", &GameSettings::gamePlaySceneName);
    r.field("startupLoadingSceneName", &GameSettings::startupLoadingSceneName);
    r.field("gameCompleteSceneName", &GameSettings::gameCompleteSceneName);
    r.field("pausedTimeScale", &GameSettings::pausedTimeScale);
    r.field("resumedTimeScale", &GameSettings::resumedTimeScale);
    r.field("buttonClickSound", &GameSettings::buttonClickSound);
    r.field("coinsCountingSound", &GameSettings::coinsCountingSound);
    r.field("successfulEventSound", &GameSettings::successfulEventSound);
    r.field("unsuccessfulEventSound", &GameSettings::unsuccessfulEventSound);
    r.field("isTestBuild", &GameSettings::isTestBuild);
}

GameSettings GameSettings::Load(const engine::Resources& resources) {
    // Construction fills in the defaults, so the loader has a complete record to write over.
    GameSettings s;
    // An absent or unreadable asset leaves the defaults (the loader says why in the log).
    resources.LoadSettings(gameSettingsAssetName, s);
    return s;
}

GameSettings& GameSettings::Instance() {
    // Runs once per process. After that the copy stays, even if a different World becomes current
    // later.
    if (!instance) {
        if (engine::World::HasCurrent()) {
            instance = std::make_unique<GameSettings>(Load(engine::World::Current().resources()));
        } else {
            // With no World running, as when a setting is asked for before one exists, the asset
            // is read through a temporary Resources that lasts only for this load.
            engine::Resources packaged(engine::Resources::FindAssetsDir(""));
            instance = std::make_unique<GameSettings>(Load(packaged));
        }
    }
    return *instance;
}

// This and the other name getters return a reference into the shared copy, so a later setter call
// shows through it. Take a copy of the string if the old name must be kept.
const std::string& GameSettings::getMainMenuSceneName() {
    return Instance().mainMenuSceneName;
}
const std::string& GameSettings::getLevelSelectionSceneName() {
    return Instance().levelSelectionSceneName;
}
const std::string& GameSettings::getGarageSceneName() {
    return Instance().garageSceneName;
}
const std::string& GameSettings::getLoadingSceneName() {
    return Instance().loadingSceneName;
}
const std::string& GameSettings::getStartupLoadingSceneName() {
    return Instance().startupLoadingSceneName;
}
const std::string& GameSettings::getGamePlaySceneName() {
    return Instance().gamePlaySceneName;
}
const std::string& GameSettings::getGameCompleteSceneName() {
    return Instance().gameCompleteSceneName;
}
// Returned by value, so a caller holding an earlier result does not see a later change.
float GameSettings::getResumedTimeScale() {
    return Instance().resumedTimeScale;
}
float GameSettings::getPausedTimeScale() {
    return Instance().pausedTimeScale;
}

// The settings hold a plain pointer and never delete the clip; callers must be ready for null.
engine::AudioClip* GameSettings::getButtonClickSound() {
    return Instance().buttonClickSound;
}
engine::AudioClip* GameSettings::getCoinsCountingSound() {
    return Instance().coinsCountingSound;
}
engine::AudioClip* GameSettings::getSuccessfulEventSound() {
    return Instance().successfulEventSound;
}
engine::AudioClip* GameSettings::getUnSuccessfulEventSound() {
    return Instance().unsuccessfulEventSound;
}

namespace {
// One overload for each kind of field lets the setters share the same form.
void AssignIfDifferent(std::string& field, const std::string& v) {
    if (field != v) field = v;
}
// The comparison is exact, with no tolerance: the smallest difference counts as a change.
void AssignIfDifferent(float& field, float v) {
    if (field != v) field = v;
}
// Compares addresses and not sound contents, so two clips with the same audio count as different.
void AssignIfDifferent(engine::AudioClip*& field, engine::AudioClip* v) {
    if (field != v) field = v;
}
}  // namespace

// As with the other setters, calling this first loads the settings if nothing has yet, so the new
// value lands on top of the asset's and is not overwritten by a later load.
void GameSettings::SetMainMenuSceneName(const std::string& id) {
    AssignIfDifferent(Instance().mainMenuSceneName, id);
}
void GameSettings::SetLevelSelectionSceneName(const std::string& id) {
    AssignIfDifferent(Instance().levelSelectionSceneName, id);
}
void GameSettings::SetGarageSceneName(const std::string& id) {
    AssignIfDifferent(Instance().garageSceneName, id);
}
void GameSettings::SetLoadingSceneName(const std::string& id) {
    AssignIfDifferent(Instance().loadingSceneName, id);
}
void GameSettings::SetStartupLoadingSceneName(const std::string& id) {
    AssignIfDifferent(Instance().startupLoadingSceneName, id);
}
void GameSettings::SetGamePlaySceneName(const std::string& id) {
    AssignIfDifferent(Instance().gamePlaySceneName, id);
}
void GameSettings::SetGameCompleteSceneName(const std::string& id) {
    AssignIfDifferent(Instance().gameCompleteSceneName, id);
}
// Only the stored setting changes. The running game keeps its speed until something next passes
// this value to engine::Time::setTimeScale.
void GameSettings::SetResumedTimeScale(float timeScale) {
    AssignIfDifferent(Instance().resumedTimeScale, timeScale);
}
// Keep this below the resumed scale: GameBackHandler recognises a held game by its scale being
// lower than the resumed one. The defaults, 0.01 and 1, satisfy that.
void GameSettings::SetPausedTimeScale(float timeScale) {
    AssignIfDifferent(Instance().pausedTimeScale, timeScale);
}

// Passing null to any of the sound setters removes that sound.
void GameSettings::SetButtonClickSound(engine::AudioClip* clip) {
    AssignIfDifferent(Instance().buttonClickSound, clip);
}
void GameSettings::SetCoinsCountingSound(engine::AudioClip* clip) {
    AssignIfDifferent(Instance().coinsCountingSound, clip);
}
void GameSettings::SetSuccessfulEventSound(engine::AudioClip* clip) {
    AssignIfDifferent(Instance().successfulEventSound, clip);
}
void GameSettings::SetUnSuccessfulEventSound(engine::AudioClip* clip) {
    AssignIfDifferent(Instance().unsuccessfulEventSound, clip);
}

}  // namespace roadside
