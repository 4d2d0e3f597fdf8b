#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Shows a no-internet dialog while the device is offline and takes it away once it is back.
class InternetCheck : public engine::Component {
  public:
    static inline engine::Ref<InternetCheck> Instance;

    bool isToCheckInternetConnection = false;
    engine::Ref<engine::GameObject> noInternetDialog;

    static void Bind(engine::TypeBuilder<InternetCheck>& t);

    void Update() override;

    engine::GameObject* shownDialog() const { return netCheckDialog.get(); }

  private:
    engine::Ref<engine::GameObject> netCheckDialog;
    bool isDialogShown = false;
};

}  // namespace roadside
