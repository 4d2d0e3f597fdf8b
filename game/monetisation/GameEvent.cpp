/*
 * Holds the texts under which game events are posted to analytics, and converts between them and
 * GameEvent values. FlurryEventsHandler's overloads that take an event or a number pass through
 * GameEventName, so what it returns is exactly what gets recorded and sent. GameEventFromName
 * searches the same table in the other direction. The table depends on the enum's order, whereas
 * the engine's list pairs each text with its enumerator explicitly.
 */
#include "game/monetisation/GameEvent.h"

#include <array>

#include "engine/core/TypeBuilder.h"

namespace roadside {

namespace {
// The index is the enumerator's value: GameStart is 0, LevelSelect is 9 and Petrol_Ended is 46.
// Swapping two entries still compiles but posts each event under the other's name. If
// kGameEventCount grows without a new text here, the last slot is a null pointer, which must not
// reach std::string; a text too many does not compile. Spellings are part of the posted data, so
// changing one starts a differently named event.
const std::array<const char*, kGameEventCount> kNames = {
    "GameStart",
    "PlayBtn",
    "SettingBtn",
    "RateUsBtn",
    "MoreGameBtn",
    "PrivacyBtn",
    "ExitBtn",
    "ShopBtn",
    "ModeSelect",
    "LevelSelect",
    "ItemSelect",
    "LevelPlay",
    "LevelComplete",
    "LevelFail",
    "RewardAdShowBtn",
    "RewardAdShowSuccess",
    "PauseBtn",
    "ResumeBtn",
    "RetryBtn",
    "NextBtn",
    "HomeBtn",
    "ComputerBtn",
    "TrashGrabBtn",
    "BasketBtn",
    "PatrolOrder",
    "Patrol_Order_Filling_Complete",
    "Patrol_Filling_Complete",
    "No_Patrol_FillingP_to_Car",
    "Cross_Promotion_AD_Clicked",
    "Cross_Promotion_AD_Crossed",
    "No_Internet_Opened",
    "No_Internet_Closed",
    "Patrol_Filling_Tutorial_Done",
    "Trash_Pick_Task_Done",
    "Gas_Order_Task_Done",
    "Restaurant_Unlock_Tutorial_Done",
    "Restaurant_Customer_order_Done",
    "Shop_Customer_Orde_Done",
    "Gas_Order",
    "Gas_Order_Complete",
    "Trash_Pick",
    "car_customer_left",
    "Shop_Customer_Left",
    "Restaurant_customer_Left",
    "Car_Wash_Done",
    "Trash_Thrown_In_Dustbin",
    "Petrol_Ended",
};
}  // namespace

// Scene files name the values too.
ENGINE_ENUM_NAMES(GameEvent, {"GameStart", GameEvent::GameStart}, {"PlayBtn", GameEvent::PlayBtn},
                  {"SettingBtn", GameEvent::SettingBtn}, {"RateUsBtn", GameEvent::RateUsBtn},
                  {"MoreGameBtn", GameEvent::MoreGameBtn}, {"PrivacyBtn", GameEvent::PrivacyBtn},
                  {"ExitBtn", GameEvent::ExitBtn}, {"ShopBtn", GameEvent::ShopBtn},
                  {"ModeSelect", GameEvent::ModeSelect}, {"LevelSelect", GameEvent::LevelSelect},
                  {"ItemSelect", GameEvent::ItemSelect}, {"LevelPlay", GameEvent::LevelPlay},
                  {"LevelComplete", GameEvent::LevelComplete}, {"LevelFail", GameEvent::LevelFail},
                  {"RewardAdShowBtn", GameEvent::RewardAdShowBtn},
                  {"RewardAdShowSuccess", GameEvent::RewardAdShowSuccess}, {"PauseBtn", GameEvent::PauseBtn},
                  {"ResumeBtn", GameEvent::ResumeBtn}, {"RetryBtn", GameEvent::RetryBtn},
                  {"NextBtn", GameEvent::NextBtn}, {"HomeBtn", GameEvent::HomeBtn},
                  {"ComputerBtn", GameEvent::ComputerBtn}, {"TrashGrabBtn", GameEvent::TrashGrabBtn},
                  {"BasketBtn", GameEvent::BasketBtn}, {"PatrolOrder", GameEvent::PatrolOrder},
                  {"Patrol_Order_Filling_Complete", GameEvent::Patrol_Order_Filling_Complete},
                  {"Patrol_Filling_Complete", GameEvent::Patrol_Filling_Complete},
                  {"No_Patrol_FillingP_to_Car", GameEvent::No_Patrol_FillingP_to_Car},
                  {"Cross_Promotion_AD_Clicked", GameEvent::Cross_Promotion_AD_Clicked},
                  {"Cross_Promotion_AD_Crossed", GameEvent::Cross_Promotion_AD_Crossed},
                  {"No_Internet_Opened", GameEvent::No_Internet_Opened},
                  {"No_Internet_Closed", GameEvent::No_Internet_Closed},
                  {"Patrol_Filling_Tutorial_Done", GameEvent::Patrol_Filling_Tutorial_Done},
                  {"Trash_Pick_Task_Done", GameEvent::Trash_Pick_Task_Done},
                  {"Gas_Order_Task_Done", GameEvent::Gas_Order_Task_Done},
                  {"Restaurant_Unlock_Tutorial_Done", GameEvent::Restaurant_Unlock_Tutorial_Done},
                  {"Restaurant_Customer_order_Done", GameEvent::Restaurant_Customer_order_Done},
                  {"Shop_Customer_Orde_Done", GameEvent::Shop_Customer_Orde_Done},
                  {"Gas_Order", GameEvent::Gas_Order}, {"Gas_Order_Complete", GameEvent::Gas_Order_Complete},
                  {"Trash_Pick", GameEvent::Trash_Pick}, {"car_customer_left", GameEvent::car_customer_left},
                  {"Shop_Customer_Left", GameEvent::Shop_Customer_Left},
                  {"Restaurant_customer_Left", GameEvent::Restaurant_customer_Left},
                  {"Car_Wash_Done", GameEvent::Car_Wash_Done},
                  {"Trash_Thrown_In_Dustbin", GameEvent::Trash_Thrown_In_Dustbin},
                  {"Petrol_Ended", GameEvent::Petrol_Ended});

// Accepts values that match no enumerator, because FlurryEventsHandler::PostEvent(int) casts
// whatever number a button or event list supplies.
std::string GameEventName(GameEvent e) {
    const int i = static_cast<int>(e);
    // The range test must come before the cast to size_t, which would turn -1 into a huge index.
    // With 47 events, 46 yields "Petrol_Ended" while 47 yields "47".
    if (i < 0 || i >= kGameEventCount) return std::to_string(i);
    return kNames[static_cast<size_t>(i)];
}

// Compares the whole text with case intact, so "car_customer_left" is found and
// "Car_Customer_Left" is not. Digits produced by GameEventName for an unknown number are not
// turned back into a value; they give an empty optional, as does any other text missing from the
// table.
std::optional<GameEvent> GameEventFromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<GameEvent>(i);
    return std::nullopt;
}

}  // namespace roadside
