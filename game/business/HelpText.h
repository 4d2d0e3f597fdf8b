#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"

namespace roadside {

// One instruction of a level, shown by the HUD's help dialog.
struct HelpText {
    std::string Name;
    std::string Description;

    static void Bind(engine::RecordBuilder<HelpText>& r);
};

}  // namespace roadside
