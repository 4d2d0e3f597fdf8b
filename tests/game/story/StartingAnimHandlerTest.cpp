/*
 * Checks the opening animation from showing it to its single completion. The fixture stores
 * whether it was seen before and builds the cameras, controls and fade; Start then adds the
 * handler and activates it, which decides at once what is shown. Completion comes from the
 * animation's end or, two seconds after a press, from the skip button, and it restores the cameras
 * and controls.
 */
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/gameplay/GameManager.h"
#include "game/story/CameraLookAtTarget.h"
#include "game/story/CameraPositionController.h"
#include "game/story/StartingAnimHandler.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using roadside::StartingAnimHandler;

struct Intro : roadside::testing::StoryFixture {
    engine::GameObject* buttons = nullptr;
    engine::GameObject* intro = nullptr;
    engine::GameObject* skip = nullptr;
    engine::GameObject* mainCam = nullptr;
    engine::GameObject* cutCam = nullptr;
    roadside::BlackOutFadeInOut* fade = nullptr;
    int completed = 0;

    explicit Intro(int seen) {
        // The handler reads this as it is activated, so it has to be stored before Start is
        // called.
        world.store().SetInt("FirstTimeUseStartinAnim", seen);
        buttons = Controls();
        fade = Fade();
        mainCam = Object("PlayerCam");
        Object("GameManager")->AddComponent<roadside::GameManager>()->mainCamera = mainCam;
        cutCam = Object("IntroCamera", false);
        cutCam->AddComponent<roadside::CameraLookAtTarget>();
        auto* cams = Object("Cameras")->AddComponent<roadside::CameraPositionController>();
        cams->objectiveCam = cutCam;
        cams->transformsWithTypes.resize(1);
        cams->transformsWithTypes[0].camTransform = &Object("Pose0")->transform();
        intro = Object("Intro", false);
        skip = Object("SkipBtn", false);
    }
    StartingAnimHandler* Start(bool show = true) {
        // The object stays inactive until the fields and the listener are in place, because
        // activating it runs the handler's start-up, which already uses them.
        engine::GameObject* go = Object("IntroHandler", false);
        auto* h = go->AddComponent<StartingAnimHandler>();
        h->isToShowAnim = show;
        h->startingAnimation = intro;
        h->skipBtn = skip;
        h->onCompleteAnim.AddListener([this] { ++completed; });
        go->SetActive(true);
        return h;
    }
};

TEST(StartingAnimHandler, AFirstViewingHasNoSkipAndItsEndIsRemembered) {
    Intro f(0);
    StartingAnimHandler* h = f.Start();
    EXPECT_TRUE(f.intro->activeSelf());
    EXPECT_FALSE(f.skip->activeSelf());
    EXPECT_FALSE(f.buttons->activeSelf());
    // Switches to the cutscene camera, so that the end has a real change to undo.
    roadside::CameraPositionController::Instance->setCameraPosition(0);
    EXPECT_FALSE(f.mainCam->activeSelf());

    h->onAnimComplete();
    EXPECT_EQ(f.completed, 1);
    EXPECT_FALSE(f.intro->activeSelf());
    EXPECT_EQ(f.world.store().GetInt(StartingAnimHandler::SeenKey()), 1);
    EXPECT_TRUE(f.mainCam->activeSelf());
    EXPECT_FALSE(f.cutCam->activeSelf());
    EXPECT_TRUE(f.buttons->activeSelf());
}

TEST(StartingAnimHandler, ASecondViewingOffersSkipWhichEndsTwoSecondsLaterOnce) {
    Intro f(1);
    StartingAnimHandler* h = f.Start();
    EXPECT_TRUE(f.skip->activeSelf());
    h->skipBtnPressed();
    // The second press falls within the first one's wait and must not begin another fade or
    // another completion.
    h->skipBtnPressed();
    EXPECT_TRUE(f.fade->blackScreenImage->enabled());
    f.world.StepSeconds(1.9f);
    EXPECT_EQ(f.completed, 0);
    EXPECT_TRUE(f.intro->activeSelf());
    // The intro's own end arriving in the same moment changes nothing.
    f.world.StepSeconds(0.2f);
    h->onAnimComplete();
    EXPECT_EQ(f.completed, 1);
    EXPECT_FALSE(f.intro->activeSelf());
    EXPECT_FALSE(f.skip->activeSelf());
    // Long enough for a second delayed completion to show itself, had one been queued, and for the
    // black screen to clear.
    f.world.StepSeconds(5);
    EXPECT_EQ(f.completed, 1);
    EXPECT_FALSE(f.fade->blackScreenImage->enabled()) << "one fade, cleared again";
}

TEST(StartingAnimHandler, ASceneWithoutTheIntroShowsNothingAndHidesNothing) {
    // The stored value would allow skipping, so the hidden skip button is due to isToShowAnim
    // alone.
    Intro f(1);
    StartingAnimHandler* h = f.Start(false);
    EXPECT_FALSE(f.intro->activeSelf());
    EXPECT_FALSE(f.skip->activeSelf());
    EXPECT_TRUE(f.buttons->activeSelf());
    // An end reported for an animation that was never shown must not reach the listeners.
    h->onAnimComplete();
    EXPECT_EQ(f.completed, 0);
}

}  // namespace
