#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A note for the scene's authors; it does nothing in play.
class Comment : public engine::Component {
  public:
    std::string text;

    static void Bind(engine::TypeBuilder<Comment>& t);
};

}  // namespace roadside
