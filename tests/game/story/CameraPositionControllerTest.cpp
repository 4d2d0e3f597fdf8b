/*
 * Checks how the controller moves the view between the player's camera and an objective camera
 * placed at listed poses. The shared set-up gives the first pose a target to watch and leaves the
 * second without one. Setting a pose must switch the cameras over and set the look-at component to
 * suit that pose.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameManager.h"
#include "game/story/CameraLookAtTarget.h"
#include "game/story/CameraPositionController.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using engine::Vec3;

struct Cameras : roadside::testing::StoryFixture {
    engine::GameObject* mainCam = nullptr;
    engine::GameObject* cam = nullptr;
    roadside::CameraPositionController* ctl = nullptr;
    engine::GameObject* owner = nullptr;
    Cameras() {
        mainCam = Object("PlayerCam");
        // The controller is not handed the player's camera here; the manager holds it.
        Object("GameManager")->AddComponent<roadside::GameManager>()->mainCamera = mainCam;
        cam = world.CreateGameObject("IntroCamera");
        // Starts inactive, so finding it active later shows that setting a pose switched it on.
        cam->SetActive(false);
        cam->AddComponent<roadside::CameraLookAtTarget>();
        owner = world.CreateGameObject("Owner");
        owner->transform().SetPosition(Vec3(0, 1.6f, -10));
        ctl = Object("Cameras")->AddComponent<roadside::CameraPositionController>();
        ctl->objectiveCam = cam;
        for (Vec3 at : {Vec3(5, 3, 5), Vec3(-4, 2, 0)}) {
            engine::GameObject* pose = world.CreateGameObject("Pose");
            pose->transform().SetPosition(at);
            pose->transform().SetEulerAngles(Vec3(-10, 30, 0));
            // Poses are picked by their index in this list: 0 is at (5, 3, 5) and 1 at (-4, 2, 0).
            // Both start as still poses without a target.
            ctl->transformsWithTypes.push_back({&pose->transform(), false, nullptr});
        }
        ctl->transformsWithTypes[0].isLookAtTarget = true;
        ctl->transformsWithTypes[0].target = &owner->transform();
    }
};

TEST(CameraPositionController, APoseTakesTheViewAndAWatchingPoseFollowsItsTarget) {
    Cameras c;
    c.ctl->setCameraPosition(0);
    EXPECT_FALSE(c.mainCam->activeSelf());
    EXPECT_TRUE(c.cam->activeSelf());
    EXPECT_EQ(c.cam->transform().position(), Vec3(5, 3, 5));
    // The owner moves after the pose is set, so aiming once at that moment is not enough; the next
    // frame has to turn the camera.
    c.owner->transform().SetPosition(Vec3(10, 1.6f, -10));
    c.world.StepFrames(1);
    Vec3 toOwner = glm::normalize(c.owner->transform().position() - c.cam->transform().position());
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(glm::dot(c.cam->transform().forward(), toOwner), 0.999f);

    c.ctl->turnOffCamera();
    EXPECT_FALSE(c.cam->activeSelf());
    EXPECT_TRUE(c.mainCam->activeSelf());
}

TEST(CameraPositionController, APoseWithoutTargetStaysStillEvenAfterATargetWasSet) {
    Cameras c;
    // Sets a target beforehand, to show that it does not make a still pose start turning.
    c.ctl->setTarget(c.owner);
    c.ctl->setCameraPosition(1);
    const engine::Quat before = c.cam->transform().rotation();
    c.world.StepFrames(3);
    EXPECT_EQ(c.cam->transform().position(), Vec3(-4, 2, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The product
    // is the cosine of half the angle, so the limit is about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(c.cam->transform().rotation(), before)), 0.9999f);
    EXPECT_FALSE(c.cam->GetComponent<roadside::CameraLookAtTarget>()->enabled());
}

}  // namespace
