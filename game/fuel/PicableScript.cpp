/*
 * Carries a grabbed piece of litter into the basket. PickUpDrowUp claims the piece and chains two
 * tweens, and Landed then destroys it and raises the count held by ChangeDot. Until a piece lands,
 * its flying_ flag reserves its place, so landed and flying pieces together stay within the
 * basket's limit.
 */
#include "game/fuel/PicableScript.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/fuel/ChangeDot.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"
#include "kits/hudnav/NavigationMarker.h"

namespace roadside {

ENGINE_REGISTER(PicableScript);

namespace {

using helpers::SetLabel;
using helpers::Show;

// Only switches the bin on; ChangeDot::OnThrownBtnClick switches its collider and marker off again
// after a throw.
void SetBinVolume(ChangeDot& dot, bool marker) {
    if (!dot.TrashColider) return;
    if (auto* box = dot.TrashColider->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    if (!marker) return;
    if (auto* nav = dot.TrashColider->GetComponent<kits::NavigationMarker>()) nav->SetEnabled(true);
}

}  // namespace

void PicableScript::Bind(engine::TypeBuilder<PicableScript>& t) {
    t.field("Picked", &PicableScript::Picked);
    t.op("PickUpDrowUp", &PicableScript::PickUpDrowUp);
}

int PicableScript::InFlight() {
    int n = 0;
    for (PicableScript* p : engine::World::Current().FindObjectsOfType<PicableScript>())
        if (p->flying_) ++n;
    return n;
}

void PicableScript::PickUpDrowUp() {
    ChangeDot* dot = ChangeDot::Instance.get();
    // A piece already flying is in the basket as far as the player is concerned: grabbing it
    // again must not count it twice.
    if (!dot || flying_) return;
    // Flying pieces count as taken room: with a limit of 5, 3 landed and 2 in flight, another grab
    // is refused. This test comes before the Picked one, so even an ungrabbable piece brings up
    // the full-basket message.
    if (dot->trashPickLength + InFlight() >= dot->trashTotalPickLength) {
        Show(dot->BasketText, true);
        Show(dot->BasketObject, true);
        SetLabel(dot->BasketText, "Empty! Basket Into Trash Box Near Gas Station");
        SetBinVolume(*dot, false);
        return;
    }
    if (Picked) return;

    flying_ = true;
    // The look ray passes through a piece in flight, so it cannot be aimed at again.
    SetColliders(false);
    // The piece may be destroyed while the tweens run, so the callbacks hold a Ref and test it.
    // They also look up ChangeDot again instead of keeping the pointer.
    engine::Ref<PicableScript> self(this);
    engine::Vec3 first = dot->TrashTransform ? dot->TrashTransform->position() : transform().position();
    engine::tween::Move(transform(), first, FlightLegSeconds).OnComplete([self] {
        if (!self) return;
        ChangeDot* hub = ChangeDot::Instance.get();
        // Without a second flight point the piece stays where it is for this leg, but still
        // reaches Landed and is counted.
        engine::Vec3 last =
            hub && hub->TrashTransform1 ? hub->TrashTransform1->position() : self->transform().position();
        engine::tween::Move(self->transform(), last, FlightLegSeconds).OnComplete([self] {
            if (self) self->Landed();
        });
    });
}

void PicableScript::SetColliders(bool on) {
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(on);
}

void PicableScript::Landed() {
    // The reservation ends here and the landed count rises below, so InFlight() and
    // trashPickLength do not both include this piece.
    flying_ = false;
    if (gameObject().IsDestroyPending()) return;
    engine::Destroy(&gameObject());
    ChangeDot* dot = ChangeDot::Instance.get();
    if (!dot) return;
    dot->trashPickLength += 1;
    // Equality is enough because grabs stop at the limit; the full-basket steps run on the landing
    // that fills the last place.
    if (dot->trashPickLength != dot->trashTotalPickLength) return;
    // Full: the trash shows in the basket and the bin is pointed out.
    Show(dot->trashObject, true);
    SetBinVolume(*dot, true);
    if (engine::World::Current().store().GetInt(PrefsConstants::Trash_Task) == 0 && UIManager::instance) {
        Show(UIManager::instance->TrashPickTaskImg, false);
        Show(UIManager::instance->TrashThrowTaskImg, true);
    }
}

}  // namespace roadside
