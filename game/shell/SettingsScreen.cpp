/*
 * Builds the settings pages from the declared preferences on first opening, then keeps them for
 * later openings. Button handlers write straight to the preferences and call Refresh, which reads
 * the stored values back into the labels, so no row keeps a value of its own. Row objects are
 * named after their setting or action, and that name is how Refresh finds what to show. Key
 * binding spans frames: a click puts the action in capturing_, and Update waits there for the next
 * usable key.
 */
#include "game/shell/SettingsScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/SoundManager.h"

namespace roadside {

using engine::Preferences;

ENGINE_REGISTER(SettingsScreen);

namespace {

// Both anchors meet in one point, so sizeDelta is the object's real size and not a margin against
// its parent. An existing RectTransform is reused.
engine::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 at,
                             engine::Vec2 size) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

// The anchors span the parent and sizeDelta is zero, so the text area follows the parent's size;
// callers size the parent instead.
engine::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name,
                    const std::string& text, int size, engine::Text::TextAnchor align) {
    engine::GameObject* go = w.CreateGameObject(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = align;
    // The text covers the whole button, so it must let the pointer through to the image beneath.
    t->raycastTarget = false;
    return t;
}

// Handles both row shapes: in a flag, key or controller row "Value" is a button with its text in a
// "Label" child, in a number row it is a plain box with a "Text" child. Returns null for a row
// without a usable label.
engine::Text* ValueLabel(engine::GameObject* row) {
    if (!row) return nullptr;
    for (int i = 0; i < row->transform().childCount(); ++i) {
        engine::GameObject& child = row->transform().GetChild(i)->gameObject();
        if (child.name != "Value") continue;
        if (auto* t = child.GetComponent<engine::Text>()) return t;
        return child.GetComponentInChildren<engine::Text>(true);
    }
    return nullptr;
}

}  // namespace

void SettingsScreen::Bind(engine::TypeBuilder<SettingsScreen>& t) {
    t.field("tabBar", &SettingsScreen::tabBar).required();
    t.field("content", &SettingsScreen::content).required();
    t.field("hint", &SettingsScreen::hint);
    t.field("closeButton", &SettingsScreen::closeButton);
    t.field("rowHeight", &SettingsScreen::rowHeight);
    t.field("fontSize", &SettingsScreen::fontSize);
    t.field("buttonColor", &SettingsScreen::buttonColor);
    t.field("activeTabColor", &SettingsScreen::activeTabColor);
    t.field("noSettingsText", &SettingsScreen::noSettingsText);
    t.op("Open", &SettingsScreen::Open);
    t.op("Close", &SettingsScreen::Close);
    t.op("ShowPage", &SettingsScreen::ShowPage);
    t.op("ResetToDefaults", &SettingsScreen::ResetToDefaults);
}

void SettingsScreen::Awake() {
    Instance = this;
}

// The order of the tests matters: the special cases for single keys must come before the general
// number formats, or a field of view of 0 would show as "0°". A flag that is not a boolean reads
// as "Off", and another setting that is not a number as "?".
std::string SettingsScreen::ValueText(const Preferences::Entry& entry, const nlohmann::json& value) {
    if (entry.kind == Preferences::Kind::Flag) return value.is_boolean() && value.get<bool>() ? "On" : "Off";
    if (!value.is_number()) return "?";
    const double v = value.get<double>();
    // Any key containing "Volume" is taken as a fraction, so 0.7 shows as "70%". Rounding is
    // needed because 0.29 * 100 comes out just under 29 and a plain cast would give 28.
    if (entry.key.find("Volume") != std::string::npos)
        return fmt::format("{}%", static_cast<int>(std::lround(v * 100)));
    // Zero means "leave it" for these two.
    if (entry.key == "fieldOfView" && v == 0) return "Scene's";
    if (entry.key == "frameCap" && v == 0) return "No limit";
    if (entry.key == "fieldOfView") return fmt::format("{}°", static_cast<int>(std::lround(v)));
    if (entry.kind == Preferences::Kind::Whole) return fmt::format("{}", static_cast<int>(std::lround(v)));
    return fmt::format("{:.2f}", v);
}

// Reopening returns to the page last shown, since page_ outlives Close. Without preferences there
// are no pages, ShowPage returns early and the hint keeps the text that Build put there.
void SettingsScreen::Open() {
    gameObject().SetActive(true);
    if (!built_) Build();
    SetCapturing({});
    ShowPage(page_);
    Refresh();
}

