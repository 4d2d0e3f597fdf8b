#include "game/monetisation/CrossPromoData.h"

#include <nlohmann/json.hpp>

namespace roadside {

std::optional<CrossPromoData> CrossPromoData::Parse(const std::string& text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    CrossPromoData data;
    auto units = doc.find("CrossPromoUnits");
    if (units == doc.end() || units->is_null()) return data;
    if (!units->is_array()) {
        error = "CrossPromoUnits is not a list";
        return std::nullopt;
    }
    for (const auto& u : *units) {
        if (!u.is_object()) {
            error = "a unit is not an object";
            return std::nullopt;
        }
        CrossPromoUnit unit;
        auto text_of = [&](const char* key, std::string& into) {
            auto it = u.find(key);
            if (it != u.end() && it->is_string()) into = it->get<std::string>();
        };
        text_of("GameUrl", unit.GameUrl);
        text_of("IconUrl", unit.IconUrl);
        data.CrossPromoUnits.push_back(std::move(unit));
    }
    return data;
}

}  // namespace roadside
