#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A free-flying capture camera for screenshots and frame sequences. F takes a screenshot, I
// and O start and stop recording a sequence at `VideoRecordingFPS` frames per second of game
// time, P pauses and resumes the game; W, A, S, D and the mouse fly the camera when
// `AllowMovement` is set, the wheel zooms along the view. Files are numbered on from the
// stored "ImageName": "Image 1.png", "Image 2.png", ... in the data folder.
class ScreenShotScript : public engine::Component {
  public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
    static inline const std::string kImageNameKey = "ImageName";

    std::string ImagePrefix = "Image ";
    // How many times the screen's resolution a capture asks for.
    int resolutionX = 4;
    float CurrentTime = 0;
    bool TakingScreenShots = false;
    float VideoRecordingFPS = 12;
    bool AllowMovement = false;
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float MoveSpeed = 20;
    float ZoomAmount = 0;
    float MaxZoom = 100000000;
    float ZoomSpeed = 10;
    // Only the screenshot key (F): a scene whose own keys include P and I/O (the station's
    // pause) places the capture for its screenshots alone.
    bool captureKeyOnly = false;
    bool LockCurser = false;

    static void Bind(engine::TypeBuilder<ScreenShotScript>& t);

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    void TakeScreenShot();

    int lastImageNumber() const { return imageName; }
    bool recording() const { return StartRecording; }

  private:
    void Move();
    void ReadKeys();

    int imageName = 0;
    bool StartRecording = false;
    bool inScreenShot = false;
    bool paused = false;
    float rotationY = 0;
    int keysReadFrame_ = -1;
};

}  // namespace roadside
