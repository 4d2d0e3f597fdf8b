#pragma once

#include <string>

namespace roadside {

// The literal keys of the stored progress, and the scene names every scene change uses.
//
// The scene names are copies taken from the settings object the first time any of them is
// read (all seven at once, in a fixed order); later changes to the settings object do not
// reach them. They are functions because the copy must wait for the settings asset, which is
// loaded through the running world.
class PrefsConstants {
  public:
    PrefsConstants() = delete;

    static const std::string& MAIN_MENU_SCENE_NAME();
    static const std::string& LOADING_SCENE_NAME();
    static const std::string& START_UP_LOADING_SCENE_NAME();
    static const std::string& GAMEPLAY_SCENE_NAME();
    static const std::string& GAME_COMPLETE_SCENE_NAME();
    static const std::string& LEVEL_SELECTION_SCENE_NAME();
    static const std::string& GARAGE_SCENE_NAME();

    static inline const std::string UNLOCKED_LEVELS_COUNT = "UnlockedLevelsCount";
    static inline const std::string SELECTED_LEVEL = "SelectedLevel";
    static inline const std::string TOTAL_LEVELS = "TotalLevels";
    static inline const std::string FREE_MODE = "FreeMode";
    static inline const std::string SELECTED_PLAYER = "SelectedVehicle";
    static inline const std::string UNLOCKED_VEHICLE = "UnlockedVehicle";
    static inline const std::string VEHICLE_COLOR_PREF = "VehicleColorPref";
    static inline const std::string AFTER_LOADING_SCENE_NAME = "SceneToLoad";
    static inline const std::string TOTAL_COINS = "TotalCoins";
    static inline const std::string TOTAL_GAS = "TotalGas";
    static inline const std::string RATE_US_DIALOG_COUNT = "RateUsDialogCount";
    static inline const std::string CODE = "Code";
    static inline const std::string SHOW_HELP = "ShowHelp";
    static inline const std::string FIRST_TIME_USE = "FirstTimeUse";
    static inline const std::string FIRST_DUST = "FirstTimeDust";
    static inline const std::string GAME_DUST = "GameDust";
    static inline const std::string GAME_STARTINGANIMATION = "FirsAnimation";
    static inline const std::string Total_RP = "Rp";
    static inline const std::string Patrol_Task = "PetrolTask";
    static inline const std::string Trash_Task = "TrashTask";
    static inline const std::string Gas_Order = "Gas_Order";
    static inline const std::string All_Task_Done = "TasksDone";
    static inline const std::string Resturant_Mode_Unlock = "ResturentUnlock";
    static inline const std::string Shop_Mode_Unlock = "ShopModeUnlock";
    static inline const std::string Total_Car_Gas = "GasFillCars";
    static inline const std::string Total_Cars_Without_Served = "TotalCarsWithoutServed";
    static inline const std::string Total_Shop_Customers_Without_Served = "TotalShopCustomersWithoutServed";
    static inline const std::string Total_Restaurants_Customers_Without_Served =
        "TotalRestaurantCustomersWithoutServed";
    static inline const std::string Total_Wash_Car = "CarWash";
    static inline const std::string Total_Gas_Orders = "GasOrders";
    static inline const std::string Total_Trash_Pick = "TrashPick";
    static inline const std::string Total_Trash_Thrown_In_Dustbin = "TrashThrownInDustbin";
    static inline const std::string Total_Restaurant_CustomerDeal = "RestarauntDeals";
    static inline const std::string Total_Shop_CustomerDeal = "ShopDeals";
    static inline const std::string Car_Wash_Unlock = "CarwashUnlock";
    static inline const std::string SelectedLevel = "SelectedLevel";
    static inline const std::string UnlockedLevels = "UnlockedLevels";
    static inline const std::string CurrentGun = "CurrentGun";
    static inline const std::string WELCOME_BONUS_CLAIMED = "WelcomeBonusClaimed";

    // Composite keys: the prefix followed directly by the index or name, no separator.
    static std::string UnlockedVehicleKey(int index);
    static std::string CodeKey(const std::string& codeTypeName);

  private:
    struct SceneNames;
    static const SceneNames& Scenes();
};

}  // namespace roadside
