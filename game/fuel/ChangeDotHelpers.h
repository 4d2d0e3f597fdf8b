/*
 * Gives the controller's flows short switches for scene objects that may be absent. Most take a
 * reference or pointer, do nothing when it or the wanted component is missing, and otherwise turn
 * that one component on or off. The lookups return raw pointers that can be null, so callers test
 * them. Show, Store and SetLabel are brought in from the shared helpers, which lets the flows use
 * them unqualified.
 */
#pragma once

// Small switches the interaction controller's flows share; each flow lives in its own
// ChangeDot*.cpp file beside ChangeDot.cpp.

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/business/resturentHandler.h"
#include "game/fuel/CarTimer.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/GasStationStop.h"
#include "game/fuel/PicableScript.h"
#include "game/fuel/touchmeter.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/TaskHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"
#include "kits/hudnav/NavigationMarker.h"
#include "kits/traffic/PathFollower.h"

namespace roadside::changedot {

using helpers::SetLabel;
using helpers::Show;
using helpers::Store;

inline void EnableCanvas(const engine::Ref<engine::Canvas>& canvas, bool on) {
    if (canvas) canvas->SetEnabled(on);
}

// Null in a scene without a UIManager, so the flows test it before touching a panel.
inline UIManager* Hud() {
    return UIManager::instance.get();
}

inline void SetMaterial(engine::GameObject* obj, const engine::Material& m) {
    if (!obj) return;
    if (auto* r = obj->GetComponent<engine::MeshRenderer>()) r->SetMaterial(m);
}

// Only the drawing is switched: the object stays active, so the hidden nozzle keeps its place and
// parent during a fill.
inline void SetRendererEnabled(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* r = obj->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
}

// Takes a reference, so the caller must have tested the object already.
inline engine::GameObject* RootOf(engine::GameObject& obj) {
    return &obj.transform().root()->gameObject();
}

// Goes by position, not by name: the flows take a car's first child as its filler, so reordering
// the children in the scene would switch the wrong object.
inline engine::GameObject* FirstChild(engine::GameObject* obj) {
    if (!obj || obj->transform().childCount() == 0) return nullptr;
    return &obj->transform().GetChild(0)->gameObject();
}

inline void SetBoxCollider(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* box = obj->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

inline void SetMarker(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* marker = obj->GetComponent<kits::NavigationMarker>()) marker->SetEnabled(on);
}

// Stops the object from being hit while it stays visible, as with the tanker's lever during a
// delivery.
inline void SetMeshCollider(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* mesh = obj->GetComponent<engine::MeshCollider>()) mesh->SetEnabled(on);
}

// Null for an empty reference as well as for an object without an Image; DeliveryProgress then
// runs a plain timed wait instead of filling a bar.
inline engine::Image* ImageOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<engine::Image>() : nullptr;
}

// The restaurant and its buttons; a scene without a restaurant has none.
inline resturentHandler* Restaurant() {
    return resturentHandler::instance.get();
}

}  // namespace roadside::changedot
