/*
 * Plays the opening once per stored game, sets the customer's fuel amount on the gauge and runs
 * the litter task. The opening is a chain of routines, CutCam to FadeIn to Fadeout, which ends by
 * asking for the first customer cars; later starts skip it. Litter goes in a loop: TrashActive
 * places a group, Update counts it once it is empty, and after the task chain is over
 * trashactiveagain starts the next round. Trash1bool links the two halves: true means no group is
 * being watched.
 */
#include "game/gameplay/GamePlayHandler.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "game/fuel/SpawnCar.h"
#include "game/gameplay/UIManager.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"
#include "kits/traffic/PathFollower.h"

namespace roadside {

ENGINE_REGISTER(GamePlayHandler);

namespace {

using helpers::Store;

// The opening's phases, in game seconds.
constexpr float kCutSceneSeconds = 22;
// Serves as both the tween's length and the wait beside it, so each phase ends as its fade does.
constexpr float kFadeSeconds = 3;
// Litter comes back this long after a group is counted, once the task chain is over.
constexpr float kTrashAgainSeconds = 120;
constexpr float kTrashHintSeconds = 10;

void SetAlpha(engine::GameObject& go, float a) {
    if (auto* img = go.GetComponent<engine::Image>()) img->color.a = a;
}

void AskCustomerCar() {
    if (SpawnCar::instance) SpawnCar::instance->generateCar();
}

// The restaurant's and the shop's customer cars; a scene without the parking service asks none.
void AskParkingCars() {
    if (ParkingCarSpwanHnadler::instance) ParkingCarSpwanHnadler::instance->SpawnCar();
}

}  // namespace

void GamePlayHandler::Bind(engine::TypeBuilder<GamePlayHandler>& t) {
    t.field("Player", &GamePlayHandler::Player).required();
    t.field("Cars", &GamePlayHandler::Cars);
    t.field("patrolvalue", &GamePlayHandler::patrolvalue);
    t.field("fillingpatrolvalue", &GamePlayHandler::fillingpatrolvalue);
    t.field("Trash1", &GamePlayHandler::Trash1).required();
    t.field("Trash1Parent", &GamePlayHandler::Trash1Parent);
    t.field("Trash1bool", &GamePlayHandler::Trash1bool);
    t.field("Trash1Transform", &GamePlayHandler::Trash1Transform);
    t.field("FadeImg", &GamePlayHandler::FadeImg).required();
    t.field("CutCamera", &GamePlayHandler::CutCamera).required();

    t.op("metervalue", &GamePlayHandler::metervalue);
    t.op("carstogo", &GamePlayHandler::carstogo);
    t.op("TrashActive", &GamePlayHandler::TrashActive);
}

void GamePlayHandler::Awake() {
    // The first handler keeps the slot; a later one does not replace it while it is set.
    if (!instance) instance = this;
}

void GamePlayHandler::Start() {
    engine::Store& store = Store();
    const int openingDone = store.GetInt(PrefsConstants::GAME_STARTINGANIMATION);
    // Set before either branch, so Update counts nothing until TrashActive has placed a group.
    Trash1bool = true;
    if (openingDone == 0) {
        // The player stays inactive until the opening hands over.
        StartRoutine(CutCam());
        return;
    }
    Player->SetActive(true);
    // A watched group is not carried over from an earlier run, so the litter round starts again
    // with the full wait.
    if (store.GetInt(PrefsConstants::All_Task_Done) == 1) StartRoutine(trashactiveagain());
    UIManager::instance->PadCanvas->SetEnabled(true);
    UIManager::instance->NavigationCanvas->SetEnabled(true);
}

void GamePlayHandler::Update() {
    if (Trash1bool) return;
    engine::GameObject* group = Trash1Parent.get();
    // Every piece is collected (and destroyed) or the group went away some other way.
    if (group && group->transform().childCount() > 0) return;
    if (group) engine::Destroy(group);
    engine::Store& store = Store();
    if (store.GetInt(PrefsConstants::All_Task_Done) == 1) StartRoutine(trashactiveagain());
    // Closes the watch in the same frame, so one emptied group is counted once.
    Trash1bool = true;
    // Counts groups rather than pieces: five pieces in one group add 1.
    const int picked = store.GetInt(PrefsConstants::Total_Trash_Pick) + 1;
    store.SetInt(PrefsConstants::Total_Trash_Pick, picked);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Trash_Pick, {{EventParameter::Trash_Picked, std::to_string(picked)}});
}

// The bands must match those of touchmeter::BandFor, and each angle is where the red needle should
// be at the target. For 13 it turns from 53 to -33 in 86 one-degree frames, pumping 86 * 0.153,
// about 13.2. An amount such as 9 or 21 returns false and leaves `angle` unset.
bool GamePlayHandler::NeedleAngleFor(int amount, float& angle) {
    if (amount >= 10 && amount <= 13)
        angle = -33;
    else if (amount >= 14 && amount <= 17)
        angle = -63;
    else if (amount >= 18 && amount <= 20)
        angle = -85;
    else
        return false;
    return true;
}

