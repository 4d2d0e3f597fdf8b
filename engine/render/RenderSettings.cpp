/*
 * Registers the component's fields by name and finds the instance in effect for a world. OnEnable
 * and OnDisable maintain one list of enabled instances, which Active searches, so a disabled
 * component has no say.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/EnabledList.h"

namespace engine {

void RenderSettings::Bind(TypeBuilder<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight);
    t.field("fog", &RenderSettings::fog);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogStart", &RenderSettings::fogStart);
    t.field("fogEnd", &RenderSettings::fogEnd);
    t.field("sky", &RenderSettings::sky);
    t.field("skyZenithColor", &RenderSettings::skyZenithColor);
    t.field("skyHorizonColor", &RenderSettings::skyHorizonColor);
    t.field("skyGroundColor", &RenderSettings::skyGroundColor);
    t.field("exposure", &RenderSettings::exposure);
    t.field("shadowDistance", &RenderSettings::shadowDistance);
}
ENGINE_REGISTER(RenderSettings);

const RenderSettings* RenderSettings::Active(const World& world) {
    const auto& all = EnabledList<RenderSettings>::All();
    // Searched from the back, so of two entries for one world the one nearer the end wins. Entries
    // of other worlds are passed over by address.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (&(*it)->world() == &world) return *it;
    return nullptr;
}

const RenderSettings& RenderSettings::Defaults() {
    // Built on the first call and shared by all callers.
    static const RenderSettings defaults;
    return defaults;
}

void RenderSettings::OnEnable() {
    EnabledList<RenderSettings>::Add(this);
}
void RenderSettings::OnDisable() {
    EnabledList<RenderSettings>::Remove(this);
}

}  // namespace engine
