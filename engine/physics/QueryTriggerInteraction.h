#pragma once

namespace engine {

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers(),
// which is on unless a game turns it off.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
