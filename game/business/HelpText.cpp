/*
 * Registers an instruction's name and description with the record builder.
 */
#include "game/business/HelpText.h"

namespace roadside {

void HelpText::Bind(engine::RecordBuilder<HelpText>& r) {
    r.field("Name", &HelpText::Name);
    r.field("Description", &HelpText::Description);
}

}  // namespace roadside
