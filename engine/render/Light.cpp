/*
 * Keeps enabled lights in a list, from which Active picks the first one that belongs to the given
 * world.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/EnabledList.h"

namespace engine {

void Light::Bind(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
    t.field("shadowStrength", &Light::shadowStrength);
}
ENGINE_REGISTER(Light);

Light* Light::Active(const World& world) {
    // Lights of several worlds can be in the list, so each is matched by its world's address.
    for (Light* l : EnabledList<Light>::All())
        if (&l->world() == &world) return l;
    return nullptr;
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

}  // namespace engine
