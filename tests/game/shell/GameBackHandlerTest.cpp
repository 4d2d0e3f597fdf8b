/*
 * Drives the back key through whole frames and checks the exit dialog it opens and closes, and
 * where the yes and no buttons lead. Each test builds a scene around one handler with a dialog
 * template, sends Escape through the world's input or calls the dialog's buttons, and steps frames
 * so that the effects can land. The time scale is the state they share: it is 0.01 while a dialog
 * is open and 1 after it closes. A scale that something else already holds down makes the handler
 * ignore the key, unless yieldToOtherPauses is off.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/shell/ExitDialogButtonHandler.h"
#include "game/shell/GameBackHandler.h"
#include "game/shell/PrefsConstants.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::ExitDialogButtonHandler;
using roadside::GameBackHandler;
using roadside::PrefsConstants;
using roadside::testing::Hidden;
using roadside::testing::LogLines;
using roadside::testing::SceneAssets;

// A scene named `sceneName` with a back handler and its dialog template, kept under an
// inactive holder as a scene file keeps its prefab templates.
struct BackScene {
    BackScene(engine::World& w, const std::string& sceneName) : world(w) {
        engine::Scene& scene = w.CreateScene(sceneName);
        // The named scene is made active before the handler wakes, because the question in the
        // dialog has to follow the scene's name.
        w.SetActiveScene(&scene);
        engine::GameObject* holder = Hidden(w, "Prefabs");
        engine::GameObject* dialog = w.CreateGameObject("ExitDialog", &holder->transform());
        engine::GameObject* text = w.CreateGameObject("MainText", &dialog->transform());
        text->AddComponent<engine::Text>()->SetText("template");
        dialog->AddComponent<ExitDialogButtonHandler>()->mainText = text->GetComponent<engine::Text>();
        // The object stays inactive until its template is set, so the handler never wakes without
        // one.
        engine::GameObject* go = Hidden(w, "GameBackHandler");
        handler = go->AddComponent<GameBackHandler>();
        handler->exitDialogTemplate = dialog;
        go->SetActive(true);
        w.StepFrames(1);
    }
    // One press takes two frames, one with the key down and one with it up. Without the release, a
    // second call would find the key still held and would not be a new press.
    void PressBack() {
        world.input().SetKeyState(engine::Key::Escape, true);
        world.StepFrames(1);
        world.input().SetKeyState(engine::Key::Escape, false);
        world.StepFrames(1);
    }
    // Gives null when the handler has no open dialog, so a test that is not sure of one asserts it
    // first.
    ExitDialogButtonHandler* dialog() const {
        engine::GameObject* d = handler->openDialog();
        return d ? d->GetComponent<ExitDialogButtonHandler>() : nullptr;
    }
    // The template carries the same component but sits under an inactive holder. The counts of 0
    // expected below rely on the search leaving it out.
    int dialogs() const {
        return static_cast<int>(world.FindObjectsOfType<ExitDialogButtonHandler>().size());
    }

    // Held by reference, so the world must be declared before the fixture and outlive it.
    engine::World& world;
    GameBackHandler* handler;
};

TEST(GameBackHandler, TheBackKeyOpensAndClosesTheDialog) {
    engine::World world;
    BackScene scene(world, "MainMenu");
    scene.PressBack();
    ASSERT_NE(scene.dialog(), nullptr);
    EXPECT_TRUE(scene.handler->isDialogOpen);
    EXPECT_EQ(scene.dialogs(), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    scene.PressBack();
    EXPECT_EQ(scene.dialogs(), 0);
    EXPECT_FALSE(scene.handler->isDialogOpen);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GameBackHandler, TheQuestionFitsTheScene) {
    struct Case {
        const char* scene;
        ExitDialogButtonHandler::ExitDialogScene kind;
        const char* text;
    } cases[] = {
        {"MainMenu", ExitDialogButtonHandler::ExitDialogScene::MainMenu, "Are You Sure You Want To Exit?"},
        {"Garage", ExitDialogButtonHandler::ExitDialogScene::OtherScene,
         "Are You Sure You Want To Move To Main Menu?"},
        {"GamePlay", ExitDialogButtonHandler::ExitDialogScene::OtherScene,
         "Are You Sure You Want To Move To Main Menu?"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so no dialog and no held key carries over from the one
        // before.
        engine::World world;
        BackScene scene(world, c.scene);
        // The key is set by hand because PressBack steps a second frame, which would hide a dialog
        // that gets its text one frame late.
        world.input().SetKeyState(engine::Key::Escape, true);
        world.StepFrames(1);
        // Worded in the frame it opens, before it is ever drawn.
        ASSERT_NE(scene.dialog(), nullptr) << c.scene;
        EXPECT_EQ(scene.dialog()->exitDialogScene, c.kind) << c.scene;
        EXPECT_EQ(scene.dialog()->mainText->text(), c.text) << c.scene;
    }
}

TEST(GameBackHandler, NoClosesTheDialogAndTheNextKeyOpensAFreshOne) {
    engine::World world;
    BackScene scene(world, "Garage");
    scene.PressBack();
    scene.dialog()->ExitNoPressed();
    // A frame passes before the count, so that the removal of the dialog has taken effect.
    world.StepFrames(1);
    EXPECT_EQ(scene.dialogs(), 0);
    EXPECT_FALSE(scene.handler->isDialogOpen);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    scene.PressBack();
    EXPECT_EQ(scene.dialogs(), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
}

TEST(GameBackHandler, ADialogThatWentAnotherWayCountsAsClosed) {
    engine::World world;
    BackScene scene(world, "Garage");
    scene.PressBack();
    // The dialog is destroyed directly, past the handler's own way of closing it, so the handler
    // has to find out by itself that it is gone.
    engine::Destroy(scene.handler->openDialog());
    world.StepFrames(1);
    scene.PressBack();
    EXPECT_EQ(scene.dialogs(), 1) << "the key opens a dialog instead of closing the one that is gone";
}

TEST(GameBackHandler, YesQuitsFromTheMainMenuAndGoesHomeFromElsewhere) {
    {
        engine::World world;
        BackScene scene(world, "MainMenu");
        scene.PressBack();
        LogLines log;
        scene.dialog()->ExitYesPressed();
        EXPECT_EQ(log.Count("Quitting Application"), 1);
        // The cast to a reference throws if the world runs on another platform class, so a wrong
        // setup fails the test instead of reading a bad pointer.
        EXPECT_EQ(dynamic_cast<engine::RecordingPlatform&>(world.platform()).quitCount(), 1);
    }
    {
        // Leaving for the main menu passes through the Loading scene, so the world needs that
        // scene among its assets.
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        BackScene scene(world, "LevelSelection");
        scene.PressBack();
        scene.dialog()->ExitYesPressed();
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), "MainMenu");
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(dynamic_cast<engine::RecordingPlatform&>(world.platform()).quitCount(), 0);
    }
}

TEST(GameBackHandler, TheKeyLeavesAGameHeldByAnotherScreenAlone) {
    // A pause menu (the paused value) or a stopping notice (0) holds the game: closing a
    // dialog over it must not set the game running behind that screen.
    for (float held : {0.01f, 0.0f}) {
        engine::World world;
        BackScene scene(world, "GamePlay");
        // Set after the scene is built, so the handler starts in a running game and finds it held
        // only when the key comes.
        engine::Time::setTimeScale(held);
        scene.PressBack();
        EXPECT_EQ(scene.dialogs(), 0) << held;
        EXPECT_FALSE(scene.handler->isDialogOpen) << held;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), held);
        // The same press now opens a dialog, which shows that the handler refused because of the
        // scale and kept no trace of the ignored press.
        engine::Time::setTimeScale(1);
        scene.PressBack();
        EXPECT_EQ(scene.dialogs(), 1) << "once the game runs again the key works " << held;
    }
}

TEST(GameBackHandler, ASceneThatOpensHeldStillAnswersTheKey) {
    // The result scene opens at the paused time scale that the finished level set.
    engine::World world;
    BackScene scene(world, "GameComplete");
    // With yielding off, the handler accepts the key at 0.01, the very value that makes it refuse
    // in the test above.
    scene.handler->yieldToOtherPauses = false;
    engine::Time::setTimeScale(0.01f);
    scene.PressBack();
    ASSERT_EQ(scene.dialogs(), 1);
    EXPECT_EQ(scene.dialog()->exitDialogScene, ExitDialogButtonHandler::ExitDialogScene::OtherScene);
    scene.PressBack();
    EXPECT_EQ(scene.dialogs(), 0);
    EXPECT_FALSE(scene.handler->isDialogOpen);
}

}  // namespace
