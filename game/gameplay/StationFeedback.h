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

// Short notices of what the player's last customer brought: the coins of a sale ("+34
// coins"), and a customer who drove off unserved with the RP it cost. It reads the stored
// counters the flows keep (cars served, cars left unserved) and the coin and RP totals, so it
// needs no word from them; the notice stays up `seconds` of game time.
class StationFeedback : public engine::Component {
  public:
    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Text> message;
    float seconds = 2.5f;

    static void Bind(engine::TypeBuilder<StationFeedback>& t);

    void Start() override;
    void Update() override;

    void Show(const std::string& text);

  private:
    engine::Routine HideLater();
    engine::RoutineHandle hiding_;
    int served_ = 0, unserved_ = 0, coins_ = 0, rp_ = 0;
};

}  // namespace roadside
