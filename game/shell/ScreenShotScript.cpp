/*
 * Saves numbered screenshots, singly on a key or as a timed sequence, and moves its object with
 * keys and mouse. FixedUpdate and Update share ReadKeys, which starts and stops sequences through
 * StartRecording. During a sequence Update adds up time, stops the game and schedules
 * TakeScreenShot; that call raises inScreenShot, and Update then lowers it and lets the game run
 * on.
 */
#include "game/shell/ScreenShotScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Cursor.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"

namespace roadside {

ENGINE_REGISTER(ScreenShotScript);
ENGINE_ENUM_NAMES(ScreenShotScript::RotationAxes, {"MouseXAndY", ScreenShotScript::RotationAxes::MouseXAndY},
                  {"MouseX", ScreenShotScript::RotationAxes::MouseX},
                  {"MouseY", ScreenShotScript::RotationAxes::MouseY});

void ScreenShotScript::Bind(engine::TypeBuilder<ScreenShotScript>& t) {
    t.field("ImagePrefix", &ScreenShotScript::ImagePrefix);
    t.field("resolutionX", &ScreenShotScript::resolutionX);
    t.field("CurrentTime", &ScreenShotScript::CurrentTime);
    t.field("TakingScreenShots", &ScreenShotScript::TakingScreenShots);
    t.field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS);
    t.field("AllowMovement", &ScreenShotScript::AllowMovement);
    t.field("axes", &ScreenShotScript::axes);
    t.field("sensitivityX", &ScreenShotScript::sensitivityX);
    t.field("sensitivityY", &ScreenShotScript::sensitivityY);
    t.field("minimumX", &ScreenShotScript::minimumX);
    t.field("maximumX", &ScreenShotScript::maximumX);
    t.field("minimumY", &ScreenShotScript::minimumY);
    t.field("maximumY", &ScreenShotScript::maximumY);
    t.field("MoveSpeed", &ScreenShotScript::MoveSpeed);
    t.field("ZoomAmount", &ScreenShotScript::ZoomAmount);
    t.field("MaxZoom", &ScreenShotScript::MaxZoom);
    t.field("ZoomSpeed", &ScreenShotScript::ZoomSpeed);
    t.field("LockCurser", &ScreenShotScript::LockCurser);
    t.field("captureKeyOnly", &ScreenShotScript::captureKeyOnly);
    t.op("TakeScreenShot", &ScreenShotScript::TakeScreenShot);
}

void ScreenShotScript::OnEnable() {
    // Numbering goes on from the stored number, so a new session continues the series: after 7
    // comes 8, and with nothing stored the first image is number 1.
    imageName = world().store().GetInt(kImageNameKey, 0);
}

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    engine::Log::Info("Taking Screen Shot");
    ++imageName;
    // Stored with each shot and before the capture, so a number once used is not handed out again,
    // even if the game ends right afterwards.
    world().store().SetInt(kImageNameKey, imageName);
    engine::Log::Info("Capturing Screen Shot");
    engine::ScreenCapture::Capture(ImagePrefix + std::to_string(imageName) + ".png", resolutionX);
    engine::Log::Info("Done Screen Shot Capture");
}

void ScreenShotScript::FixedUpdate() {
    if (LockCurser) engine::Cursor::SetLocked(true);
    ReadKeys();
    // TakingScreenShots only mirrors StartRecording, so a value set from outside lasts no longer
    // than the next step or frame.
    TakingScreenShots = StartRecording;
}

void ScreenShotScript::ReadKeys() {
    // Both the physics step and the frame look at the keys: a frame may have no physics step,
    // and a key's release lasts one frame, so reading them in the step alone would lose some.
    // Whichever looks first in a frame acts on it, once.
    const int frame = engine::Time::frameCount();
    if (frame == keysReadFrame_) return;
    keysReadFrame_ = frame;
    const engine::Input& in = world().input();
    if (in.KeyWentUp(engine::Key::F)) TakeScreenShot();
    // The capture key is tested above this return, so it is the one key that still works in this
    // mode.
    if (captureKeyOnly) return;
    if (in.KeyWentUp(engine::Key::I)) StartRecording = true;
    if (in.KeyWentUp(engine::Key::O)) {
        // Stopping a sequence gives the game its normal speed back; the game's own pauses are
        // left alone the rest of the time.
        if (StartRecording) engine::Time::setTimeScale(1);
        StartRecording = false;
        // A capture already scheduled by Update would otherwise still write one more image after
        // the stop.
        CancelInvoke("TakeScreenShot");
    }
}

