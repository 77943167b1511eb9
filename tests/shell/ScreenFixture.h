#pragma once
// A headless engine at 1080x1920 with silent audio on a fresh in-memory store, the screens a fixture
// registers, and a player's input (taps, swipes, the back key) and game time. The level, TTS, map and
// daily fixtures build on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/CurrencyController.h"
#include "data/StoreFixture.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "services/AnalyticsHelper.h"
#include "shell/CExtension.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/Toast.h"

class ScreenFixture : public StoreFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // A new engine with the scenes `registerScenes` adds; call from SetUp after the store's setup.
    void StartEngine(const std::function<void()>& registerScenes) {
        engine::AudioBackend::Set(&audio);
        AnalyticsHelper::isInitialized = false;
        engine = std::make_unique<engine::Engine>();
        engine->SetScreenSize(1080, 1920);
        Scenes::Clear();
        registerScenes();
        Scenes::Install(*engine);
        play = std::make_unique<engine::InputScript>(*engine);
    }
    void TearDown() override {
        play.reset();
        engine.reset();
        Scenes::Clear();
        engine::AudioBackend::Set(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame(kFrame);
    }
    void Advance(double seconds) { engine->Advance(seconds); }
    engine::Node* Find(const std::string& name) const { return engine->GetSceneRoot()->FindDescendant(name); }
    int Balance() const { return CurrencyController::GetBalance(); }
    void SetBalance(int coins) { CurrencyController::SetBalance(coins); }
    DialogController& Dialogs() const { return *DialogController::instance; }
    // The message of the toast on screen ("" when none shows).
    std::string ToastText() const {
        Toast* toast = Toast::instance;
        return toast && toast->isShowing ? CExtension::GetText(toast->messageTransform) : "";
    }

    engine::SilentAudio audio;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputScript> play;
};