void GamePlayHandler::metervalue() {
    float angle = 0;
    if (!NeedleAngleFor(patrolvalue, angle)) return;
    // The callback holds a Ref instead of a bare pointer, as the handler may be gone when the turn
    // ends.
    engine::tween::LocalRotate(*UIManager::instance->NiddlePatrolValue, engine::Vec3(0, 0, angle), 0.1f)
        .OnComplete([self = engine::Ref<GamePlayHandler>(this)] {
            // Published only once the needle has turned, 0.1 s after the call.
            // touchmeter::setMeterValue reads this field, so calling it sooner picks up the
            // previous amount.
            if (self) self->fillingpatrolvalue = self->patrolvalue;
        });
}

void GamePlayHandler::carstogo() {
    // Null entries and cars without a PathFollower are passed over.
    for (auto& car : Cars)
        if (car)
            if (auto* driver = car->GetComponentInChildren<kits::PathFollower>(true)) driver->hold = false;
}

void GamePlayHandler::TrashActive() {
    if (!Trash1bool && Trash1Parent) {
        // One watched group at a time: a second one would never be counted.
        UIManager::instance->TrashPickTaskImg->SetActive(true);
        return;
    }
    // The handler's own position is the fallback, both for an empty list of places and for a null
    // entry in it.
    engine::Vec3 at = transform().position();
    if (!Trash1Transform.empty()) {
        const int pick = engine::World::Current().random().Range(0, static_cast<int>(Trash1Transform.size()));
        if (Trash1Transform[pick]) at = Trash1Transform[pick]->position();
    }
    engine::GameObject* group = engine::Instantiate(*Trash1, at, engine::Quat(1, 0, 0, 0));
    // Activated explicitly, so the template itself can stay inactive in the scene.
    group->SetActive(true);
    Trash1Parent = group;
    UIManager::instance->TrashPickTaskImg->SetActive(true);
    // The hint goes by itself only when Trash_Task is 1; otherwise this class leaves it up.
    if (Store().GetInt(PrefsConstants::Trash_Task) == 1) StartRoutine(textremove());
    engine::Log::Info("Trash Active : ");
    // Hands the group to Update. One without children would be taken as collected on the next
    // pass.
    Trash1bool = false;
}

engine::Routine GamePlayHandler::CutCam() {
    CutCamera->SetActive(true);
    // From here the player becomes active after 22 + 3 = 25 s, and the first cars are asked for 3
    // s later.
    co_await engine::WaitForSeconds(kCutSceneSeconds);
    StartRoutine(FadeIn());
}

engine::Routine GamePlayHandler::FadeIn() {
    FadeImg->SetActive(true);
    SetAlpha(*FadeImg, 0);
    if (auto* img = FadeImg->GetComponent<engine::Image>()) engine::tween::Fade(*img, 1, kFadeSeconds);
    co_await engine::WaitForSeconds(kFadeSeconds);
    // The camera goes off while the image is fully opaque, which hides the switch to the player's
    // view.
    CutCamera->SetActive(false);
    StartRoutine(Fadeout());
}

engine::Routine GamePlayHandler::Fadeout() {
    // Starts the way back from full opacity, wherever the first tween stopped.
    SetAlpha(*FadeImg, 1);
    if (auto* img = FadeImg->GetComponent<engine::Image>()) engine::tween::Fade(*img, 0, kFadeSeconds);
    UIManager::instance->PadCanvas->SetEnabled(true);
    Player->SetActive(true);
    // Stored now, so an opening cut short during the fade back still counts as seen.
    Store().SetInt(PrefsConstants::GAME_STARTINGANIMATION, 1);
    UIManager::instance->NavigationCanvas->SetEnabled(true);
    co_await engine::WaitForSeconds(kFadeSeconds);
    FadeImg->SetActive(false);
    // Left until the fade is over, so litter and cars do not arrive behind the image.
    if (Store().GetInt(PrefsConstants::All_Task_Done) == 1) TrashActive();
    AskCustomerCar();
    AskParkingCars();
}

engine::Routine GamePlayHandler::textremove() {
    co_await engine::WaitForSeconds(kTrashHintSeconds);
    UIManager::instance->TrashPickTaskImg->SetActive(false);
}

engine::Routine GamePlayHandler::trashactiveagain() {
    // Game time, so a paused time scale stretches this wait as well.
    co_await engine::WaitForSeconds(kTrashAgainSeconds);
    TrashActive();
}

engine::Routine GamePlayHandler::SecondCarActive() {
    co_await engine::WaitForSeconds(15);
    if (Cars.empty()) co_return;
    const int pick = engine::World::Current().random().Range(0, static_cast<int>(Cars.size()));
    if (Cars[pick]) Cars[pick]->SetActive(true);
}

}  // namespace roadside
