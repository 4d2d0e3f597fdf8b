/*
 * Collects log lines into one string and mirrors that string into a text box. Enabling the
 * component subscribes it to the engine log and disabling it unsubscribes, so lines logged in
 * between are not picked up later. Each accepted line is appended, the string is trimmed if it has
 * grown too long, and the whole of it is then sent to the box again.
 */
#include "game/shell/ConsoleLogHandler.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(ConsoleLogHandler);

void ConsoleLogHandler::Bind(engine::TypeBuilder<ConsoleLogHandler>& t) {
    t.field("textBox", &ConsoleLogHandler::textBox);
    t.op("clearTextArea", &ConsoleLogHandler::clearTextArea);
    t.op("toggleLogStatus", &ConsoleLogHandler::toggleLogStatus);
    t.op("toggleStackTrace", &ConsoleLogHandler::toggleStackTrace);
}

void ConsoleLogHandler::OnEnable() {
    // The choice between staying and leaving is made on the first enable only; later enables go
    // straight to the subscription.
    if (!placed_) {
        placed_ = true;
        // The search finds this component too, so fewer than 2 means it is the only copy.
        if (world().FindObjectsOfType<ConsoleLogHandler>(true).size() < 2) {
            world().DontDestroyOnLoad(&gameObject());
        } else {
            leaving_ = true;
            engine::Destroy(&gameObject());
        }
    }
    // A copy on its way out must not subscribe, and a non-zero subscription means the log is
    // already being followed.
    if (leaving_ || subscription_) return;
    // The callback holds a Ref instead of a bare this, so it can test whether the handler still
    // exists before calling it.
    engine::Ref<ConsoleLogHandler> self(this);
    subscription_ = engine::Log::Subscribe([self](engine::LogLevel level, const std::string& line) {
        if (ConsoleLogHandler* handler = self.get()) handler->HandleLog(line, "", level);
    });
}

void ConsoleLogHandler::OnDisable() {
    if (!subscription_) return;
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void ConsoleLogHandler::HandleLog(const std::string& logString, const std::string& stackTrace,
                                  engine::LogLevel logType) {
    // Lines refused here are dropped for good; switching the log on again does not bring them
    // back.
    if (!printLog || logType == engine::LogLevel::Warning) return;
    if (logType == engine::LogLevel::Error)
        text_ += "<color=red>" + logString + "</color>\n";
    else
        text_ += logString + "\n";
    if (printStackTrace) text_ += stackTrace + "\n";
    if (text_.size() > kMaxCharacters) {
        // Sizes are in bytes: at 10050 the cut starts at 2050 and keeps the last 8000. Cutting
        // well below the limit leaves room for many lines before the next trim.
        size_t cut = text_.size() - kKeptCharacters;
        // Start at a whole character, and at the start of a line when one begins in what is
        // kept, so no half character or half colour tag is left at the top.
        while (cut < text_.size() && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) ++cut;
        // Moves the cut past the next line break when it falls inside a line. If that break is the
        // last character, the cut stays put, since moving it would leave nothing.
        if (size_t line = text_.find('\n', cut);
            line != std::string::npos && line + 1 < text_.size() && cut > 0 && text_[cut - 1] != '\n')
            cut = line + 1;
        text_.erase(0, cut);
    }
    Show();
}

void ConsoleLogHandler::clearTextArea() {
    text_.clear();
    Show();
}

void ConsoleLogHandler::toggleLogStatus(bool status) {
    printLog = status;
}

void ConsoleLogHandler::toggleStackTrace(bool status) {
    printStackTrace = status;
}

void ConsoleLogHandler::Show() {
    // Without a text box the string still builds up, and a box assigned later gets all of it at
    // the next change.
    if (engine::Text* box = textBox.get()) box->SetText(text_);
}

}  // namespace roadside
