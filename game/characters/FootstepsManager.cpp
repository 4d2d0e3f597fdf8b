/*
 * Runs an endless routine that recolours a trail of sprites in equal groups, lighting the print at
 * the same place in every group and moving that place on at each interval. OnEnable fills the list
 * if it is empty and starts the routine, and OnDisable stops it.
 */
#include "game/characters/FootstepsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace roadside {

ENGINE_REGISTER(FootstepsManager);

void FootstepsManager::Bind(engine::TypeBuilder<FootstepsManager>& t) {
    t.field("selectionColor", &FootstepsManager::selectionColor);
    t.field("defaultColor", &FootstepsManager::defaultColor);
    t.field("footSteps", &FootstepsManager::footSteps);
    t.field("changeMaterialColorTime", &FootstepsManager::changeMaterialColorTime);
    t.field("numberOfStepsInAChunk", &FootstepsManager::numberOfStepsInAChunk);
    t.field("currentStepIndex", &FootstepsManager::currentStepIndex);
}

void FootstepsManager::OnEnable() {
    if (footSteps.empty())
        for (engine::SpriteRenderer* s : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            footSteps.emplace_back(s);
    // Stopping the old handle first keeps a second routine from advancing the same index.
    StopRoutine(stepping_);
    stepping_ = StartRoutine(Stepping());
}

void FootstepsManager::OnDisable() {
    StopRoutine(stepping_);
}

void FootstepsManager::Colour() {
    // A group of no prints would light nothing and divide by zero; one print a group is the least.
    const int chunk = std::max(1, numberOfStepsInAChunk);
    const int count = static_cast<int>(footSteps.size());
    const int groups = count / chunk;
    auto paint = [this](int i, bool lit) {
        if (engine::SpriteRenderer* s = footSteps[static_cast<size_t>(i)].get())
            s->color = lit ? selectionColor : defaultColor;
    };
    for (int g = 0; g < groups; ++g)
        for (int j = 0; j < chunk; ++j) paint(g * chunk + j, j == currentStepIndex);
    // With 7 prints in groups of 2, the loop covers prints 0 to 5 and leaves print 6 over; it is
    // lit together with the first print of each group.
    if (count % 2 == 1) paint(count - 1, currentStepIndex == 0);
}

engine::Routine FootstepsManager::Stepping() {
    currentStepIndex = 0;
    for (;;) {
        Colour();
        // Advanced before the wait, so between repaints the index already names the place to be
        // lit next. With groups of 2 it runs 0, 1, 0, 1.
        currentStepIndex =
            currentStepIndex + 1 >= std::max(1, numberOfStepsInAChunk) ? 0 : currentStepIndex + 1;
        co_await engine::WaitForSeconds(changeMaterialColorTime);
    }
}

}  // namespace roadside
