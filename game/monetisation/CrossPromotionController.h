#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/monetisation/CrossPromoUnit.h"

namespace roadside {

// The cross-promotion panel of one scene: finds its parts by their PromotionDefiners
// markers, shows the downloaded icons one after another, opens the promoted game's store page
// on a click and hides for a while when its cross is pressed. The panel is hidden until there
// is data.
class CrossPromotionController : public engine::Component {
  public:
    static inline engine::Ref<CrossPromotionController> Instance;

    bool isPromotionExist = true;
    bool isToShowPromotion = true;
    float interval = 5;
    float afterCloseInterval = 30;
    bool isStarted = false;
    std::vector<std::shared_ptr<engine::Texture>> sprites;
    std::vector<CrossPromoUnit> crossPromoUnits;
    bool haveUpdatedData = false;

    static void Bind(engine::TypeBuilder<CrossPromotionController>& t);

    void Awake() override;

    void ShowCrossPromtion();
    void forceShowPromotion();
    void HideCrossPromotion();
    void closeCrossPromotion();
    void ClickIcon();
    void setPromotionObjects();

    int shownIndex() const { return currentIndex; }
    engine::GameObject* panel() const { return ParentObject.get(); }

  private:
    engine::Routine NextIcon(float wait);

    engine::Ref<engine::GameObject> ParentObject;
    engine::Ref<engine::Image> GameIcon;
    engine::Ref<engine::Button> CrossButton;
    bool isClosed = false;
    int currentIndex = 0;
    engine::RoutineHandle routine;
};

}  // namespace roadside
