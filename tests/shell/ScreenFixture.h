#pragma once
// A headless engine at 1080x1920 with silent audio on a fresh in-memory store, the screens a fixture
// registers, and a player's input (taps, swipes, the back key) and game time. The level, TTS, map and
// daily fixtures build on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Letters.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "data/StoreFixture.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "services/AnalyticsHelper.h"
#include "shell/CExtension.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/Toast.h"

// The prices and bonus-word award the screen tests play with.
inline GameConfig TestGameConfig() {
    GameConfig config;
    config.hintCost = 10;
    config.pickBoxCost = 20;
    config.extraWordTarget = 5;
    config.extraWordAward = 2;
    return config;
}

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
    // Whether the picture stays the same, frame by frame, for `seconds`: a window would present nothing
    // new over that time.
    bool HoldsStill(double seconds) {
        engine::DrawList first, now;
        engine->BuildDrawList(first);
        for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
            engine->RunFrame(kFrame);
            engine->BuildDrawList(now);
            if (!(now == first))
                return false;
        }
        return true;
    }
    engine::Node* Find(const std::string& name) const { return engine->GetSceneRoot()->FindDescendant(name); }
    int Balance() const { return CurrencyController::GetBalance(); }
    void SetBalance(int coins) { CurrencyController::SetBalance(coins); }
    DialogController& Dialogs() const { return *DialogController::instance; }
    // The canvas points where a wheel's or the TTS tray's tiles spelling `word` (in upper case) are
    // drawn, each slot once: where the player sees them, whatever the tray's own bookkeeping says.
    // `slots` is the tray's letters in slot order.
    template <class Tray>
    static std::vector<engine::Vec2> SlotPoints(const Tray& tray, const std::string& slots,
                                                const std::string& word) {
        std::vector<engine::Vec2> points;
        const std::vector<std::string> slotLetters = Letters::Split(slots);
        std::vector<bool> used(slotLetters.size(), false);
        for (const std::string& letter : Letters::Split(word)) {
            for (std::size_t s = 0; s < slotLetters.size() && s < tray.indexes.size(); ++s) {
                if (!used[s] && slotLetters[s] == letter) {
                    used[s] = true;
                    const engine::Node* drawn = tray.letterTexts[static_cast<std::size_t>(tray.indexes[s])];
                    points.push_back(engine::InputScript::CanvasPointOf(drawn));
                    break;
                }
            }
        }
        return points;
    }
    // How a wheel's or the TTS tray's letters look, slot by slot: 'o' picked (bubble on, white ink), '.'
    // not (no bubble, other ink), '?' half of each.
    template <class Tray>
    static std::string PickedLook(const Tray& tray) {
        std::string look;
        for (int letter : tray.indexes) {
            const engine::Node* tile = tray.letterTexts[static_cast<std::size_t>(letter)];
            const engine::Node* bubble = tile->Find("Bubble");
            const auto* text = tile->template GetComponentInChildren<engine::Text>(true);
            const bool bubbled = bubble && bubble->IsActiveSelf();
            const bool white = text && text->color == engine::Color::White();
            look += bubbled && white ? 'o' : !bubbled && !white ? '.' : '?';
        }
        return look;
    }
    // Holds the finger on the letters drawn in the first two slots and checks they alone look
    // picked, then lets go and checks none does.
    template <class Tray>
    void CheckTwoSlotsLookPicked(const Tray& tray) {
        ASSERT_GE(tray.indexes.size(), 3u);
        const std::string none(tray.indexes.size(), '.');
        EXPECT_EQ(PickedLook(tray), none);
        const auto drawnAt = [&tray](std::size_t slot) {
            return engine::InputScript::CanvasPointOf(
                tray.letterTexts[static_cast<std::size_t>(tray.indexes[slot])]);
        };
        play->PointerDown(drawnAt(0));
        play->PointerMove((drawnAt(0) + drawnAt(1)) * 0.5f);
        play->PointerMove(drawnAt(1));
        Frames(1);
        EXPECT_EQ(PickedLook(tray), "oo" + none.substr(2));
        play->PointerUp(drawnAt(1));
        Frames(1);
        EXPECT_EQ(PickedLook(tray), none);
    }
    // Pointer down on the first point, over each next one (half-way first, so the finger travels
    // rather than jumps), up on the last.
    void SwipeThrough(const std::vector<engine::Vec2>& points) {
        if (points.empty())
            return;
        play->PointerDown(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            play->PointerMove((points[i - 1] + points[i]) * 0.5f);
            play->PointerMove(points[i]);
        }
        play->PointerUp(points.back());
    }
    // The message of the toast on screen ("" when none shows).
    std::string ToastText() const {
        Toast* toast = Toast::instance;
        return toast && toast->isShowing ? CExtension::GetText(toast->messageTransform) : "";
    }

    engine::SilentAudio audio;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputScript> play;
};
