/*
 * Exposes a nozzle's stream object and paint radius as named record fields.
 */
#include "game/business/StreamDetails.h"

namespace roadside {

void StreamDetails::Bind(engine::RecordBuilder<StreamDetails>& r) {
    r.field("Stream", &StreamDetails::Stream);
    r.field("Radius", &StreamDetails::Radius);
}

}  // namespace roadside