void ScreenShotScript::Update() {
    const engine::Input& in = world().input();
    if (AllowMovement && !captureKeyOnly) Move();
    ReadKeys();
    TakingScreenShots = StartRecording;
    // Leaves before the code that changes the time scale, so this mode does not touch the game's
    // speed. The flag is lowered here because the block at the end is not reached.
    if (captureKeyOnly) {
        inScreenShot = false;
        return;
    }
    if (in.KeyWentUp(engine::Key::P)) {
        paused = !paused;
        engine::Log::Info(paused ? "Pause" : "Resume");
        engine::Time::setTimeScale(paused ? 0.0f : 1.0f);
    }
    if (TakingScreenShots) {
        CurrentTime += engine::Time::deltaTime();
        engine::Log::Info("Current time" + std::to_string(CurrentTime));
        // At a rate of 25 the limit is 0.04 s: frames of 0.016 s add up to 0.048 on the third,
        // which triggers a capture. The count then restarts from 0 and the surplus of 0.008 is
        // dropped.
        if (CurrentTime > 1.0f / VideoRecordingFPS) {
            CurrentTime = 0;
            // The game stands still while a frame of the sequence is written.
            engine::Time::setTimeScale(0);
            // Scheduled by name rather than called, which lets the stop key withdraw it with
            // CancelInvoke.
            Invoke("TakeScreenShot", 0);
        }
    }
    // Single shots pass through here too, but only a running sequence gets the speed set back to
    // 1; a pause made with the P key stays in force.
    if (inScreenShot) {
        engine::Log::Info("Out of Screen Shot");
        inScreenShot = false;
        // A sequence frame has been written: the game moves on to the next one.
        if (TakingScreenShots && !paused) engine::Time::setTimeScale(1);
    }
}

void ScreenShotScript::Move() {
    const engine::Input& in = world().input();
    engine::Transform& t = transform();
    float dt = engine::Time::deltaTime();
    engine::Vec3 step{0, 0, 0};
    if (in.KeyHeld(engine::Key::W)) step += engine::math::Forward;
    if (in.KeyHeld(engine::Key::S)) step -= engine::math::Forward;
    if (in.KeyHeld(engine::Key::D)) step += engine::math::Right;
    if (in.KeyHeld(engine::Key::A)) step -= engine::math::Right;
    // Opposite keys cancel out in the sum, and the frame time makes MoveSpeed a speed per second
    // at any frame rate.
    t.Translate(step * (MoveSpeed * dt));

    float mouseX = in.Axis("Mouse X"), mouseY = in.Axis("Mouse Y");
    engine::Vec3 angles = t.localEulerAngles();
    if (axes == RotationAxes::MouseX) {
        t.Rotate(engine::Vec3(0, mouseX * sensitivityX, 0));
    } else {
        // The pitch is kept in its own field because Euler angles read back from a transform may
        // come as 350 instead of -10, which would defeat the limits. With limits of -60 and 60, a
        // pitch of 58 plus 5 stops at 60.
        rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
        float yaw = axes == RotationAxes::MouseXAndY ? angles.y + mouseX * sensitivityX : angles.y;
        t.SetLocalEulerAngles(engine::Vec3(-rotationY, yaw, 0));
    }

    float s = in.scrollDelta().y;
    engine::Log::Info("Zoom Value " + std::to_string(s));
    if (s != 0) {
        // ZoomAmount is the running total of the scrolling, and the room it leaves up to MaxZoom
        // caps the step. With MaxZoom 10, a total of 7 and a scroll of 2, the total becomes 9 and
        // the object moves by min(2, 1) = 1 times ZoomSpeed.
        ZoomAmount = std::clamp(ZoomAmount + s, -MaxZoom, MaxZoom);
        float amount =
            std::min(std::fabs(s), MaxZoom - std::fabs(ZoomAmount)) * ZoomSpeed * (s > 0 ? 1.0f : -1.0f);
        t.Translate(engine::math::Forward * amount);
    }
}

}  // namespace roadside