void SettingsScreen::Close() {
    SetCapturing({});
    // Update normally hands the button back, but it cannot be relied on once the object is
    // inactive, so this is done here.
    if (closeButton) closeButton->interactable = true;
    SoundManager::Click();
    gameObject().SetActive(false);
}

// An empty action ends the capture. This only ever disables the close button; Update or Close
// enables it again.
void SettingsScreen::SetCapturing(const std::string& action) {
    capturing_ = action;
    // The close key pressed to be bound is still down this frame: the close button comes back
    // on the next one.
    if (closeButton && !capturing_.empty()) closeButton->interactable = false;
}

void SettingsScreen::Say(const std::string& text) {
    if (hint) hint->SetText(text);
}

// `x` is the distance from the parent's left edge to the button's left edge. The button is centred
// vertically and 8 units lower than the row, which leaves 4 above and below.
engine::GameObject* SettingsScreen::MakeButton(engine::GameObject* parent, const std::string& name,
                                               const std::string& caption, float x, float width,
                                               std::function<void()> onClick) {
    engine::GameObject* go = world().CreateGameObject(name, &parent->transform());
    Place(go, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, rowHeight - 8});
    go->AddComponent<engine::Image>()->color = buttonColor;
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(world(), go, "Label", caption, fontSize, engine::Text::TextAnchor::MiddleCenter)->fontStyle =
        engine::Text::FontStyle::Bold;
    return go;
}

engine::GameObject* SettingsScreen::MakePage(const std::string& name) {
    engine::GameObject* rows = world().CreateGameObject(name, &content->transform());
    auto* rt = rows->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // Taken before the page is added, so it equals the page's position in pages_. The tab's
    // handler keeps it by value, which means pages must not be reordered or removed afterwards.
    const int index = static_cast<int>(pages_.size());
    const float tabWidth = 150;
    engine::GameObject* tab = world().CreateGameObject(name + "Tab", &tabBar->transform());
    // Tabs stand 158 units apart: the third one, index 2, starts at 316.
    Place(tab, {0, 0.5f}, {0, 0.5f}, {static_cast<float>(index) * (tabWidth + 8), 0},
          {tabWidth, rowHeight - 6});
    tab->AddComponent<engine::Image>()->color = buttonColor;
    tab->AddComponent<engine::Button>()->onClick.AddListener([this, index] {
        SoundManager::Click();
        ShowPage(index);
    });
    Label(world(), tab, "Label", name, fontSize, engine::Text::TextAnchor::MiddleCenter)->fontStyle =
        engine::Text::FontStyle::Bold;
    pages_.push_back({name, tab, rows});
    return rows;
}

// `key` becomes the row's object name, which Refresh later uses to look up the setting or action.
engine::GameObject* SettingsScreen::MakeRow(engine::GameObject* page, const std::string& key,
                                            const std::string& caption, int index, int columns) {
    const auto* area = content->GetComponent<engine::RectTransform>();
    const float width = (area ? area->RectSize().x : 900.0f) / static_cast<float>(columns);
    const int perColumn =
        std::max(1, static_cast<int>(std::floor((area ? area->RectSize().y : 380.0f) / rowHeight)));
    const int column = index / perColumn, line = index % perColumn;
    engine::GameObject* row = world().CreateGameObject(key, &page->transform());
    Place(row, {0, 1}, {0, 1}, {static_cast<float>(column) * width, -static_cast<float>(line) * rowHeight},
          {width - 12, rowHeight});
    engine::GameObject* captionBox = world().CreateGameObject("Caption", &row->transform());
    // Beside the value, which stands at 150 units in a narrow column.
    Place(captionBox, {0, 0.5f}, {0, 0.5f}, {0, 0}, {columns > 1 ? 146.0f : width * 0.5f, rowHeight});
    Label(world(), captionBox, "Text", caption, columns > 1 ? fontSize - 3 : fontSize,
          engine::Text::TextAnchor::MiddleLeft);
    return row;
}

