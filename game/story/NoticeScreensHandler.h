#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/Notice_Reason.h"

namespace engine {
class Text;
}  // namespace engine

namespace roadside {

// A notice dialog whose text, and optional action button, depend on why it is shown.
class NoticeScreensHandler : public engine::Component {
  public:
    struct NoticeDetails {
        Notice_Reason noticeReason = Notice_Reason::Not_Sufficient_Cash;
        std::string noticeText;
        bool isDirectingBtn = false;
        std::string directingBtnText;

        static void Bind(engine::RecordBuilder<NoticeDetails>& r);
    };

    // Taken at creation; the last one created wins.
    static inline engine::Ref<NoticeScreensHandler> Instance;

    engine::Ref<engine::GameObject> noticeScreenDialog;
    // Its label is a text among its children.
    engine::Ref<engine::GameObject> directingFuncBtn;
    engine::Ref<engine::Text> noticeScreenText;
    std::vector<NoticeDetails> noticeDetails;

    static void Bind(engine::TypeBuilder<NoticeScreensHandler>& t);

    void Awake() override;

    void showNoticeDialog(Notice_Reason noticeReason);
    void closeDialog();

  private:
    void ShowByNumber(int reason) { showNoticeDialog(static_cast<Notice_Reason>(reason)); }
};

}  // namespace roadside
