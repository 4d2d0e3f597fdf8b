/*
 * Turns the camera's aim into painting: while the water is on, Update casts a ray ahead, places
 * the stream and splash by the result and enables the gun's PaintBetween. Initialize starts the
 * other half for each car, waiting before it points the guns' spheres at the new body and starts
 * the repeating CheckWash. Progress is read from the HUD's ProcessFill and shown, scaled up, on
 * ProcessFill2. Once that passes the limit, Finish plays the tick, pays the reward and hands back
 * to WashCarSpawnHandler; washdone keeps this to once per car.
 */
#include "game/business/WashHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/business/LevelHandler.h"
#include "game/business/WashCarSpawnHandler.h"
#include "game/gameplay/UIHandler.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/StaticVariables.h"
#include "kits/paint/PaintBetween.h"
#include "kits/paint/PaintSphere.h"
#include "kits/paint/Paintable.h"
#include "kits/paint/PaintableTexture.h"

namespace roadside {

ENGINE_REGISTER(WashHandler);

namespace {

engine::Store& Store() {
    return engine::World::Current().store();
}

// True picks ProcessFill2, the bar with the scaled progress; false picks ProcessFill, which holds
// the raw share.
engine::Image* Fill(bool second) {
    UIHandler* hud = UIHandler::Instance.get();
    if (!hud) return nullptr;
    return second ? hud->ProcessFill2.get() : hud->ProcessFill.get();
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Every layer but "Ignore Raycast", as ray casts default to.
unsigned DefaultRaycastLayers() {
    return engine::Layers::kAll & ~engine::Layers::GetMask({"Ignore Raycast"});
}

}  // namespace

void WashHandler::Bind(engine::TypeBuilder<WashHandler>& t) {
    t.field("FPSCamera", &WashHandler::FPSCamera).required();
    t.field("WaterMaterial", &WashHandler::WaterMaterial);
    t.field("Splash", &WashHandler::Splash).required();
    t.field("splashParticle", &WashHandler::splashParticle);
    t.field("WaterGuns", &WashHandler::WaterGuns);
    t.field("GunOrder", &WashHandler::GunOrder);
    t.field("currentIndex", &WashHandler::currentIndex);
    t.field("curretNozzleIndex", &WashHandler::curretNozzleIndex);
    t.field("isNozzleActive", &WashHandler::isNozzleActive);
    t.field("isComplete", &WashHandler::isComplete);
    t.field("WashingDoneTick", &WashHandler::WashingDoneTick).required();
    t.field("washdone", &WashHandler::washdone);

    // ToggleGun is overloaded, so each cast picks one version; both are bound under the same name
    // and differ only in their parameter.
    t.op("ToggleGun", static_cast<void (WashHandler::*)()>(&WashHandler::ToggleGun));
    t.op("ToggleGun", static_cast<void (WashHandler::*)(int)>(&WashHandler::ToggleGun));
    t.op("ToggleNozzle", &WashHandler::ToggleNozzle);
    t.op("ToggleWater", &WashHandler::ToggleWater);
    t.op("CloseNozzle", &WashHandler::CloseNozzle);
    t.op("ToggleSplash", &WashHandler::ToggleSplash);
    t.op("CompletePress", &WashHandler::CompletePress);
    t.op("Initialize", &WashHandler::Initialize);
    t.op("CheckWash", &WashHandler::CheckWash);
}

void WashHandler::Awake() {
    if (!Instance) Instance = this;
}

void WashHandler::Start() {
    // Update keeps adding to this offset, so each start begins from zero.
    WaterMaterial.textureOffset = {0, 0};
    if (Splash) {
        // The copy is what gets shown, hidden and turned; the Splash template stays as it was set
        // up.
        engine::GameObject* copy = world().Instantiate(*Splash);
        copy->SetActive(false);
        splashParticle = copy;
    }
}

// Maps the stored choice to a position in WaterGuns. With GunOrder {2, 0, 1}, choice 1 gives gun
// 0, while choice 3 is out of range and falls back to gun 0. The entry found is not checked
// against WaterGuns here, so users of the result check it.
int WashHandler::StoredGunIndex() const {
    const int choice = StaticVariables::CurrentGun();
    if (choice < 0 || choice >= static_cast<int>(GunOrder.size())) return 0;
    return GunOrder[static_cast<size_t>(choice)];
}

Gun* WashHandler::CurrentGun() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(WaterGuns.size())) return nullptr;
    return &WaterGuns[static_cast<size_t>(currentIndex)];
}

// The pointer leads into the gun's Streams vector, so it should be fetched again for each use and
// not kept.
StreamDetails* WashHandler::CurrentStream() {
    Gun* gun = CurrentGun();
    if (!gun || curretNozzleIndex < 0 || curretNozzleIndex >= static_cast<int>(gun->Streams.size()))
        return nullptr;
    return &gun->Streams[static_cast<size_t>(curretNozzleIndex)];
}