void SettingsScreen::Build() {
    // Set before the preferences are looked up, so Build runs once even when there are none.
    built_ = true;
    Preferences* prefs = world().preferences();
    if (!prefs) {
        Say(noSettingsText);
        return;
    }
    entries_ = prefs->Entries();
    // Groups keep the order in which they first appear among the entries, and that becomes the
    // order of the tabs.
    std::vector<std::string> groups;
    for (const auto& e : entries_)
        if (std::find(groups.begin(), groups.end(), e.group) == groups.end()) groups.push_back(e.group);
    for (const std::string& group : groups) {
        engine::GameObject* page = MakePage(group);
        int index = 0;
        for (const auto& e : entries_) {
            if (e.group != group) continue;
            engine::GameObject* row = MakeRow(page, e.key, e.label, index++, 1);
            const float x = 460;
            // The handler outlives this loop, so it captures its own copy of the key.
            const std::string key = e.key;
            if (e.kind == Preferences::Kind::Flag) {
                MakeButton(row, "Value", "", x, 160, [this, key] {
                    Preferences* p = world().preferences();
                    const nlohmann::json now = p->Get(key);
                    // A stored value that is not a boolean counts as off, so the first press turns
                    // the flag on.
                    p->Set(key, !(now.is_boolean() && now.get<bool>()));
                    SoundManager::Click();
                    Refresh();
                });
            } else {
                // From x = 460, "Less" ends at 510, the value takes 516 to 636 and "More" starts
                // at 642, with gaps of 6. Both handlers hold a copy of the entry for its range and
                // step.
                MakeButton(row, "Less", "-", x, 50, [this, e] { Step(e, -1); });
                engine::GameObject* value = world().CreateGameObject("Value", &row->transform());
                Place(value, {0, 0.5f}, {0, 0.5f}, {x + 56, 0}, {120, rowHeight});
                Label(world(), value, "Text", "", fontSize, engine::Text::TextAnchor::MiddleCenter);
                MakeButton(row, "More", "+", x + 182, 50, [this, e] { Step(e, 1); });
            }
        }
    }

    engine::GameObject* keys = MakePage("Keys");
    int index = 0;
    for (const auto& [action, caption] : prefs->KeyActions()) {
        engine::GameObject* row = MakeRow(keys, action, caption, index++, 3);
        // Copied out of the loop's bindings, because the click handler runs long after they are
        // gone.
        const std::string name = action, shown = caption;
        MakeButton(row, "Value", "", 150, 120, [this, name, shown] {
            SoundManager::Click();
            // Clicking the waiting action again cancels it; clicking another one moves the capture
            // there.
            SetCapturing(capturing_ == name ? std::string() : name);
            Refresh();
            if (!capturing_.empty()) Say("Press a key for " + shown + " (Backspace cancels)");
        });
    }

    engine::GameObject* pad = MakePage("Controller");
    index = 0;
    for (const auto& [action, caption] : prefs->ControllerActions()) {
        engine::GameObject* row = MakeRow(pad, action, caption, index++, 1);
        const std::string name = action;
        MakeButton(row, "Value", "", 460, 200, [this, name] {
            Preferences* p = world().preferences();
            std::vector<std::string> buttons = p->ControllerButtons();
            // Also keeps the remainder below from dividing by zero.
            if (buttons.empty()) return;
            auto it = std::find(buttons.begin(), buttons.end(), p->BoundButton(name));
            // Each click moves to the next button and wraps: with three buttons, index 2 goes on
            // to 0. A binding that is not in the list starts at the first.
            size_t next =
                it == buttons.end() ? 0 : static_cast<size_t>(it - buttons.begin() + 1) % buttons.size();
            p->BindButton(name, buttons[next]);
            SoundManager::Click();
            Refresh();
        });
    }
}

void SettingsScreen::ShowPage(int page) {
    if (pages_.empty()) return;
    // Out-of-range pages are pulled to the nearest one: with five pages, 9 shows page 4.
    page_ = std::clamp(page, 0, static_cast<int>(pages_.size()) - 1);
    // Changing the page drops a waiting capture; otherwise the next key pressed would bind an
    // action that is no longer in view.
    SetCapturing({});
    for (size_t i = 0; i < pages_.size(); ++i) {
        const bool on = static_cast<int>(i) == page_;
        if (pages_[i].rows) pages_[i].rows->SetActive(on);
        if (pages_[i].tab)
            if (auto* img = pages_[i].tab->GetComponent<engine::Image>())
                img->color = on ? activeTabColor : buttonColor;
    }
    Say(pages_[static_cast<size_t>(page_)].name == "Keys" ? "Click an action, then press its new key."
                                                          : "Changes apply at once and are kept.");
    Refresh();
}

