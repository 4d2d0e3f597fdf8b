#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace roadside {

// Keys of analytics event parameters; the posted key is the enumerator's own name.
enum class EventParameter : int32_t {
    Level,
    Click,
    Select,
    Unlocked,
    Task,
    Car_Count,
    Trash_Picked,
    Trash_Thrown_In_Dustbin,
    Gas_Cash,
    Count,
    Total_Gas_Ordered_Count,
    PetrolValue,
    Without_Served_Cars_Count,
    Without_Served_Customers_Count,
};

inline constexpr int kEventParameterCount = 14;

std::string EventParameterName(EventParameter p);
std::optional<EventParameter> EventParameterFromName(const std::string& name);

}  // namespace roadside
