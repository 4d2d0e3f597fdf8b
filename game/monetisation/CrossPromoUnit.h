#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"

namespace roadside {

// One promoted game of the cross-promotion document.
struct CrossPromoUnit {
    std::string GameUrl;
    std::string IconUrl;

    static void Bind(engine::RecordBuilder<CrossPromoUnit>& r) {
        r.field("GameUrl", &CrossPromoUnit::GameUrl);
        r.field("IconUrl", &CrossPromoUnit::IconUrl);
    }
};

}  // namespace roadside
