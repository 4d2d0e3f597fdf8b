/*
 * Shows the level's help texts and switches HUD objects on request. ShowHelp takes an instruction
 * index, fetches its text through InstructionText and opens the dialog; ShowHelpDialog reopens
 * whichever index was stored last. The level data is looked up afresh on each call, so nothing
 * here has to be refreshed when the current level changes.
 */
#include "game/gameplay/UIHandler.h"

#include <string>

#include "engine/core/LoadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ByName.h"

namespace roadside {

ENGINE_REGISTER(UIHandler);

namespace {

// The `Description` of instruction `index` of the level catalogue's current level. The
// catalogue belongs to the car wash; it is read through its registered fields, so the help
// dialog works (with an empty text) in scenes that have no catalogue.
std::string InstructionText(int index) {
    engine::Component* levels = ByName::Find("LevelHandler");
    if (!levels) return {};
    const auto* field = levels->type().FindField("CurrentLevel");
    if (!field) return {};
    engine::SaveContext save;
    // Writes the field out as JSON, so this code needs no knowledge of the level's C++ type. The
    // checks below test each step of the shape, and a mismatch gives an empty text.
    const engine::json level = field->write(levels, save);
    if (!level.is_object() || !level.contains("Instructions")) return {};
    const engine::json& list = level["Instructions"];
    // With three instructions, indexes 0 to 2 pass, while 3 or -1 gives an empty text.
    if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return {};
    const engine::json& entry = list[static_cast<size_t>(index)];
    if (!entry.is_object() || !entry.contains("Description") || !entry["Description"].is_string()) return {};
    return entry["Description"].get<std::string>();
}

}  // namespace

void UIHandler::Bind(engine::TypeBuilder<UIHandler>& t) {
    t.field("HelpDialog", &UIHandler::HelpDialog).required();
    t.field("HelpText", &UIHandler::HelpText).required();
    t.field("ProcessFill", &UIHandler::ProcessFill).required();
    t.field("ProcessFill2", &UIHandler::ProcessFill2).required();
    t.field("CompleteBtn", &UIHandler::CompleteBtn).required();
    t.field("ToggleObjects", &UIHandler::ToggleObjects);
    t.field("helpIndex", &UIHandler::helpIndex);
    t.field("controlToggle", &UIHandler::controlToggle);

    t.op("ToggleUI", &UIHandler::ToggleUI);
    t.op("ToggleControls", &UIHandler::ToggleControls);
    t.op("ShowHelp", &UIHandler::ShowHelp);
    t.op("ShowHelpDialog", &UIHandler::ShowHelpDialog);
    t.op("FillBar", &UIHandler::FillBar);
    t.op("ShowObjective", &UIHandler::ShowObjective);
    t.op("Pause", &UIHandler::Pause);
    t.op("Resume", &UIHandler::Resume);
    t.op("Replay", &UIHandler::Replay);
    t.op("Home", &UIHandler::Home);
    t.op("Next", &UIHandler::Next);
    t.op("LoadScene", &UIHandler::LoadScene);
}

void UIHandler::Awake() {
    if (!Instance) Instance = this;
}

void UIHandler::ToggleUI(bool toggle) {
    for (auto& go : ToggleObjects)
        if (go) go->SetActive(toggle);
}

// Only records the flag; no object is switched here.
void UIHandler::ToggleControls(bool toggle) {
    controlToggle = toggle;
}

// Remembers the index even when no text is found for it. The text is set before the dialog is
// activated, so the previous instruction does not show.
void UIHandler::ShowHelp(int index) {
    helpIndex = index;
    HelpText->SetText(InstructionText(index));
    HelpDialog->SetActive(true);
}

void UIHandler::ShowHelpDialog() {
    ShowHelp(helpIndex);
}

// Runs the second fill up to full (1.0) over 0.1 as a tween, so the amount is not yet 1 when this
// returns.
void UIHandler::FillBar() {
    engine::tween::Fill(*ProcessFill2, 1.0f, 0.1f);
}

}  // namespace roadside
