/*
 * Drives the screenshot component by direct calls and by simulated keys, and checks the captures
 * it requests, the count it stores, its log lines and the time scale. Requests pass through a
 * process-wide queue that the Captures helper drains into its own lists. A test therefore creates
 * Captures before the first shot and calls Names() whenever it needs the lists brought up to date.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/shell/ScreenShotScript.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::ScreenShotScript;
using roadside::testing::LogLines;

// Screen captures asked for while it lives, by file name.
class Captures {
  public:
    // Requests left in the shared queue are thrown away first, so the lists hold just what is
    // asked for from here on.
    Captures() {
        engine::ScreenCapture::TakeRequests();
        engine::ScreenCapture::SetAvailable(true);
    }
    // Capturing is switched off before the queue is drained, which leaves it empty for the next
    // test.
    ~Captures() {
        engine::ScreenCapture::SetAvailable(false);
        engine::ScreenCapture::TakeRequests();
    }
    // Returns the names gathered since construction, not just the new ones, so later checks
    // compare sizes by difference. It also fills scales_, which stays out of date until this is
    // called.
    std::vector<std::string> Names() {
        for (auto& r : engine::ScreenCapture::TakeRequests()) {
            // Drops the folder, so the tests compare file names wherever the pictures would be
            // written.
            names_.push_back(std::filesystem::path(r.path).filename());
            scales_.push_back(r.scale);
        }
        return names_;
    }

    std::vector<int> scales_;

  private:
    std::vector<std::string> names_;
};

// The key is down for one frame and up for the next. Without the second frame, two taps of the
// same key, such as P for pause and P for resume, would run together as one long press.
void Tap(engine::World& w, engine::Key k) {
    w.input().SetKeyState(k, true);
    w.StepFrames(1);
    w.input().SetKeyState(k, false);
    w.StepFrames(1);
}

TEST(ScreenShotScript, TheFirstScreenshotOfAFreshInstallIsImageOne) {
    engine::World world;
    Captures captures;
    LogLines log;
    auto* camera = world.CreateGameObject("CaptureCamera")->AddComponent<ScreenShotScript>();
    camera->TakeScreenShot();
    camera->TakeScreenShot();
    EXPECT_EQ(captures.Names(), (std::vector<std::string>{"Image 1.png", "Image 2.png"}));
    // The store keeps the last number used, not the next one: two shots leave 2.
    EXPECT_EQ(world.store().GetInt(ScreenShotScript::kImageNameKey), 2);
    EXPECT_EQ(log.Count("Taking Screen Shot"), 2);
    EXPECT_EQ(log.Count("Done Screen Shot Capture"), 2);
    EXPECT_EQ(captures.scales_, (std::vector<int>{4, 4})) << "four times the screen by default";
    camera->resolutionX = 2;
    camera->TakeScreenShot();
    // Called for its side effect of moving the new request into scales_; the names are not needed.
    captures.Names();
    EXPECT_EQ(captures.scales_.back(), 2);
}

TEST(ScreenShotScript, NumberingGoesOnFromTheStoredCount) {
    engine::World world;
    world.store().SetInt(ScreenShotScript::kImageNameKey, 41);
    Captures captures;
    LogLines quiet;
    auto* camera = world.CreateGameObject("CaptureCamera")->AddComponent<ScreenShotScript>();
    camera->ImagePrefix = "Shot ";
    camera->TakeScreenShot();
    // The stored 41 is raised before use, giving 42, and the prefix brings its own space.
    EXPECT_EQ(captures.Names(), (std::vector<std::string>{"Shot 42.png"}));
}

TEST(ScreenShotScript, KeysTakeAShotPauseAndRecord) {
    engine::World world;
    Captures captures;
    LogLines log;
    auto* camera = world.CreateGameObject("CaptureCamera")->AddComponent<ScreenShotScript>();
    world.StepFrames(1);
    Tap(world, engine::Key::F);
    EXPECT_FALSE(captures.Names().empty());
    Tap(world, engine::Key::P);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(log.Count("Pause"), 1);
    Tap(world, engine::Key::P);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(log.Count("Resume"), 1);

    // The list already holds the shot taken with F, so recorded frames are counted as growth from
    // here.
    size_t before = captures.Names().size();
    Tap(world, engine::Key::I);
    EXPECT_TRUE(camera->recording());
    // The game stands still for each frame written, so count by game time.
    double start = world.time().gameTime();
    while (world.time().gameTime() - start < 1) world.StepFrames(1);
    size_t frames = captures.Names().size() - before;
    EXPECT_GE(frames, 8u) << "about 12 frames a second of game time, as the frame rate allows";
    EXPECT_LE(frames, 13u);
    Tap(world, engine::Key::O);
    EXPECT_FALSE(camera->recording());
    // Recording holds the game still while it writes a frame, so stopping must leave the scale at
    // 1 or the game would stay frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Names() drains the queue here, so a frame requested during the next second would show up as
    // a larger count.
    size_t stopped = captures.Names().size();
    world.StepSeconds(1);
    EXPECT_EQ(captures.Names().size(), stopped);
}

TEST(ScreenShotScript, LeavesTheGamesOwnPauseAloneWhenNotRecording) {
    engine::World world;
    LogLines quiet;
    world.CreateGameObject("CaptureCamera")->AddComponent<ScreenShotScript>();
    engine::Time::setTimeScale(0.01f);
    // Gives the script five seconds of updates in which putting the scale back to 1 would be
    // noticed.
    world.StepSeconds(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
}

}  // namespace
