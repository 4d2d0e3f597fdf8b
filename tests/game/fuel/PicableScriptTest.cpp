#include <gtest/gtest.h>

#include "DepotFixture.h"
#include "game/fuel/PicableScript.h"

namespace {

using namespace fueltest;
using roadside::PicableScript;
using roadside::PrefsConstants;

const char* kFull = "Empty! Basket Into Trash Box Near Gas Station";

struct Litter : Depot {
    std::vector<PicableScript*> pieces;
    explicit Litter(const Values& stored = {{"TrashTask", 1}, {"Gas_Order", 1}}) : Depot(500, stored) {
        pieces = PlaceLitter();
        // A fourth piece beside the three of the group.
        GameObject* extra = world.Instantiate(pieces[0]->gameObject(), &director->Trash1Parent->transform());
        pieces.push_back(extra->GetComponent<PicableScript>());
        dot->OnBasketButtonClick();
    }
    void Grab(PicableScript* p) {
        dot->GrabObject = &p->gameObject();
        dot->OnGrabObjectButtonClick();
    }
};

// The piece flies through both points in 0.4 s and is counted when it lands.
TEST(PicableScriptTest, APieceFliesIntoTheBasketAndIsCountedWhenItLands) {
    Litter l;
    PicableScript* p = l.pieces[0];
    engine::Ref<GameObject> piece = &p->gameObject();
    l.dot->GrabButton->SetActive(true);
    l.Grab(p);
    EXPECT_FALSE(l.dot->GrabButton->activeSelf());
    l.world.StepSeconds(0.21f);
    EXPECT_LT(glm::distance(piece->transform().position(), l.dot->TrashTransform->position()), 0.3f);
    EXPECT_EQ(l.dot->trashPickLength, 0);
    l.world.StepSeconds(0.1f);
    EXPECT_TRUE(piece) << "still flying";
    l.world.StepSeconds(0.15f);
    EXPECT_FALSE(piece) << "gone into the basket";
    EXPECT_EQ(l.dot->trashPickLength, 1);
    EXPECT_EQ(PicableScript::InFlight(), 0);
}

// The open point of the flight: a piece grabbed again while it flies is counted once, and a
// piece in flight already takes its room in the basket.
TEST(PicableScriptTest, APieceGrabbedTwiceIsCountedOnce) {
    Litter l;
    // Twice in one frame (button and key), again during each leg of the flight.
    l.Grab(l.pieces[0]);
    l.pieces[0]->PickUpDrowUp();
    l.world.StepSeconds(0.1f);
    l.Grab(l.pieces[0]);
    l.world.StepSeconds(0.2f);
    l.pieces[0]->PickUpDrowUp();
    l.world.StepSeconds(1);
    EXPECT_EQ(l.dot->trashPickLength, 1);
    EXPECT_FALSE(l.BinOpen());

    // One place left, two pieces grabbed at once: only the first goes.
    l.dot->trashPickLength = 2;
    engine::Ref<GameObject> second = &l.pieces[2]->gameObject();
    l.Grab(l.pieces[1]);
    l.Grab(l.pieces[2]);
    EXPECT_EQ(l.TextOf(l.dot->BasketText), kFull);
    l.world.StepSeconds(1);
    EXPECT_EQ(l.dot->trashPickLength, 3);
    EXPECT_TRUE(second) << "left on the ground";
    EXPECT_FALSE(l.pieces[2]->inFlight());
}

TEST(PicableScriptTest, ThePieceThatFillsTheBasketPointsOutTheBin) {
    struct Case {
        int trashTask;
        bool swapsTaskImages;
    } cases[] = {{0, true}, {1, false}};
    for (auto c : cases) {
        Litter l({{"TrashTask", c.trashTask}, {"Gas_Order", 0}});
        l.hud->TrashPickTaskImg->SetActive(true);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(l.BinOpen()) << i;
            EXPECT_FALSE(l.dot->trashObject->activeSelf());
            l.Grab(l.pieces[i]);
            l.world.StepSeconds(0.5f);
        }
        EXPECT_EQ(l.dot->trashPickLength, 3);
        EXPECT_TRUE(l.dot->trashObject->activeSelf());
        EXPECT_TRUE(l.BinOpen());
        EXPECT_TRUE(l.BinMarked());
        EXPECT_EQ(l.hud->TrashPickTaskImg->activeSelf(), !c.swapsTaskImages) << c.trashTask;
        EXPECT_EQ(l.hud->TrashThrowTaskImg->activeSelf(), c.swapsTaskImages) << c.trashTask;

        // A fourth grab only repeats the message and leaves the piece.
        engine::Ref<GameObject> fourth = &l.pieces[3]->gameObject();
        l.Grab(l.pieces[3]);
        EXPECT_TRUE(l.dot->BasketText->activeSelf());
        EXPECT_TRUE(l.dot->BasketObject->activeSelf());
        EXPECT_EQ(l.TextOf(l.dot->BasketText), kFull);
        l.world.StepSeconds(0.5f);
        EXPECT_TRUE(fourth);
        EXPECT_EQ(l.dot->trashPickLength, 3);
    }
}

// A piece marked in the scene stays where it is, and does not open the bin for an empty basket.
TEST(PicableScriptTest, AMarkedPieceCannotBeGrabbed) {
    Litter l;
    l.pieces[0]->Picked = true;
    engine::Ref<GameObject> piece = &l.pieces[0]->gameObject();
    l.Grab(l.pieces[0]);
    l.world.StepSeconds(0.5f);
    EXPECT_TRUE(piece);
    EXPECT_EQ(l.dot->trashPickLength, 0);
    EXPECT_FALSE(l.BinOpen());
}

// Once the last piece has landed the director counts the group.
TEST(PicableScriptTest, CollectingTheWholeGroupLetsTheDirectorCountIt) {
    Litter l;
    l.world.Destroy(&l.pieces[3]->gameObject());
    l.dot->trashTotalPickLength = 5;
    for (int i = 0; i < 3; ++i) {
        l.Grab(l.pieces[i]);
        l.world.StepSeconds(0.5f);
    }
    l.world.StepFrames(2);
    EXPECT_TRUE(l.director->Trash1bool);
    EXPECT_EQ(Stored(PrefsConstants::Total_Trash_Pick), 1);
}

}  // namespace
