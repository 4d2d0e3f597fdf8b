/*
 * Translates event parameters to and from the text used for them in analytics. FlurryEventsHandler
 * calls EventParameterName for each key it posts, and EventParameterFromName goes the other way.
 * Both use one table indexed by the enumerator's number, while the engine has its own name list
 * for scene data.
 */
#include "game/monetisation/EventParameter.h"

#include <array>

#include "engine/core/TypeBuilder.h"

namespace roadside {

namespace {
// Position is meaning here: entry 3, "Unlocked", belongs to the enumerator with value 3. A new
// parameter needs its place in the enum, the count, this table and the engine list below.
const std::array<const char*, kEventParameterCount> kNames = {
    "Level",
    "Click",
    "Select",
    "Unlocked",
    "Task",
    "Car_Count",
    "Trash_Picked",
    "Trash_Thrown_In_Dustbin",
    "Gas_Cash",
    "Count",
    "Total_Gas_Ordered_Count",
    "PetrolValue",
    "Without_Served_Cars_Count",
    "Without_Served_Customers_Count",
};
}  // namespace

// Scene files name the values too.
ENGINE_ENUM_NAMES(EventParameter, {"Level", EventParameter::Level}, {"Click", EventParameter::Click},
                  {"Select", EventParameter::Select}, {"Unlocked", EventParameter::Unlocked},
                  {"Task", EventParameter::Task}, {"Car_Count", EventParameter::Car_Count},
                  {"Trash_Picked", EventParameter::Trash_Picked},
                  {"Trash_Thrown_In_Dustbin", EventParameter::Trash_Thrown_In_Dustbin},
                  {"Gas_Cash", EventParameter::Gas_Cash}, {"Count", EventParameter::Count},
                  {"Total_Gas_Ordered_Count", EventParameter::Total_Gas_Ordered_Count},
                  {"PetrolValue", EventParameter::PetrolValue},
                  {"Without_Served_Cars_Count", EventParameter::Without_Served_Cars_Count},
                  {"Without_Served_Customers_Count", EventParameter::Without_Served_Customers_Count});

std::string EventParameterName(EventParameter e) {
    const int i = static_cast<int>(e);
    // A number outside 0 to 13 comes back as its digits, so 14 gives "14" and the table is never
    // read out of bounds.
    if (i < 0 || i >= kEventParameterCount) return std::to_string(i);
    return kNames[static_cast<size_t>(i)];
}

std::optional<EventParameter> EventParameterFromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<EventParameter>(i);
    return std::nullopt;
}

}  // namespace roadside
