#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/business/Code_Type.h"

namespace engine {
class Text;
}  // namespace engine

namespace engine {
class Random;
}  // namespace engine

namespace roadside {

// Draws the safe's four-digit code, keeps it in the store ("CodeSafe_Lock") and shows it on a
// note when the player asks.
class CodeGeneratorHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<CodeGeneratorHandler> Instance;

    static constexpr int LowestCode = 1000;
    static constexpr int HighestCode = 9999;

    std::string code;
    engine::Ref<engine::GameObject> codeImage;
    engine::Ref<engine::Text> codeText;

    static void Bind(engine::TypeBuilder<CodeGeneratorHandler>& t);
    // The store key of a kind of lock: "Code" + its name.
    static std::string KeyOf(Code_Type type);

    void Awake() override;
    void Start() override;

    // A fresh random code from 1000 to 9999, stored and read back.
    void generateCode();
    std::string getCode();
    // Writes "Code : " and the stored code on the note and shows or hides it.
    void showPin(bool boolean);

  private:
    // Its own draws, seeded from the run's seed, so they do not shift the draws of the rest of
    // the station (a customer's amount, a car's colour) from run to run.
    engine::Random& Dice();
    std::shared_ptr<engine::Random> dice_;
};

}  // namespace roadside
