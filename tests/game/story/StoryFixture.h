#pragma once

// Small scenes for the story components: a typed speech box or caption, the control layer
// and the black-screen fade, built the way the gameplay scene lays them out.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/UIToggleHandler.h"
#include "game/shell/Typer.h"
#include "game/story/BlackOutFadeInOut.h"

namespace roadside::testing {

struct StoryFixture {
    engine::World world;
    engine::GameObject* canvas = nullptr;

    StoryFixture() {
        engine::Log::SetConsole(false);
        canvas = world.CreateGameObject("StoryCanvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~StoryFixture() { engine::Log::SetConsole(true); }

    engine::GameObject* Object(const std::string& name, bool active = true,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* go =
            world.CreateGameObject(name, parent ? &parent->transform() : &canvas->transform());
        go->SetActive(active);
        return go;
    }
    // A text with a typer (and the typer's silent sound source) under `parent`.
    engine::Text* TypedText(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* go = Object(name, active, parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        go->AddComponent<Typer>();
        return go->AddComponent<engine::Text>();
    }
    // A hidden speech box with its typed line.
    engine::Image* SpeechBox(const std::string& name) {
        engine::GameObject* box = Object(name, false);
        box->AddComponent<engine::RectTransform>();
        engine::Image* image = box->AddComponent<engine::Image>();
        TypedText("Line", box);
        return image;
    }
    static const std::string& LineOf(engine::Image* box) {
        return box->gameObject().GetComponentInChildren<engine::Text>(true)->text();
    }
    // The control layer: one listed object stands for the HUD buttons.
    engine::GameObject* Controls() {
        engine::GameObject* go = Object("UIToggle");
        auto* toggle = go->AddComponent<UIToggleHandler>();
        toggle->joyStick = Object("joyStick");
        toggle->miniMap = Object("miniMap");
        toggle->touchCanvas = Object("touchCanvas");
        engine::GameObject* buttons = Object("PadButons");
        toggle->objectsToDisable.emplace_back(buttons);
        return buttons;
    }
    BlackOutFadeInOut* Fade() {
        engine::GameObject* go = Object("BlackScreen", false);
        go->AddComponent<engine::RectTransform>();
        auto* image = go->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 0, 1);
        auto* fade = Object("Fader")->AddComponent<BlackOutFadeInOut>();
        fade->blackScreenImage = image;
        fade->OnEnable();
        return fade;
    }
};

}  // namespace roadside::testing
