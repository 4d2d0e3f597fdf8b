#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Puts an interstitial between gameplay actions: the flows count their actions in `Ad_Count`
// and call ShowAds() at the third; a "Loading Ad...." overlay covers the switch.
class LoadedAdsManager : public engine::Component {
  public:
    static inline engine::Ref<LoadedAdsManager> Instance;

    int Ad_Count = 0;
    engine::Ref<engine::GameObject> Ad_Canvas;

    static void Bind(engine::TypeBuilder<LoadedAdsManager>& t);

    void Awake() override;

    void ShowAds();
    // One counted gameplay action on the live manager (none: nothing): the third shows the
    // in-play interstitial and the count starts again.
    static void CountAction();

  private:
    engine::Routine InPlayInterstitial();
};

}  // namespace roadside