kits::PaintBetween* WashHandler::Painter() {
    Gun* gun = CurrentGun();
    return gun && gun->Model ? gun->Model->GetComponent<kits::PaintBetween>() : nullptr;
}

void WashHandler::ToggleGun() {
    ToggleGun(StoredGunIndex());
}

// Hides the streams of all guns, not just the old one, so that no water is left showing from a gun
// that was put away. Ending with ToggleNozzle(0) means that picking a gun also turns its water on.
void WashHandler::ToggleGun(int index) {
    currentIndex = index;
    curretNozzleIndex = 0;
    for (size_t g = 0; g < WaterGuns.size(); ++g) {
        Show(WaterGuns[g].Model, static_cast<int>(g) == index);
        for (StreamDetails& s : WaterGuns[g].Streams) Show(s.Stream, false);
    }
    ToggleNozzle(0);
}

void WashHandler::ToggleNozzle(int index) {
    curretNozzleIndex = index;
    const int g = StoredGunIndex();
    if (g < 0 || g >= static_cast<int>(WaterGuns.size())) return;
    Gun& gun = WaterGuns[static_cast<size_t>(g)];
    // All streams go off first, so at most one of the gun's nozzles runs; an index out of range
    // leaves them all off.
    for (StreamDetails& s : gun.Streams) Show(s.Stream, false);
    if (index < 0 || index >= static_cast<int>(gun.Streams.size())) return;
    Show(gun.Streams[static_cast<size_t>(index)].Stream, true);
    if (gun.Model)
        if (auto* sphere = gun.Model->GetComponent<kits::PaintSphere>())
            sphere->Radius = gun.Streams[static_cast<size_t>(index)].Radius;
    isNozzleActive = true;
}

void WashHandler::ToggleWater() {
    StreamDetails* s = CurrentStream();
    if (!s || !s->Stream) return;
    s->Stream->SetActive(!s->Stream->activeSelf());
    // Read back from the stream so that the flag, which drives the ray and the painting in Update,
    // agrees with what is visible.
    isNozzleActive = s->Stream->activeSelf();
}

void WashHandler::CloseNozzle() {
    // With the flag down, the next Update hides the splash and disables the painter.
    isNozzleActive = false;
    if (StreamDetails* s = CurrentStream()) Show(s->Stream, false);
}

// Update decides the splash's visibility again each frame, so a value set here lasts only until
// its next run.
void WashHandler::ToggleSplash(bool toggle) {
    Show(splashParticle, toggle);
}

void WashHandler::CompletePress() {
    isComplete = true;
    // Stops the repeating CheckWash, so no further progress is counted after the press.
    CancelInvoke();
    if (UIHandler* hud = UIHandler::Instance.get()) Show(hud->CompleteBtn, false);
    CloseNozzle();
}

void WashHandler::Initialize() {
    StartRoutine(SetUp());
}

// Waits 3 seconds, then sets the paint targets before any check runs. The first check comes 1
// second later, 4 seconds after Initialize, and then one every half second.
engine::Routine WashHandler::SetUp() {
    co_await engine::WaitForSeconds(SetUpSeconds);
    SetLevelModel();
    InvokeRepeating("CheckWash", FirstCheck, CheckEvery);
}

void WashHandler::SetLevelModel() {
    LevelHandler* levels = LevelHandler::Instance.get();
    engine::GameObject* body = levels ? levels->CurrentLevel.WashModel.get() : nullptr;
    kits::Paintable* model = body ? body->GetComponent<kits::Paintable>() : nullptr;
    kits::PaintableTexture* layer = body ? body->GetComponent<kits::PaintableTexture>() : nullptr;
    // Each gun gets the same targets, not just the one in hand, so the player can change guns
    // during a wash. Without a body the targets become null, which drops those of the previous
    // car.
    for (Gun& gun : WaterGuns) {
        if (!gun.Model) continue;
        auto* sphere = gun.Model->GetComponent<kits::PaintSphere>();
        if (!sphere) continue;
        sphere->TargetModel = model;
        sphere->TargetTexture = layer;
        sphere->BlendMode.Texture = levels ? levels->CurrentLevel.WashTexture : std::string();
    }
}

