/*
 * Keeps a pool of blips in step with the active markers. Each LateUpdate clears the used flags,
 * finds or creates a blip for each marker that wants one, positions it with MapPoint and flags it;
 * the closing sweep then hides what stayed unflagged and drops entries that lost their marker or
 * object. The pool is keyed by the marker's instance id, so a blip is reused from frame to frame.
 */
#include "kits/hudnav/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kits {

ENGINE_REGISTER(MiniMap);

void MiniMap::Bind(engine::TypeBuilder<MiniMap>& t) {
    t.field("player", &MiniMap::player);
    t.field("range", &MiniMap::range);
    t.field("rotateWithPlayer", &MiniMap::rotateWithPlayer);
    t.field("blipSize", &MiniMap::blipSize);
}

// Height is ignored: only the x and z offsets count. With the player at the origin, yaw 90, a
// target at (30, 0, 0), range 60 and radius 50, forward is +X, so the point is (0, 30) before
// scaling and (0, 25) after. Without rotation it is (25, 0).
engine::Vec2 MiniMap::MapPoint(const engine::Vec3& playerPos, float playerYawDegrees,
                               const engine::Vec3& target, float range, float radius, bool rotate,
                               bool* clamped) {
    const engine::Vec3 rel = target - playerPos;
    engine::Vec2 p;
    if (rotate) {
        // Yaw 0 faces -Z; turning towards +X is positive.
        const float yaw = glm::radians(playerYawDegrees);
        const engine::Vec3 forward{std::sin(yaw), 0, -std::cos(yaw)};
        const engine::Vec3 right{std::cos(yaw), 0, std::sin(yaw)};
        p = {glm::dot(rel, right), glm::dot(rel, forward)};
    } else {
        p = {rel.x, -rel.z};
    }
    // A range of zero or less puts the blip at the centre instead of dividing by zero.
    p *= range > 0 ? radius / range : 0.0f;
    const float len = glm::length(p);
    const bool outside = len > radius;
    if (outside && len > 0) p *= radius / len;
    if (clamped) *clamped = outside;
    return p;
}

engine::GameObject* MiniMap::BlipFor(NavigationMarker& marker) {
    // Indexing adds an empty slot for a marker seen for the first time; the code below fills it.
    Blip& slot = blips_[marker.InstanceId()];
    if (slot.object) return slot.object.get();
    slot.marker = &marker;
    engine::GameObject* blip = world().CreateGameObject("Blip " + marker.gameObject().name, &transform());
    auto* rect = blip->AddComponent<engine::RectTransform>();
    rect->sizeDelta = blipSize;
    blip->AddComponent<engine::Image>()->raycastTarget = false;
    slot.object = blip;
    return blip;
}

void MiniMap::LateUpdate() {
    // Without a player no flag is set again, so the sweep hides all blips.
    for (auto& [id, slot] : blips_) slot.used = false;
    if (player) {
        const engine::Vec3 f = player->forward();
        // Matches the yaw convention of MapPoint: a forward of (1, 0, 0) gives 90.
        const float yaw = glm::degrees(std::atan2(f.x, -f.z));
        engine::Vec2 size{100, 100};
        if (auto* own = GetComponent<engine::RectTransform>()) size = own->RectSize();
        // Half a blip comes off so that blips on the rim stay inside the map: 200 by 160 with
        // 12-unit blips gives 80 - 6 = 74. The floor of 1 keeps the radius positive on a tiny map.
        const float radius = std::max(std::min(size.x, size.y) * 0.5f - blipSize.x * 0.5f, 1.0f);
        for (NavigationMarker* marker : NavigationMarker::Active()) {
            if (&marker->gameObject().world() != &world() || !marker->showOnMiniMap) continue;
            engine::GameObject* blip = BlipFor(*marker);
            blip->SetActive(true);
            if (auto* rect = blip->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = MapPoint(player->position(), yaw, marker->TrackedPoint(), range,
                                                  radius, rotateWithPlayer);
            if (auto* image = blip->GetComponent<engine::Image>()) {
                image->color = marker->color;
                image->sprite = marker->icon;
            }
            blips_[marker->InstanceId()].used = true;
        }
    }
    for (auto it = blips_.begin(); it != blips_.end();) {
        if (!it->second.marker || !it->second.object) {
            if (it->second.object) engine::Destroy(it->second.object.get());
            // erase returns the next entry, so this path must not advance the iterator again.
            it = blips_.erase(it);
            continue;
        }
        if (!it->second.used) it->second.object->SetActive(false);
        ++it;
    }
}

}  // namespace kits
