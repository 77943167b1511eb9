#pragma once
// A headless level screen with the shell (dialogs, toast, fader, sound) on a fresh in-memory store, driven as
// a player would: swipes over the wheel letters' screen positions, taps on nodes, the back key, and game
// time.
#include <gtest/gtest.h>
#include <algorithm>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/Cell.h"
#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "board/LineWord.h"
#include "board/TextPreview.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsHelper.h"
#include "shell/CExtension.h"
#include "shell/DialogController.h"
#include "shell/PelkDialog.h"
#include "shell/Scenes.h"
#include "shell/ScreenFixture.h"
#include "shell/Toast.h"
#include "wordwheel/LevelScene.h"
#include "wordwheel/MainController.h"
#include "wordwheel/Pan.h"
#include "wordwheel/WordRegion.h"

class LevelFixture : public ScreenFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ConfigController::Install(TestGameConfig());
        engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/tests/wordwheel/fixtures/play");
        StartEngine([] { LevelScene::Register(); });
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        engine::Assets::SetRoot("");
    }

    // Opens the level screen on `level` (unlocked, as a level the player opens always is) and runs
    // its first frames.
    void Open(int level) {
        Prefs::SetUnlockedLevel(std::max(Prefs::UnlockedLevel(), level));
        Prefs::SetCurrentLevel(level);
        engine->scenes.LoadScene(LevelScene::kSceneIndex);
        Frames(2);
    }
    static std::string Upper(std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    // The canvas points of the drawn wheel letters spelling `word`, each letter once.
    std::vector<engine::Vec2> SlotsFor(const std::string& word) const {
        return SlotPoints(*Pan::instance, TextPreview::instance->word, Upper(word));
    }
    void Swipe(const std::string& word) {
        std::vector<engine::Vec2> points = SlotsFor(word);
        ASSERT_EQ(static_cast<int>(points.size()), Letters::Count(word)) << "the wheel cannot spell " << word;
        SwipeThrough(points);
    }
    void Tap(const std::string& path) {
        engine::Node* node = engine->GetSceneRoot()->FindDescendant(path);
        ASSERT_NE(node, nullptr) << path;
        play->Tap(node);
    }
    WordRegion& Region() const { return *WordRegion::instance; }
    LineWord* LineOf(const std::string& answer) const {
        for (LineWord* line : WordRegion::instance->lines) {
            if (line->answer == Upper(answer))
                return line;
        }
        return nullptr;
    }
    std::vector<std::string> ShownStrings() const { return BoardBuilder::ProgressOf(Region().lines); }
    PelkDialog* CurrentDialog() const {
        return DialogController::instance ? DialogController::instance->current.Get() : nullptr;
    }
    bool WinShowing() const {
        return DialogController::instance && DialogController::instance->IsDialogShowing(DialogType::Win);
    }
};
