/*
 * Moves one customer from its car to a seat and back, as a set of flags that Update reads each
 * frame. Being seated starts TIMMER; its end, or DealDone, sets timeup, which silences Update and
 * sends the customer towards CarPos. From there OnTriggerEnter, or Timer when the car is near,
 * gives the character to PlayerInOut. DealDone does not end the countdown, so StopTimer has to be
 * called before a deal, as the shop counter does when it opens.
 */
#include "game/business/PlayerAgentHandler.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/business/resturentHandler.h"
#include "game/characters/PlayerInOut.h"
#include "game/fuel/ChangeDot.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"
#include "kits/hudnav/NavigationMarker.h"

namespace roadside {

ENGINE_REGISTER(PlayerAgentHandler);

void PlayerAgentHandler::Bind(engine::TypeBuilder<PlayerAgentHandler>& t) {
    t.field("shopcustomer", &PlayerAgentHandler::shopcustomer);
    t.field("BenchPos", &PlayerAgentHandler::BenchPos);
    t.field("Shoprackpos", &PlayerAgentHandler::Shoprackpos);
    t.field("CarPos", &PlayerAgentHandler::CarPos).required();
    t.field("agent", &PlayerAgentHandler::agent);
    t.field("Anim", &PlayerAgentHandler::Anim);
    t.field("TimerImg", &PlayerAgentHandler::TimerImg).required();
    t.field("Bag", &PlayerAgentHandler::Bag);
    t.field("dealstart", &PlayerAgentHandler::dealstart);
    t.field("isit", &PlayerAgentHandler::isit);
    t.field("timeup", &PlayerAgentHandler::timeup);
    t.field("TimeOut", &PlayerAgentHandler::TimeOut);
    t.field("rackposdone", &PlayerAgentHandler::rackposdone);
    t.field("rACKpoS", &PlayerAgentHandler::rACKpoS);
    t.field("TIMETOWAIT", &PlayerAgentHandler::TIMETOWAIT);
    t.op("Reset", &PlayerAgentHandler::Reset);
    t.op("StopTimer", &PlayerAgentHandler::StopTimer);
    t.op("DealDone", &PlayerAgentHandler::DealDone);
    t.op("Timer", &PlayerAgentHandler::Timer);
}

void PlayerAgentHandler::Awake() {
    instance = this;
}

void PlayerAgentHandler::OnEnable() {
    // The agent joins the mesh only now that the customer stands beside its car: an agent
    // snaps its object onto the mesh as it is enabled, which would pull a seated driver out
    // through the car body.
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    // Once timeup is set, Timer and DealDone decide when the agent comes on, so enabling the
    // component leaves it alone.
    if (agent && !timeup) agent->SetEnabled(true);
}

void PlayerAgentHandler::Start() {
    if (!Anim) Anim = GetComponent<engine::Animator>();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    LookUpPlaces();
    // True means no deal can be offered: ShopItemsHandler::triggerInShop refuses such a customer.
    // Arrive clears it at the seat.
    dealstart = true;
}

// Searches once, even if nothing is found. A tagged object replaces a place set in the scene;
// without one the set place stays, and Update checks the result.
void PlayerAgentHandler::LookUpPlaces() {
    if (placesLooked_) return;
    placesLooked_ = true;
    auto& w = engine::World::Current();
    const char* benchTag = shopcustomer ? "ShopPos" : "Bench";
    if (engine::GameObject* bench = w.FindWithTag(benchTag)) BenchPos = &bench->transform();
    if (shopcustomer)
        if (engine::GameObject* rack = w.FindWithTag("ShopRackPos")) Shoprackpos = &rack->transform();
}

void PlayerAgentHandler::Update() {
    if (timeup) return;
    if (!BenchPos || (shopcustomer && !Shoprackpos)) {
        // Nowhere to go: say so once and take the customer home rather than hold its car on
        // the bay for good.
        if (!missingPlaceLogged_) {
            missingPlaceLogged_ = true;
            engine::Log::Error(gameObject().Path() + ": PlayerAgentHandler finds no object tagged \"" +
                               (!BenchPos ? (shopcustomer ? "ShopPos" : "Bench") : "ShopRackPos") +
                               "\"; the customer goes back to its car");
        }
        // Sets timeup, so the next frame returns at the top of Update instead of coming here
        // again.
        DealDone();
        return;
    }
    if (shopcustomer)
        ShopStep();
    else
        RestaurantStep();
}

void PlayerAgentHandler::RestaurantStep() {
    // At exactly 3.0 the customer still walks, at 2.9 it sits. SitAtBench then puts it on the
    // bench itself, so later frames measure about 0 and go straight to the seated part.
    if (glm::distance(transform().position(), BenchPos->position()) >= BenchReach) {
        SetKinematic();
        WalkTo(*BenchPos);
        return;
    }
    // Lets the arrival happen once. Without it each frame would start another TIMMER, and all of
    // them would count TIMETOWAIT down together.
    if (!isit) {
        Arrive();
        if (resturentHandler::instance) resturentHandler::instance->ShowArriveMsg();
        StartRoutine(TIMMER());
    }
    SitAtBench();
}

// Goes through three stages told apart by two flags: both false walks to the rack, rACKpoS alone
// waits for RackPause, and rackposdone leads on to the counter.
void PlayerAgentHandler::ShopStep() {
    float toRack = glm::distance(transform().position(), Shoprackpos->position());
    if (toRack <= ShopReach && !rackposdone) {
        if (!rACKpoS) {
            // Set before the routine starts, so that the frames during its 2.1 s neither start a
            // second pause nor walk on.
            rACKpoS = true;
            if (agent) agent->SetEnabled(false);
            SetSit(true);
            StartRoutine(RackPause());
        }
    } else if (!rackposdone && !rACKpoS) {
        SetKinematic();
        WalkTo(*Shoprackpos);
    }

    float toCounter = glm::distance(transform().position(), BenchPos->position());
    if (toCounter <= ShopReach && rackposdone) {
        if (!isit) {
            Arrive();
            // The shop counter is built on this customer; it may not be in the scene.
            engine::Component* counter = ByName::Find("ShopItemsHandler");
            ByName::Call(counter, "ShowArriveMsg");
            // The counter finds its customer through this reference; without it triggerInShop
            // would show no button and GenerateItems could not stop the timer.
            if (ChangeDot::Instance) ChangeDot::Instance->ShopCustomer = &gameObject();
            StartRoutine(TIMMER());
            ByName::Call(counter, "showItem");
        }
        SitAtBench();
    } else if (rackposdone) {
        WalkTo(*BenchPos);
    }
}

// Turns for 0.1 s and holds for 2 s more. The agent is switched on before WalkTo, which ignores a
// disabled agent, and rackposdone then lets ShopStep take over the walk to the counter.
engine::Routine PlayerAgentHandler::RackPause() {
    engine::tween::Rotate(transform(), engine::Vec3(0, 0, 0), RackTurnSeconds).SetLink(*this);
    co_await engine::WaitForSeconds(RackTurnSeconds + RackHoldSeconds);
    if (agent) {
        agent->SetEnabled(true);
        agent->isStopped = false;
    }
    SetSit(false);
    rackposdone = true;
    if (BenchPos) WalkTo(*BenchPos);
}

// Switches the agent off first, because SitAtBench sets the position by hand. Clearing dealstart
// is what opens the customer to a deal, and isit keeps this from running again.
void PlayerAgentHandler::Arrive() {
    if (agent) agent->SetEnabled(false);
    dealstart = false;
    isit = true;
    SetMarker(true);
    SetCapsuleTrigger(true);
    if (TimerImg) TimerImg->SetActive(true);
}

void PlayerAgentHandler::SitAtBench() {
    SetSit(true);
    // Repeated each frame of the wait, so the character stays exactly on the seat.
    transform().SetPositionAndRotation(BenchPos->position(), BenchPos->rotation());
}

// Counts 90 steps of one second and then treats the customer as lost. StopTimer ends it early, and
// then neither the penalty nor the unserved count is applied.
engine::Routine PlayerAgentHandler::TIMMER() {
    TIMETOWAIT = WaitSeconds;
    SetTimerFill(1.0f);
    while (TIMETOWAIT > 0) {
        co_await engine::WaitForSeconds(1);
        TIMETOWAIT -= 1;
        // The cast keeps the division in floats: with 45 s left the fill is 45 / 90 = 0.5, where
        // whole numbers would give 0 after the first second.
        SetTimerFill(static_cast<float>(TIMETOWAIT) / WaitSeconds);
    }
    // Closes the deal before the customer leaves, so triggerInShop no longer offers the button.
    dealstart = true;
    if (TimerImg) TimerImg->SetActive(false);
    Timer();
    auto& store = engine::World::Current().store();
    if (shopcustomer) {
        // The new count includes this customer: a stored 4 becomes 5 in the store and in the
        // event.
        int left = store.GetInt(PrefsConstants::Total_Shop_Customers_Without_Served) + 1;
        store.SetInt(PrefsConstants::Total_Shop_Customers_Without_Served, left);
        if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
            analytics->PostEvent(GameEvent::Shop_Customer_Left,
                                 {{EventParameter::Without_Served_Customers_Count, std::to_string(left)}});
        // The unsold products leave with the customer; showItem lays out a new set for the next
        // one.
        ByName::Call(ByName::Find("ShopItemsHandler"), "DestriItems");
    } else {
        int left = store.GetInt(PrefsConstants::Total_Restaurants_Customers_Without_Served) + 1;
        store.SetInt(PrefsConstants::Total_Restaurants_Customers_Without_Served, left);
        if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
            analytics->PostEvent(GameEvent::Restaurant_customer_Left,
                                 {{EventParameter::Without_Served_Customers_Count, std::to_string(left)}});
    }
    // Comes last because it stops this routine too, along with any other on the component.
    StopAllRoutines();
}

// Ends the wait unserved at a cost of 5 from Total_RP. Closer than 5.0 to CarPos the customer is
// seated at once; otherwise TimeOut is set, it walks, and OnTriggerEnter finishes the trip.
void PlayerAgentHandler::Timer() {
    timeup = true;
    auto& store = engine::World::Current().store();
    store.SetInt(PrefsConstants::Total_RP, store.GetInt(PrefsConstants::Total_RP) - UnservedRpPenalty);
    if (CarPos && glm::distance(transform().position(), CarPos->position()) < CarReach) {
        engine::Log::Info("Reach");
        BackInCar();
        // Near enough to step straight in: open the door again without walking.
        if (auto* seat = GetComponent<PlayerInOut>()) seat->DoorOpenAgain();
        return;
    }
    TimeOut = true;
    SetSit(false);
    if (agent) agent->SetEnabled(true);
    SetMarker(false);
    if (CarPos) WalkTo(*CarPos);
    SetCapsuleTrigger(true);
}

void PlayerAgentHandler::DealDone() {
    // Without this, Update would keep putting the customer back on its seat while it tries to
    // leave.
    timeup = true;
    SetMarker(false);
    SetSit(false);
    if (agent) {
        agent->SetEnabled(true);
        agent->isStopped = false;
    }
    if (CarPos) WalkTo(*CarPos);
    SetCapsuleTrigger(true);
}

// Halts RackPause as well as TIMMER, since both are routines of this component.
void PlayerAgentHandler::StopTimer() {
    if (TimerImg) TimerImg->SetActive(false);
    CancelInvoke("Timer");
    StopAllRoutines();
}

// Puts the visit's flags and the timer picture back to their starting state. It leaves timeup as
// it is, so Update goes on returning early after a reset.
void PlayerAgentHandler::Reset() {
    dealstart = true;
    TimeOut = false;
    isit = false;
    rackposdone = false;
    rACKpoS = false;
    TIMETOWAIT = WaitSeconds;
    if (TimerImg) TimerImg->SetActive(false);
    SetTimerFill(1.0f);
    if (Bag) Bag->SetActive(false);
}

void PlayerAgentHandler::OnTriggerEnter(engine::Collider& other) {
    // Until timeup is set the trigger counts for nothing; otherwise a customer who has just got
    // out beside its car would be put back in.
    if (!timeup || !other.gameObject().CompareTag("CarPos")) return;
    // Only the point at its own car: walking past another parked car must not seat the
    // customer in the wrong one.
    engine::GameObject* car = OwnCar();
    // With no CarPos there is no car to compare, and any trigger tagged "CarPos" is accepted.
    if (car && &other.transform().root()->gameObject() != car) return;
    BackInCar();
    Reset();
}

// Switches this component off before PlayerInOut goes on, so that the two do not steer the
// character at the same time.
void PlayerAgentHandler::BackInCar() {
    if (agent) agent->SetEnabled(false);
    SetCapsuleTrigger(true);
    SetEnabled(false);
    if (auto* seat = GetComponent<PlayerInOut>()) {
        seat->SetEnabled(true);
        // Out of the car the seat logic still reads "out"; clearing it starts the way in.
        seat->checkothercar = false;
    }
}

engine::GameObject* PlayerAgentHandler::OwnCar() const {
    if (!CarPos) return nullptr;
    return &CarPos->root()->gameObject();
}

// Can be called each frame with the same target. A goal moved from x = 4.00 to 4.03 keeps the
// current path, one moved to 4.10 asks for a new one. With the agent missing or off it does
// nothing.
void PlayerAgentHandler::WalkTo(const engine::Transform& target) {
    if (!agent || !agent->enabled()) return;
    // Planning a route is not free: ask again only when the goal moved.
    engine::Vec3 goal = target.position();
    if (agent->hasPath() && glm::distance(agent->destination(), goal) < 0.05f) return;
    agent->SetDestination(goal);
}

void PlayerAgentHandler::SetSit(bool on) {
    if (Anim) Anim->SetBool("Sit", on);
}

void PlayerAgentHandler::SetMarker(bool on) {
    if (auto* marker = GetComponent<kits::NavigationMarker>()) marker->SetEnabled(on);
}

void PlayerAgentHandler::SetCapsuleTrigger(bool on) {
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->isTrigger = on;
}

void PlayerAgentHandler::SetKinematic() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void PlayerAgentHandler::SetTimerFill(float amount) {
    // Checks the child count before GetChild(0), so a timer picture without children is simply
    // left as it is.
    if (!TimerImg || TimerImg->transform().childCount() == 0) return;
    if (auto* img = TimerImg->transform().GetChild(0)->gameObject().GetComponent<engine::Image>())
        img->fillAmount = amount;
}

}  // namespace roadside
