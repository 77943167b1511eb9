#pragma once
// The TTS screen on a headless engine with the shell (dialogs, toast, fader, sound), the level map and
// the shipped TTS levels, on a fresh in-memory store; driven as a player would: taps on boxes and
// buttons, swipes over the tray's slots, the back key, and game time.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/Cell.h"
#include "board/GameState.h"
#include "board/Letters.h"
#include "board/LineWord.h"
#include "board/TextPreview.h"
#include "crossword/ClassicLetters.h"
#include "crossword/ClassicMainController.h"
#include "crossword/ClassicPan.h"
#include "crossword/ClassicScene.h"
#include "crossword/ClassicWordRegion.h"
#include "crossword/MapScene.h"
#include "data/ClassicPrefs.h"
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
#include "wordwheel/WordRegion.h"

class ClassicFixture : public ScreenFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ConfigController::Install(TestGameConfig());
        engine::Assets::SetRoot("");
        StartEngine([] {
            MapScene::Register();
            ClassicScene::Register();
        });
    }

    // Opens the TTS screen on `level` (made the newest unless `unlocked` says otherwise).
    void Open(int level, int unlocked = -1) {
        ClassicPrefs::SetUnlockedLevel(unlocked < 0 ? level : unlocked);
        ClassicPrefs::SetCurrentLevel(level);
        engine->scenes.LoadScene(Scenes::kClassicLevel);
        Frames(2);
    }
    ClassicWordRegion& Region() const { return *ClassicWordRegion::instance; }
    ClassicMainController& Main() const { return *ClassicMainController::instance; }
    LineWord* Line(int question) const { return Region().lines[static_cast<std::size_t>(question)]; }
    int Selected() const {
        for (std::size_t i = 0; i < Region().lines.size(); ++i) {
            if (Region().lines[i]->isSelected)
                return static_cast<int>(i);
        }
        return -1;
    }
    std::string Clue() const { return Main().clueText->text; }

    // The canvas points where the tray's tiles spelling `word` are drawn, each slot once.
    std::vector<engine::Vec2> SlotsFor(const std::string& word) const {
        return SlotPoints(*ClassicPan::instance, TextPreview::instance->word, ClassicLetters::Upper(word));
    }
    void Swipe(const std::string& word) {
        std::vector<engine::Vec2> points = SlotsFor(word);
        ASSERT_EQ(static_cast<int>(points.size()), Letters::Count(word)) << "the tray cannot spell " << word;
        SwipeThrough(points);
    }
    // Swipes the selected question's answer.
    void AnswerSelected() {
        int selected = Selected();
        ASSERT_GE(selected, 0) << "no question selected";
        Swipe(Line(selected)->answer);
    }
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        play->Tap(node);
    }
    void Tap(const std::string& name) { Tap(Find(name)); }
    void TapCell(Cell* cell) { Tap(cell->GetNode()); }
    // The canonical box shared by two lines, or nullptr.
    Cell* CrossingCell() const {
        for (const auto& [position, cell] : GameState::mainCells) {
            if (cell->parentHorizontal && cell->parentVertical)
                return cell;
        }
        return nullptr;
    }
    std::vector<std::string> ShownStrings() const { return BoardBuilder::ProgressOf(Region().lines); }
    bool Showing(DialogType type) const {
        return DialogController::instance && Dialogs().IsDialogShowing(type);
    }
    int Effects(const std::string& clip) const {
        int n = 0;
        for (const std::string& e : audio.Effects())
            n += e == clip;
        return n;
    }
};
