#include "game/fuel/touchmeter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/fuel/ChangeDot.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(touchmeter);

void touchmeter::Bind(engine::TypeBuilder<touchmeter>& t) {
    t.field("value", &touchmeter::value);
    t.field("niddlevalue", &touchmeter::niddlevalue);
    t.field("isFillingFuel", &touchmeter::isFillingFuel);
    t.field("fillvalue", &touchmeter::fillvalue);
    t.field("TotalFillGas", &touchmeter::TotalFillGas).required();
    t.field("FillingGas", &touchmeter::FillingGas).required();
    t.field("Accuracy", &touchmeter::Accuracy).required();
    t.field("fillcomplete", &touchmeter::fillcomplete);
    t.field("Tick", &touchmeter::Tick).required();
    t.op("manageFillFuel", &touchmeter::manageFillFuel);
    t.op("stopniddle", &touchmeter::stopniddle);
    t.op("setNeedle", &touchmeter::setNeedle);
    t.op("showAccuracy", &touchmeter::showAccuracy);
    t.op("CompleteFillGas", &touchmeter::CompleteFillGas);
    t.op("setMeterValue", &touchmeter::setMeterValue);
}

bool touchmeter::BandFor(float amount, Band& band) {
    // The rates make the pumped amount meet the target as the red needle passes the target
    // needle; the stop angles leave a little room to overshoot.
    if (amount >= 10 && amount <= 13)
        band = {13.0f, 0.153f, -41.0f};
    else if (amount >= 14 && amount <= 17)
        band = {17.0f, 0.1475f, -70.0f};
    else if (amount >= 18 && amount <= 20)
        band = {20.0f, 0.147f, -92.0f};
    else
        return false;
    return true;
}

float touchmeter::AccuracyFor(float pumped, float target) {
    return std::fabs((pumped - target) * -4.5f + 5.0f);
}

void touchmeter::Awake() {
    instance = this;
}

void touchmeter::Start() {
    niddlevalue = EmptyNeedle;
}

void touchmeter::Update() {
    // Snapping an amount between bands (13.5, say) leaves it alone, and such a value neither
    // pumps nor turns the needle below.
    Band band{};
    bool inBand = BandFor(value, band);
    if (inBand) value = band.target;

    if (TotalFillGas) TotalFillGas->SetText(fmt::format("{}", value));
    if (FillingGas) FillingGas->SetText(fmt::format("{:.1f}", fillvalue));

    if (!isFillingFuel || fillcomplete || !inBand) return;

    // Once per rendered frame, whatever the frame's length: the gauge is a skill element
    // tuned in frames.
    fillvalue += band.rate;
    niddlevalue -= 1;
    setNeedle(niddlevalue);
    if (niddlevalue <= band.stopAngle) showAccuracy();
}

void touchmeter::manageFillFuel(bool status) {
    isFillingFuel = status;
}

void touchmeter::stopniddle() {
    isFillingFuel = false;
    // Only a real target gives a result: letting go of the control with no customer's amount
    // set (0) must not pay 5 RP and book a sale for nobody.
    Band band{};
    if (!BandFor(value, band) || value != band.target) return;
    if (fillvalue >= value && !fillcomplete) showAccuracy();
}

void touchmeter::setNeedle(float needleValue) {
    if (!UIManager::instance || !UIManager::instance->RedPatrolValue) return;
    UIManager::instance->RedPatrolValue->SetEulerAngles(engine::Vec3(0, 0, needleValue));
}

void touchmeter::showAccuracy() {
    if (Tick) Tick->SetActive(true);
    fillcomplete = true;
    float a = AccuracyFor(fillvalue, value);
    if (Accuracy) Accuracy->SetText(fmt::format("{:.1f}", a));
    Invoke("CompleteFillGas", BookingDelay);
    auto& store = engine::World::Current().store();
    store.SetInt(PrefsConstants::Total_RP, store.GetInt(PrefsConstants::Total_RP) + static_cast<int>(a));
}

void touchmeter::CompleteFillGas() {
    if (ChangeDot::Instance) ChangeDot::Instance->onpatrolfillingcomplete();
    if (Tick) Tick->SetActive(false);
    fillcomplete = false;
    fillvalue = 0;
    if (Accuracy) Accuracy->SetText("0.0");
}

void touchmeter::setMeterValue() {
    niddlevalue = EmptyNeedle;
    engine::Log::Info(fmt::format("{}", value));
    value =
        GamePlayHandler::instance ? static_cast<float>(GamePlayHandler::instance->fillingpatrolvalue) : 0.0f;
    if (Accuracy) Accuracy->SetText("");
    engine::Log::Info("FunctionCll");
}

}  // namespace roadside
