#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Text;
}

namespace roadside {

// A short notice for a link that opened nothing (no browser or store on this machine, or no
// address set): it says so and shows the address, so the player can type it in elsewhere.
// It goes by itself after `seconds` of real time (the result scene runs at the paused time
// scale) or with its OK button.
class LinkNotice : public engine::Component {
  public:
    static inline engine::Ref<LinkNotice> Instance;

    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Text> message;
    float seconds = 6;

    static void Bind(engine::TypeBuilder<LinkNotice>& t);

    void Awake() override;

    // Opens `url` through the platform; on failure shows the notice (when a scene has one).
    // Returns whether the address was handed over.
    static bool Open(const std::string& url);
    void Show(const std::string& url);
    void Hide();

    static std::string TextFor(const std::string& url);

  private:
    engine::Routine HideLater();
    engine::RoutineHandle hiding_;
};

}  // namespace roadside
