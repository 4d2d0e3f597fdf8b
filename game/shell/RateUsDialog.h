#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Asks satisfied players for a store rating: completed levels count up, failed ones down, and
// at two the dialog opens and the count starts again.
class RateUsDialog : public engine::Component {
  public:
    static inline engine::Ref<RateUsDialog> Instance;

    engine::Ref<engine::GameObject> rateUsDialogTemplate;

    static void Bind(engine::TypeBuilder<RateUsDialog>& t);

    void Awake() override;

    void addRateUsCount();
    void subtractRateUsCount();

    // The dialog opened last, while it exists.
    engine::GameObject* openDialog() const { return rateUsDialog.get(); }

  private:
    engine::Ref<engine::GameObject> rateUsDialog;
};

}  // namespace roadside
