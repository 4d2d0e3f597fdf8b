/*
 * Polls reachability each frame and acts only when it differs from what isDialogShown remembers,
 * so one offline spell creates at most one dialog, which is destroyed when the connection returns.
 */
#include "game/monetisation/InternetCheck.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace roadside {

ENGINE_REGISTER(InternetCheck);

void InternetCheck::Bind(engine::TypeBuilder<InternetCheck>& t) {
    t.field("isToCheckInternetConnection", &InternetCheck::isToCheckInternetConnection);
    t.field("noInternetDialog", &InternetCheck::noInternetDialog);
}

void InternetCheck::Update() {
    // While checking is off nothing changes, so a dialog already open stays open.
    if (!isToCheckInternetConnection) return;
    const bool online =
        world().platform().InternetReachability() != engine::NetworkReachability::NotReachable;
    if (!online && !isDialogShown) {
        if (engine::GameObject* dialog = noInternetDialog.get()) {
            // Beside its template, so it lands on the same canvas.
            netCheckDialog = world().Instantiate(*dialog, dialog->transform().parent());
            netCheckDialog->SetActive(true);
        }
        // Set even without a template, so the offline branch runs once per spell rather than every
        // frame.
        isDialogShown = true;
    } else if (online && isDialogShown) {
        if (engine::GameObject* shown = netCheckDialog.get()) engine::Destroy(shown);
        netCheckDialog = nullptr;
        isDialogShown = false;
    }
}

}  // namespace roadside
