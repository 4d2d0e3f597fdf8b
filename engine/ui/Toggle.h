#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch; a click flips it. `graphic` (the check mark) is enabled exactly while on.
class Toggle : public Selectable {
  public:
    EventList onValueChanged;  // after each change of isOn
    Ref<Graphic> graphic;

    static void Bind(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;

  protected:
    void OnPointerClick(const PointerEventData& e) override;

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
