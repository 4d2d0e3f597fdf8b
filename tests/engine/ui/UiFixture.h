#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

// A headless world with a 1280x720 screen and helpers that build interface objects laid out
// in screen pixels (canvas units equal pixels: the reference resolution is the screen).
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override { engine::Screen::SetSize(1280, 720); }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* go = world.CreateGameObject(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        go->AddComponent<engine::CanvasScaler>();
        return c;
    }

    // A rectangle given by its top-left corner and size in pixels (y down), as a test reads it.
    engine::RectTransform* Place(engine::GameObject* go, float x, float y, float w, float h) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};  // top-left of the parent
        rt->pivot = {0, 1};
        rt->anchoredPosition = {x, -y};
        rt->sizeDelta = {w, h};
        return rt;
    }

    engine::GameObject* MakeImage(engine::Component* parent, const std::string& name, float x, float y,
                                  float w, float h) {
        engine::GameObject* go = world.CreateGameObject(name, &parent->transform());
        Place(go, x, y, w, h);
        go->AddComponent<engine::Image>();
        return go;
    }

    // A button whose clicks are counted in `clicks`.
    engine::Button* MakeButton(engine::Component* parent, const std::string& name, float x, float y, float w,
                               float h, int& clicks) {
        engine::GameObject* go = MakeImage(parent, name, x, y, w, h);
        auto* b = go->AddComponent<engine::Button>();
        b->targetGraphic = go->GetComponent<engine::Image>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    engine::World world;
    engine::EventSystem& events = world.events();
};
