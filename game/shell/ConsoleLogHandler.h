#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace roadside {

// An on-screen copy of the log for testers: plain lines as they are, errors in red, warnings
// left out. One copy lives through every scene; copies that arrive with later scenes remove
// themselves. The text never grows past 10000 characters: beyond that the oldest part goes.
class ConsoleLogHandler : public engine::Component {
  public:
    static constexpr size_t kMaxCharacters = 10000;
    static constexpr size_t kKeptCharacters = 8000;

    engine::Ref<engine::Text> textBox;

    static void Bind(engine::TypeBuilder<ConsoleLogHandler>& t);

    void OnEnable() override;
    void OnDisable() override;

    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogLevel logType);
    void clearTextArea();
    void toggleLogStatus(bool status);
    void toggleStackTrace(bool status);

    const std::string& text() const { return text_; }

  private:
    void Show();

    bool printStackTrace = false;
    bool printLog = true;
    bool placed_ = false;
    bool leaving_ = false;
    int subscription_ = 0;
    std::string text_;
};

}  // namespace roadside
