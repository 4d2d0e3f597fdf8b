#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace roadside {

// What the player did, as reported to analytics. The posted event name is the enumerator's
// own name, spelled exactly as declared here.
enum class GameEvent : int32_t {
    GameStart,
    PlayBtn,
    SettingBtn,
    RateUsBtn,
    MoreGameBtn,
    PrivacyBtn,
    ExitBtn,
    ShopBtn,
    ModeSelect,
    LevelSelect,
    ItemSelect,
    LevelPlay,
    LevelComplete,
    LevelFail,
    RewardAdShowBtn,
    RewardAdShowSuccess,
    PauseBtn,
    ResumeBtn,
    RetryBtn,
    NextBtn,
    HomeBtn,
    ComputerBtn,
    TrashGrabBtn,
    BasketBtn,
    PatrolOrder,
    Patrol_Order_Filling_Complete,
    Patrol_Filling_Complete,
    No_Patrol_FillingP_to_Car,
    Cross_Promotion_AD_Clicked,
    Cross_Promotion_AD_Crossed,
    No_Internet_Opened,
    No_Internet_Closed,
    Patrol_Filling_Tutorial_Done,
    Trash_Pick_Task_Done,
    Gas_Order_Task_Done,
    Restaurant_Unlock_Tutorial_Done,
    Restaurant_Customer_order_Done,
    Shop_Customer_Orde_Done,
    Gas_Order,
    Gas_Order_Complete,
    Trash_Pick,
    car_customer_left,
    Shop_Customer_Left,
    Restaurant_customer_Left,
    Car_Wash_Done,
    Trash_Thrown_In_Dustbin,
    Petrol_Ended,
};

inline constexpr int kGameEventCount = 47;

// The declared name; a number outside the vocabulary is named by its digits.
std::string GameEventName(GameEvent e);
std::optional<GameEvent> GameEventFromName(const std::string& name);

}  // namespace roadside
