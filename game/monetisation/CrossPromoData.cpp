/*
 * Turns downloaded JSON text into a list of promoted games, strict about the document's shape and
 * lenient about single fields. Errors leave through `error` with an empty optional. On success
 * `error` must stay untouched, because CrossPromotionDataHandler::Download decides between retry
 * and use by whether that string is empty.
 */
#include "game/monetisation/CrossPromoData.h"

#include <nlohmann/json.hpp>

#include "engine/store/JsonText.h"

namespace roadside {

std::optional<CrossPromoData> CrossPromoData::Parse(const std::string& text, std::string& error) {
    // A downloaded text is outside input: read within the limits our own files are read with.
    std::string why;
    auto parsed = engine::JsonText::Parse(text, "cross-promotion document", &why);
    if (!parsed || !parsed->is_object()) {
        error = parsed ? "not a JSON object" : "not a JSON object (" + why + ")";
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    CrossPromoData data;
    auto units = doc.find("CrossPromoUnits");
    // A missing or null list is a valid document with no games, so the downloader does not
    // schedule a retry for it.
    if (units == doc.end() || units->is_null()) return data;
    if (!units->is_array()) {
        error = "CrossPromoUnits is not a list";
        return std::nullopt;
    }
    for (const auto& u : *units) {
        // One entry of the wrong type rejects the whole document, including the units already
        // read.
        if (!u.is_object()) {
            error = "a unit is not an object";
            return std::nullopt;
        }
        CrossPromoUnit unit;
        // A missing or non-string field stays empty and the unit is still added: {"GameUrl": 5}
        // gives a unit with two empty addresses that keeps its place in the order.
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
