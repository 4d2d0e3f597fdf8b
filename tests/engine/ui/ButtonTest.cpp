/*
 * Loads a canvas, a button and a receiving component from a JSON scene and follows a click from
 * the event system through the button's onClick entry to a method of that component. The entry
 * names the object, component and operation as text, and the operation is found under the name it
 * was bound to. Each test calls Load first, since the two pointers it uses are null until then.
 * Further tests cover the ways a button refuses a click: its own flag, or a locked control above
 * it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// The receiving end of the click. It keeps both the number of calls and the last argument, so a
// test can tell a missing call from one with the wrong amount.
class ClickTarget : public engine::Component {
  public:
    int orders = 0, lastAmount = 0;
    void OnGasOrderBtnClick(int amount) {
        ++orders;
        lastAmount = amount;
    }
    static void Bind(engine::TypeBuilder<ClickTarget>& t) {
        // This text has to equal the "op" entry in the scene; the C++ method name plays no part in
        // the lookup.
        t.op("OnGasOrderBtnClick", &ClickTarget::OnGasOrderBtnClick);
    }
};
// Makes the type known to the scene loader, which meets it as the text "ClickTarget" in the JSON.
ENGINE_REGISTER(ClickTarget);

// A button as a scene file writes it: every field by its scene name.
const char* kScene = R"({"objects": [
  {"name": "Player", "components": [{"type": "ClickTarget"}]},
  {"name": "HUD", "components": [
     {"type": "Canvas", "sortingOrder": 2, "renderMode": "ScreenSpaceOverlay"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 360],
      "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Order50", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [10, 10], "sizeDelta": [100, 40]},
        {"type": "Image", "color": "#336699", "sprite": "textures/button.png", "imageType": "Sliced",
         "fillMethod": "Radial360", "fillAmount": 0.5, "raycastTarget": true},
        {"type": "Button", "interactable": true, "pressedColor": [0.5, 0.5, 0.5, 1],
         "onClick": [{"target": "Player", "component": "ClickTarget", "op": "OnGasOrderBtnClick", "arg": 50}]}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "<b>50</b> L", "fontSize": 18, "alignment": "MiddleCenter",
            "raycastTarget": false}]}]}]}]})";

class ButtonTest : public UiFixture {
  protected:
    // Builds the scene in the fixture's world, then finds the objects by path, where a slash leads
    // from parent to child as in HUD/Order50.
    void Load() {
        engine::SceneLoader loader(world);
        ASSERT_TRUE(
            loader.LoadDocument(nlohmann::json::parse(kScene), "ButtonTest.json", world.CreateScene("Test")))
            << loader.ErrorText();
        target = world.Find("Player")->GetComponent<ClickTarget>();
        button = world.Find("HUD/Order50")->GetComponent<engine::Button>();
    }
    // Both pointers are borrowed from the loaded scene and are not freed here.
    ClickTarget* target = nullptr;
    engine::Button* button = nullptr;
};

// The expected top edge comes from a screen 720 pixels high: 720 - 20 - 80 = 620. The rect counts
// y from the top, while the anchors in the scene count from the bottom.
TEST_F(ButtonTest, SceneButtonCallsItsOperationWithItsArgument) {
    Load();
    // Scale 2 from the 640x360 reference: 20 pixels in from the bottom-left, 200x80.
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->ScreenRect(), engine::Rect(20, 620, 200, 80));
    // The label's text is "<b>50</b> L"; the plain form drops the tags.
    EXPECT_EQ(world.Find("HUD/Order50/Label")->GetComponent<engine::Text>()->PlainText(), "50 L");
    EXPECT_TRUE(events.Click(button->gameObject()));
    EXPECT_EQ(target->orders, 1);
    EXPECT_EQ(target->lastAmount, 50);
}

// The refusal shows in three places: Click returns false, the button takes its disabled colour,
// and the target is not called.
TEST_F(ButtonTest, NonInteractableButtonDoesNotCall) {
    Load();
    button->interactable = false;
    EXPECT_FALSE(events.Click(button->gameObject()));
    EXPECT_EQ(button->StateColor(), button->disabledColor);
    EXPECT_EQ(target->orders, 0);
}

// One lock for a group: a control that is not interactable locks every control it holds,
// whatever their own flags say, and unlocking it gives them back; a disabled lock locks
// nothing.
TEST_F(ButtonTest, ALockedControlLocksTheControlsItHolds) {
    Load();
    engine::GameObject& order = button->gameObject();
    // Put between the HUD and the order button, so that the button gets a control above it.
    engine::GameObject* group = world.CreateGameObject("Orders", &world.Find("HUD")->transform());
    auto* rt = group->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the group fill the HUD, so the button
    // anchored to its corner stays where it was.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* lock = group->AddComponent<engine::Button>();
    // Both controls are still interactable, so merely being held by another one must not lock the
    // button.
    order.transform().SetParent(&group->transform(), false);
    EXPECT_TRUE(button->IsInteractable());

    // The interactable field is a control's own setting, while IsInteractable() also takes the
    // controls above it into account.
    lock->interactable = false;
    EXPECT_TRUE(button->interactable) << "its own flag is left alone";
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->StateColor(), button->disabledColor) << "greyed out with its group";
    EXPECT_FALSE(events.Click(order));
    EXPECT_EQ(target->orders, 0);

    // The lock's flag is still false here. Disabling the component alone has to lift its effect on
    // the button.
    lock->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "a disabled control locks nothing";
    // Enabled again together with its flag, so the click below succeeds through an open lock and
    // not through a disabled one.
    lock->SetEnabled(true);
    lock->interactable = true;
    EXPECT_TRUE(events.Click(order));
    EXPECT_EQ(target->orders, 1);
}

}  // namespace