// Moves a number one step down (-1) or up (1), within the entry's limits. A stored value that is
// not a number is treated as the minimum before the step is applied.
void SettingsScreen::Step(const Preferences::Entry& entry, int direction) {
    Preferences* prefs = world().preferences();
    if (!prefs) return;
    const nlohmann::json now = prefs->Get(entry.key);
    double v = now.is_number() ? now.get<double>() : entry.min;
    v = std::clamp(v + direction * entry.step, entry.min, entry.max);
    // The view angle has nothing between "the scene's" (0) and 40 degrees.
    if (entry.key == "fieldOfView" && v > 0 && v < 40) v = direction > 0 ? 40 : 0;
    // Snaps to a multiple of the step, so that repeated additions do not build up a floating-point
    // drift.
    v = std::round(v / entry.step) * entry.step;
    std::string why;
    // Whole settings are stored as integers, others rounded to three decimals, so
    // 0.7000000000000001 is kept as 0.7.
    if (entry.kind == Preferences::Kind::Whole)
        prefs->Set(entry.key, static_cast<int>(std::lround(v)), &why);
    else
        prefs->Set(entry.key, std::round(v * 1000) / 1000, &why);
    SoundManager::Click();
    // Text left in `why` by the preferences takes the place of the entry's help line.
    Say(why.empty() ? entry.help : why);
    Refresh();
}

void SettingsScreen::ResetToDefaults() {
    SoundManager::Click();
    if (Preferences* prefs = world().preferences()) prefs->ResetToDefaults();
    SetCapturing({});
    Say("Every setting is back to its default.");
    Refresh();
}

// Rereads the rows of hidden pages too, so a handler need not know which labels its change
// affects, and a reset shows everywhere at once.
void SettingsScreen::Refresh() {
    Preferences* prefs = world().preferences();
    if (!prefs) return;
    for (const Page& page : pages_) {
        engine::GameObject* rows = page.rows.get();
        if (!rows) continue;
        for (int i = 0; i < rows->transform().childCount(); ++i) {
            engine::GameObject* row = &rows->transform().GetChild(i)->gameObject();
            engine::Text* value = ValueLabel(row);
            if (!value) continue;
            if (page.name == "Keys") {
                // The action waiting for a key shows dots in place of its current binding.
                value->SetText(capturing_ == row->name ? "..." : engine::KeyName(prefs->BoundKey(row->name)));
            } else if (page.name == "Controller") {
                value->SetText(prefs->BoundButton(row->name));
            } else {
                // entries_ supplies only the description, matched by row name; the value itself is
                // read fresh.
                for (const auto& e : entries_)
                    if (e.key == row->name) value->SetText(ValueText(e, prefs->Get(e.key)));
            }
        }
    }
}

void SettingsScreen::Update() {
    if (capturing_.empty()) {
        // A capture ended further down leaves the button disabled for the rest of that frame; the
        // next Update gets here and enables it.
        if (closeButton && !closeButton->interactable) closeButton->interactable = true;
        return;
    }
    const engine::Input& in = world().input();
    // Tested before the scan, so Backspace always cancels and cannot be bound from this screen.
    if (in.KeyWentDown(engine::Key::Backspace)) {
        SetCapturing({});
        Say("Nothing changed.");
        Refresh();
        return;
    }
    // If several keys go down in one frame, the one with the lowest number wins.
    for (int k = static_cast<int>(engine::Key::None) + 1; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        // Escape is passed over and the capture goes on waiting.
        if (key == engine::Key::Escape || !in.KeyWentDown(key)) continue;
        std::string why;
        Preferences* prefs = world().preferences();
        // Copied first, because ending the capture empties capturing_. The capture ends before the
        // binding is tried, so a refused key ends it too and the action must be clicked again.
        const std::string action = capturing_;
        SetCapturing({});
        // The hint shows the action's caption, falling back to its internal name when no caption
        // is found.
        std::string caption = action;
        if (prefs)
            for (const auto& [name, shown] : prefs->KeyActions())
                if (name == action) caption = shown;
        if (prefs && prefs->BindKey(action, key, &why))
            Say(caption + " is on " + engine::KeyName(key) + " now.");
        else
            Say(why);
        Refresh();
        return;
    }
}

}  // namespace roadside
