#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Key.h"
#include "engine/store/Preferences.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace roadside {

// The player's settings screen, reached from the main menu and the pause screen. Its pages
// and rows are built from the program's declared preferences (sound, mouse, display), plus a
// page of key bindings and one of controller buttons; every change is applied and saved at
// once. A row is an object named after its setting ("musicVolume") with "Less", "Value" and
// "More" (a number), a "Value" button (a flag, a key, a controller button) inside it.
class SettingsScreen : public engine::Component {
  public:
    static inline engine::Ref<SettingsScreen> Instance;

    // Where the page buttons and the rows go, and the line that explains the last row used.
    engine::Ref<engine::GameObject> tabBar;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> hint;
    // Held back while a key is being taken, so that the key for a binding cannot close the screen.
    engine::Ref<engine::Button> closeButton;
    float rowHeight = 46;
    int fontSize = 20;
    engine::Color buttonColor = engine::Color(0.22f, 0.28f, 0.31f, 1);
    engine::Color activeTabColor = engine::Color(0.18f, 0.49f, 0.2f, 1);
    std::string noSettingsText = "Settings are not available here.";

    static void Bind(engine::TypeBuilder<SettingsScreen>& t);

    void Awake() override;
    void Update() override;

    void Open();
    void Close();
    void ShowPage(int page);
    void ResetToDefaults();

    int page() const { return page_; }
    bool capturing() const { return !capturing_.empty(); }
    // The text a row's value shows for `value` of `entry` ("70%", "On", "No limit").
    static std::string ValueText(const engine::Preferences::Entry& entry, const nlohmann::json& value);

  private:
    struct Page {
        std::string name;
        engine::Ref<engine::GameObject> tab;
        engine::Ref<engine::GameObject> rows;
    };
    void Build();
    engine::GameObject* MakePage(const std::string& name);
    engine::GameObject* MakeRow(engine::GameObject* page, const std::string& key, const std::string& caption,
                                int index, int columns);
    engine::GameObject* MakeButton(engine::GameObject* parent, const std::string& name,
                                   const std::string& caption, float x, float width,
                                   std::function<void()> onClick);
    void Step(const engine::Preferences::Entry& entry, int direction);
    void Refresh();
    void Say(const std::string& text);
    void SetCapturing(const std::string& action);

    std::vector<Page> pages_;
    std::vector<engine::Preferences::Entry> entries_;
    int page_ = 0;
    bool built_ = false;
    std::string capturing_;  // the key action waiting for a key
};

}  // namespace roadside
