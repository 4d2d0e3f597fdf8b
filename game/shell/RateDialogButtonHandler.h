#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The rate-us dialog's buttons. Choosing to rate opens this game's store page and puts the
// next question four completed levels away.
class RateDialogButtonHandler : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<RateDialogButtonHandler>& t);

    // The dialog stays open.
    void rateUsButtonClicked();
    // Closes the dialog (the object carrying this handler).
    void notNowButtonClicked();
};

}  // namespace roadside
