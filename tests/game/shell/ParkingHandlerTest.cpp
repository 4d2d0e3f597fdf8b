/*
 * Checks the parking spot that fills a picture while a tagged car stays in it and reports
 * completion once. Spot builds the trigger, the picture and the car, and counts completion events.
 * The tests call the trigger callbacks themselves, so no physics runs and each Stay step is
 * exactly one callback. At the default speed a step adds about 0.004 to the fill.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/shell/ParkingHandler.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::ParkingHandler;
using roadside::testing::Hidden;
using roadside::testing::LogLines;

struct Spot {
    // The handler's object is activated only after its fields and listener are set, because it
    // checks its picture on waking.
    Spot(engine::World& w, bool backToStart, const char* sprite = "textures/parking.png") {
        image = w.CreateGameObject("ParkingImage")->AddComponent<engine::Image>();
        image->sprite = sprite;
        engine::GameObject* go = Hidden(w, "Spot");
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        handler = go->AddComponent<ParkingHandler>();
        handler->comparingTag = "Player";
        handler->parkingImage = image;
        handler->imageBackToStartWhenExit = backToStart;
        // The listener captures this, so a Spot must not be copied or moved, and must outlive
        // further callbacks.
        handler->ParkingCompleteEvent.AddListener([this] { ++completions; });
        go->SetActive(true);
        engine::GameObject* car = w.CreateGameObject("Car");
        car->tag = "Player";
        visitor = car->AddComponent<engine::BoxCollider>();
    }
    void Stay(int steps) {
        for (int i = 0; i < steps; ++i) handler->OnTriggerStay(*visitor);
    }
    engine::Image* image;
    ParkingHandler* handler;
    engine::Collider* visitor;
    int completions = 0;
};

TEST(ParkingHandler, FillsWhileTheTaggedCarStaysAndCompletesOnce) {
    engine::World world;
    Spot spot(world, false);
    EXPECT_EQ(spot.image->type, engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(spot.image->fill(), 0);
    spot.handler->OnTriggerEnter(*spot.visitor);
    EXPECT_TRUE(spot.image->enabled());
    // 240 steps fill about 0.96, just short of full; the 15 below bring it past 1.
    spot.Stay(240);
    EXPECT_FALSE(spot.handler->complete());
    spot.Stay(15);
    EXPECT_TRUE(spot.handler->complete()) << "about 250 steps at the default speed";
    EXPECT_FALSE(spot.image->enabled());
    // Staying on and entering again after completion must not raise the event a second time.
    spot.Stay(100);
    spot.handler->OnTriggerEnter(*spot.visitor);
    EXPECT_EQ(spot.completions, 1);
    EXPECT_FALSE(spot.image->enabled()) << "a finished spot ignores new arrivals";
}

TEST(ParkingHandler, LeavingEarlyKeepsOrResetsTheFill) {
    for (bool backToStart : {false, true}) {
        engine::World world;
        Spot spot(world, backToStart);
        spot.handler->OnTriggerEnter(*spot.visitor);
        spot.Stay(100);
        spot.handler->OnTriggerExit(*spot.visitor);
        EXPECT_FALSE(spot.image->enabled());
        spot.handler->OnTriggerEnter(*spot.visitor);
        spot.Stay(10);
        // 100 steps fill 0.4 and 10 more add 0.04, giving 0.44 when the fill is kept and 0.04 when
        // it restarts.
        EXPECT_NEAR(spot.image->fill(), backToStart ? 0.04f : 0.44f, 1e-3) << backToStart;
    }
}

TEST(ParkingHandler, OtherTagsDoNotPark) {
    engine::World world;
    Spot spot(world, false);
    // Retagged before it enters, so the car differs from a valid one only in its tag.
    spot.visitor->gameObject().tag = "Untagged";
    spot.handler->OnTriggerEnter(*spot.visitor);
    spot.Stay(300);
    EXPECT_FALSE(spot.handler->complete());
    EXPECT_FLOAT_EQ(spot.image->fill(), 0);
}

TEST(ParkingHandler, WithoutAPictureTheSpotStaysIdle) {
    engine::World world;
    // Must exist before the spot, whose constructor already triggers the message.
    LogLines log;
    Spot spot(world, false, "");
    EXPECT_EQ(log.Count("Image Missing in parking image"), 1);
    spot.handler->OnTriggerEnter(*spot.visitor);
    spot.Stay(300);
    EXPECT_FALSE(spot.handler->complete());

    // A handler with no image assigned at all gets a different message from one whose image lacks
    // a picture.
    engine::GameObject* go = Hidden(world, "Bare");
    go->AddComponent<ParkingHandler>();
    go->SetActive(true);
    EXPECT_EQ(log.Count("No Image passed in parking handler"), 1);
}

}  // namespace
