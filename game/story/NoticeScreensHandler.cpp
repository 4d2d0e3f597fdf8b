#include "game/story/NoticeScreensHandler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(NoticeScreensHandler);
ENGINE_ENUM_NAMES(Notice_Reason, {"Not_Sufficient_Cash", Notice_Reason::Not_Sufficient_Cash});

void NoticeScreensHandler::NoticeDetails::Bind(engine::RecordBuilder<NoticeDetails>& r) {
    r.field("noticeReason", &NoticeDetails::noticeReason);
    r.field("noticeText", &NoticeDetails::noticeText);
    r.field("isDirectingBtn", &NoticeDetails::isDirectingBtn);
    r.field("directingBtnText", &NoticeDetails::directingBtnText);
}

void NoticeScreensHandler::Bind(engine::TypeBuilder<NoticeScreensHandler>& t) {
    t.field("noticeScreenDialog", &NoticeScreensHandler::noticeScreenDialog);
    t.field("directingFuncBtn", &NoticeScreensHandler::directingFuncBtn);
    t.field("noticeScreenText", &NoticeScreensHandler::noticeScreenText);
    t.field("noticeDetails", &NoticeScreensHandler::noticeDetails);
    // Event lists pass the reason by its number.
    t.op("showNoticeDialog", &NoticeScreensHandler::ShowByNumber);
    t.op("closeDialog", &NoticeScreensHandler::closeDialog);
}

void NoticeScreensHandler::Awake() {
    Instance = this;
}

void NoticeScreensHandler::showNoticeDialog(Notice_Reason reason) {
    for (const NoticeDetails& d : noticeDetails) {
        if (d.noticeReason != reason) continue;
        if (noticeScreenDialog) noticeScreenDialog->SetActive(true);
        if (noticeScreenText) noticeScreenText->SetText(d.noticeText);
        if (directingFuncBtn) {
            if (d.isDirectingBtn)
                if (auto* label = directingFuncBtn->GetComponentInChildren<engine::Text>(true))
                    label->SetText(d.directingBtnText);
            directingFuncBtn->SetActive(d.isDirectingBtn);
        }
        return;
    }
    // An empty dialog would leave the player with nothing to read and nothing to press.
    engine::Log::Error(gameObject().Path() + ": no notice for reason " +
                       std::to_string(static_cast<int>(reason)));
}

void NoticeScreensHandler::closeDialog() {
    if (noticeScreenDialog) noticeScreenDialog->SetActive(false);
}

}  // namespace roadside
