#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"

namespace kits {

// How the desktop house-ad network behaves, from the packaged resource "House Ads" (testers
// and tests point it at their own file to make ads fail or end early).
struct HouseAdSettings {
    static inline const std::string resourceName = "House Ads";

    bool fill = true;            // false: the network never has an ad
    float loadSeconds = 2;       // from a request (or the network's start) to a ready ad
    float videoSeconds = 12;     // length of a video card
    float skipAfterSeconds = 5;  // when a skippable video's skip button appears
    bool videosFail = false;     // every video fails to play (a rewarded one reports so)
    std::string catalogue = "ads/catalogue.json";
    std::string comment;  // free text for whoever edits the file

    static void Bind(engine::RecordBuilder<HouseAdSettings>& r) {
        r.field("comment", &HouseAdSettings::comment);
        r.field("fill", &HouseAdSettings::fill);
        r.field("loadSeconds", &HouseAdSettings::loadSeconds);
        r.field("videoSeconds", &HouseAdSettings::videoSeconds);
        r.field("skipAfterSeconds", &HouseAdSettings::skipAfterSeconds);
        r.field("videosFail", &HouseAdSettings::videosFail);
        r.field("catalogue", &HouseAdSettings::catalogue);
    }
};

// One of the studio's own promotions: a picture under assets/, a title, a line of text and
// the address its "Learn more" button opens.
struct HousePromotion {
    std::string title;
    std::string text;
    std::string image;
    std::string url;

    static void Bind(engine::RecordBuilder<HousePromotion>& r) {
        r.field("title", &HousePromotion::title);
        r.field("text", &HousePromotion::text);
        r.field("image", &HousePromotion::image);
        r.field("url", &HousePromotion::url);
    }
};

}  // namespace kits
