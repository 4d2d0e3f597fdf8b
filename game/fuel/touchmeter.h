#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Text;
}  // namespace engine

namespace roadside {

// The needle gauge of a sale. While the fill control is held the pumped amount grows once per
// rendered frame and the red needle turns; the player lets go when the amount matches the
// customer's target. The accuracy (0 to 5) adds its whole part to the RP score, and one second
// later the sale is booked.
class touchmeter : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<touchmeter> instance;

    // The red needle's empty position, degrees about z; smaller is fuller.
    static constexpr float EmptyNeedle = 53.0f;
    static constexpr float BookingDelay = 1.0f;

    // The customer's amount, snapped each frame to one of the targets 13, 17 or 20.
    float value = 0;
    float niddlevalue = EmptyNeedle;
    // The fill control is held.
    bool isFillingFuel = false;
    // Amount pumped so far.
    float fillvalue = 0;
    engine::Ref<engine::Text> TotalFillGas;
    engine::Ref<engine::Text> FillingGas;
    engine::Ref<engine::Text> Accuracy;
    // A result has been produced and the sale is pending.
    bool fillcomplete = false;
    engine::Ref<engine::GameObject> Tick;

    static void Bind(engine::TypeBuilder<touchmeter>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Fill control pressed (true) or let go (false).
    void manageFillFuel(bool status);
    // Fill control released: stops pumping, gives the result once the target is reached.
    void stopniddle();
    void setNeedle(float needleValue);
    void showAccuracy();
    // Books the sale and clears the gauge (1 s after the result).
    void CompleteFillGas();
    // Resets the needle and takes the director's amount as the new target.
    void setMeterValue();

    // The band of a customer amount: its target, fill per frame and the needle's stop angle.
    // False for an amount outside every band.
    struct Band {
        float target;
        float rate;
        float stopAngle;
    };
    static bool BandFor(float amount, Band& band);
    // |(pumped - target) * -4.5 + 5|.
    static float AccuracyFor(float pumped, float target);
};

}  // namespace roadside
