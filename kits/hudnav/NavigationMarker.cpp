/*
 * Lists a marker for the HUD and mini-map while it is enabled, and gives them its tracked point
 * and caption. The displays find markers through the shared list behind Active, so joining and
 * leaving it is what makes a marker appear and vanish.
 */
#include "kits/hudnav/NavigationMarker.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace kits {

ENGINE_REGISTER(NavigationMarker);

void NavigationMarker::Bind(engine::TypeBuilder<NavigationMarker>& t) {
    t.field("icon", &NavigationMarker::icon);
    t.field("color", &NavigationMarker::color);
    t.field("label", &NavigationMarker::label);
    t.field("showDistance", &NavigationMarker::showDistance);
    t.field("showOffScreen", &NavigationMarker::showOffScreen);
    t.field("showOnMiniMap", &NavigationMarker::showOnMiniMap);
    t.field("offset", &NavigationMarker::offset);
    t.field("hideWithin", &NavigationMarker::hideWithin);
    // Written by the HUD each frame; listed so scripts and tools can read them.
    t.field("visible", &NavigationMarker::visible);
    t.field("onScreen", &NavigationMarker::onScreen);
    t.field("distance", &NavigationMarker::distance);
}

void NavigationMarker::OnEnable() {
    engine::EnabledList<NavigationMarker>::Add(this);
}

void NavigationMarker::OnDisable() {
    engine::EnabledList<NavigationMarker>::Remove(this);
    // The HUD no longer visits a marker that left the list, so these flags would otherwise keep
    // their last values.
    visible = false;
    onScreen = false;
}

engine::Vec3 NavigationMarker::TrackedPoint() const {
    // The offset is added along world axes and does not turn with the object.
    return transform().position() + offset;
}

std::string NavigationMarker::Caption() const {
    std::string out = label;
    if (showDistance) {
        if (!out.empty()) out += " ";
        // A distance of 12.9 reads "12m"; without a label there is no leading space.
        out += std::to_string(static_cast<long long>(std::trunc(distance))) + "m";
    }
    return out;
}

const std::vector<NavigationMarker*>& NavigationMarker::Active() {
    return engine::EnabledList<NavigationMarker>::All();
}

}  // namespace kits
