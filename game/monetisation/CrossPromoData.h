#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/monetisation/CrossPromoUnit.h"

namespace roadside {

// The cross-promotion document: the promoted games in display order.
struct CrossPromoData {
    std::vector<CrossPromoUnit> CrossPromoUnits;

    // Maps a downloaded document onto the record; fields it does not know are ignored. Null
    // with the reason in `error` when the text is not such a document.
    static std::optional<CrossPromoData> Parse(const std::string& text, std::string& error);
};

}  // namespace roadside