void WashHandler::Update() {
    kits::PaintBetween* painter = Painter();
    if (isNozzleActive && FPSCamera) {
        const engine::Vec3 from = FPSCamera->position();
        const engine::Vec3 dir = FPSCamera->forward();
        engine::RaycastHit hit;
        const bool got = engine::Physics::Raycast(from, dir, hit, RayLength, DefaultRaycastLayers());
        if (got && splashParticle) {
            splashParticle->SetActive(true);
            // Only a hit on something tagged "Item" turns the splash back towards the camera and
            // gives the painter its end point. On other surfaces the splash shows only while the
            // painter is running.
            if (hit.collider && hit.collider->gameObject().CompareTag("Item")) {
                splashParticle->transform().SetRotation(
                    engine::math::LookRotation(from - splashParticle->transform().position()));
                if (painter) painter->EndPoint = &splashParticle->transform();
            } else {
                splashParticle->SetActive(painter && painter->isActiveAndEnabled());
            }
        } else if (splashParticle) {
            splashParticle->SetActive(false);
        }
        // On a miss the stream aims at a point 10 units ahead: from (0, 1, 0) looking along (0, 0,
        // 1), that is (0, 1, 10).
        AimStream(got, got ? hit.point : from + dir * RayLength);
        // Multiplying by the frame time keeps the flow at 2 units of offset a second at any frame
        // rate. The material is handed to the renderers after this, so they get the new offset in
        // the same frame.
        WaterMaterial.textureOffset.y += WaterScrollSpeed * engine::Time::deltaTime();
        if (StreamDetails* s = CurrentStream(); s && s->Stream)
            for (auto* r : s->Stream->GetComponentsInChildren<engine::MeshRenderer>(true))
                r->SetMaterial(WaterMaterial);
    } else if (splashParticle) {
        splashParticle->SetActive(false);
    }
    // Stands outside the branches so that painting also stops in the frame after the water is
    // turned off.
    if (painter) painter->SetEnabled(isNozzleActive);
}

// The stream is drawn from the nozzle to where the water lands: it turns towards that point
// and stretches (along its local Z) to reach it.
void WashHandler::AimStream(bool hit, const engine::Vec3& at) {
    StreamDetails* s = CurrentStream();
    if (!s || !s->Stream) return;
    engine::Transform& t = s->Stream->transform();
    const engine::Vec3 along = at - t.position();
    const float length = glm::length(along);
    // Dividing by a length near zero gives no usable direction, so the stream keeps its last pose.
    if (length < 1e-3f) return;
    t.SetRotation(engine::math::LookRotation(along / length));
    engine::Vec3 scale = t.localScale();
    // A hit 4 units away gives a Z scale of 4, and a miss gives the full 10; the width in X and Y
    // is left alone.
    scale.z = hit ? length : RayLength;
    t.SetLocalScale(scale);
}

void WashHandler::CheckWash() {
    engine::Image* progress = Fill(false);
    engine::Image* shown = Fill(true);
    if (!progress || !shown) return;
    // A painted share of 0.2 shows as 0.6 and the wash goes on; 0.27 shows as 0.81 and finishes
    // it; 0.4 would be 1.2 and is capped at 1.
    if (!washdone) shown->fillAmount = std::min(1.0f, ShownPerShare * progress->fillAmount);
    if (shown->fillAmount > DoneAbove && !washdone) Finish();
}

void WashHandler::Finish() {
    WashCarSpawnHandler* spawner = WashCarSpawnHandler::instance.get();
    // The car counts as done at a little over a quarter painted (0.8 / 3), so the whole body is
    // given OriganlTexture instead of relying on the painted area.
    if (spawner)
        if (engine::GameObject* body = spawner->WashBody())
            if (auto* r = body->GetComponent<engine::MeshRenderer>()) r->texture = spawner->OriganlTexture;
    if (engine::Image* shown = Fill(true)) shown->fillAmount = 1;
    if (engine::Image* progress = Fill(false)) progress->fillAmount = 0;
    // Must be set before the animation: the shown bar is now full, so the next CheckWash would
    // otherwise call Finish again and pay twice. It also keeps that bar at 1 although the raw
    // progress was just set to 0.
    washdone = true;
    if (!WashingDoneTick) return;
    engine::Transform& tick = WashingDoneTick->transform();
    // The reward and the exit both hang on this animation's callbacks, so they need the tick
    // object. The reward is paid after 0.2 seconds, when the tick has grown to full size.
    engine::tween::Scale(tick, 1.0f, 0.2f).OnComplete([this, &tick] {
        Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) + WashRp);
        Store().SetInt(PrefsConstants::TOTAL_COINS, Store().GetInt(PrefsConstants::TOTAL_COINS) + WashCoins);
        // Scaling from 1 to 1 changes nothing visible; it holds the tick for a second before the
        // exit.
        engine::tween::Scale(tick, 1.0f, 1.0f).OnComplete([this, &tick] {
            engine::tween::Scale(tick, 0.0f, 0.1f);
            if (engine::Image* shown = Fill(true)) shown->fillAmount = 0;
            if (engine::Image* progress = Fill(false)) progress->fillAmount = 0;
            Show(splashParticle, false);
            // Comes last because it disables this handler, destroys the car and moves the player
            // out, about 1.2 seconds after Finish began.
            if (WashCarSpawnHandler* s = WashCarSpawnHandler::instance.get()) s->ExitCarWashStation();
        });
    });
}

}  // namespace roadside
