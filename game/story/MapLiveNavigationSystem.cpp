/*
 * Draws a guidance line from the player to a tagged destination along the navigation mesh, and
 * animates the line's texture as a sprite sheet. Update keeps the target current and reroutes
 * about once a second through Recompute, which stores the line's points in corners. When the
 * target goes inactive and no other tagged object is found, SwitchOff ends the guidance. The
 * texture animation runs in its own routine, restarted by OnEnable.
 */
#include "game/story/MapLiveNavigationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(MapLiveNavigationSystem);

void MapLiveNavigationSystem::Bind(engine::TypeBuilder<MapLiveNavigationSystem>& t) {
    t.field("destinationPointTag", &MapLiveNavigationSystem::destinationPointTag);
    t.field("YPos", &MapLiveNavigationSystem::YPos);
    t.field("columns", &MapLiveNavigationSystem::columns);
    t.field("rows", &MapLiveNavigationSystem::rows);
    t.field("framesPerSecond", &MapLiveNavigationSystem::framesPerSecond);
    t.field("target", &MapLiveNavigationSystem::target);
    t.field("elapsed", &MapLiveNavigationSystem::elapsed);
    t.field("index", &MapLiveNavigationSystem::index);
    t.field("corners", &MapLiveNavigationSystem::corners);
    t.field("lr", &MapLiveNavigationSystem::lr);
    t.field("player", &MapLiveNavigationSystem::player);
    t.op("setTarget", &MapLiveNavigationSystem::setTarget);
}

engine::GameObject* MapLiveNavigationSystem::FindDestination() const {
    if (destinationPointTag.empty()) return nullptr;
    return world().FindWithTag(destinationPointTag);
}

void MapLiveNavigationSystem::OnEnable() {
    if (engine::GameObject* found = FindDestination()) {
        target = &found->transform();
        engine::Log::Info("target Found");
    }
    // Deactivation stops routines, so the sheet starts playing again with every activation.
    StopRoutine(animation_);
    animation_ = StartRoutine(AnimateTexture());
}

void MapLiveNavigationSystem::Start() {
    path = engine::NavMeshPath();
    // Starting at 1 makes the first Update with any elapsed time route at once instead of a second
    // later.
    elapsed = 1;
    if (!lr) lr = GetComponent<engine::LineRenderer>();
    if (GameManager::Instance)
        if (engine::GameObject* p = GameManager::Instance->CurrentPlayer()) player = &p->transform();
}

void MapLiveNavigationSystem::Update() {
    // An inactive target counts as reached or withdrawn, so another object with the same tag takes
    // over. A null target does not switch the guidance off; it is searched for below.
    if (target && !target->gameObject().activeInHierarchy()) {
        engine::GameObject* next = FindDestination();
        if (!next) {
            SwitchOff();
            return;
        }
        target = &next->transform();
    }
    elapsed += engine::Time::deltaTime();
    if (elapsed > 1) {
        // Subtracting keeps the remainder, so 1.02 carries 0.02 into the next interval and the
        // rate does not drift.
        elapsed -= 1;
        // Enabled before any destination exists (the first task not shown yet): wait for one
        // to appear rather than route to nowhere, and draw nothing meanwhile.
        if (!target) {
            if (engine::GameObject* found = FindDestination()) {
                target = &found->transform();
                engine::Log::Info("target Found");
            }
        }
        if (target) Recompute();
    }
    if (target && target->gameObject().activeInHierarchy() && lr)
        lr->SetPositionCount(static_cast<int>(corners.size()));
}

void MapLiveNavigationSystem::Recompute() {
    if (!player || !target) return;
    // Emptied first, so that without an active mesh the line gets no points rather than the
    // previous route.
    path.ClearCorners();
    if (engine::NavMesh* mesh = engine::NavMesh::Active(world()))
        mesh->CalculatePath(player->position(), target->position(), path);
    corners = LineCorners(path.corners, player->position().y);
    if (lr) lr->SetPositions(corners);
}

std::vector<engine::Vec3> MapLiveNavigationSystem::LineCorners(std::vector<engine::Vec3> c,
                                                               float playerHeight) {
    // Lifts the points just above the player's height and leaves the last one as it is. With the
    // player at height 2 and three corners, the first two get y = 2.1, the first also moves 0.5
    // back in z, and the third is unchanged. Writing the test as i + 1 < size keeps an empty list
    // from wrapping around.
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        c[i].y = playerHeight + 0.1f;
        if (i == 0) c[i].z -= 0.5f;
    }
    return c;
}

void MapLiveNavigationSystem::SwitchOff() {
    // Stores the help setting as off, so the change outlasts this object.
    world().store().SetInt(PrefsConstants::SHOW_HELP, 0);
    engine::Log::Info("No Target Found");
    target = nullptr;
    if (GameManager::Instance) GameManager::Instance->setActiveMapNavigation(false);
    // The game manager switches the current vehicle's guidance; one left on another object
    // (or in a scene without a manager) switches itself off rather than report every frame.
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

// Takes effect at the next reroute, up to about a second later. Passing null makes Update search
// by tag again.
void MapLiveNavigationSystem::setTarget(engine::GameObject* targetTransform) {
    target = targetTransform ? &targetTransform->transform() : nullptr;
}

engine::Routine MapLiveNavigationSystem::AnimateTexture() {
    for (;;) {
        // Clamped to 1 because a sheet size of 0 would make the modulo below divide by zero.
        const int frames = std::max(1, columns * rows);
        index = (index + 1) % frames;
        // Start fills lr but OnEnable starts this routine, so the component is looked up here
        // while lr is empty.
        if (engine::LineRenderer* line = lr ? lr.get() : GetComponent<engine::LineRenderer>()) {
            const int cols = std::max(1, columns), rws = std::max(1, rows);
            // Frames run along a row, then on to the next. With 4 columns and 2 rows, index 5 is
            // column 1 of row 1, giving the offset (0.25, 0.5).
            line->textureOffset = engine::Vec2(static_cast<float>(index % cols) / static_cast<float>(cols),
                                               static_cast<float>(index / cols) / static_cast<float>(rws));
        }
        // A rate of zero or less falls back to one frame a second, which also avoids dividing by
        // zero.
        co_await engine::WaitForSeconds(framesPerSecond > 0 ? 1.0f / framesPerSecond : 1.0f);
    }
}

}  // namespace roadside
