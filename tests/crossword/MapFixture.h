#pragma once
// The level map on a headless engine with a fresh store, silent audio and stand-in level screens
// (scene 2 and 5) that only record that they were opened; driven with taps, swipes and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crossword/LevelButton.h"
#include "crossword/LevelSlideController.h"
#include "crossword/LevelSlidePage.h"
#include "crossword/MapController.h"
#include "crossword/MapScene.h"
#include "data/ClassicPrefs.h"
#include "data/Prefs.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "services/AnalyticsHelper.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/ScreenFixture.h"

class MapFixture : public ScreenFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        StartEngine([] {
            MapScene::Register();
            for (int level : {Scenes::kWordWheelLevel, Scenes::kClassicLevel})
                Scenes::Register(level, "Stand-in", [](engine::Node* root) {
                    SceneKit::Begin(root);
                    SceneKit::End(root);
                });
        });
    }

    // Opens the map with the mode already chosen once (no first-visit overlay) unless asked.
    void OpenMap(bool modeChosen = true) {
        if (modeChosen)
            Store().SetInt(MapController::KEY_SELECT_MODE, 1);
        engine->scenes.LoadScene(Scenes::kLevelSelection);
        Settle();
    }
    // The mode switch's two frames, the buttons' frame, and the fade-in.
    void Settle() { engine->Advance(0.6); }

    MapController& Map() const { return *MapController::instance; }
    LevelSlideController& Pager() const { return *Map().CurrentPager(); }
    engine::Node* Container() const { return Pager().GetContainer(); }
    // The visible page's button at position `slot` (0..29).
    LevelButton* ButtonAt(int slot) const {
        engine::Node* page = Pager().pagesQueue.front()->GetNode();
        return page->FindDescendant("LevelButton" + std::to_string(slot + 1))->GetComponent<LevelButton>();
    }
    std::string Caption() const { return Pager().slideText->text; }
    std::string Label(int slot) const {
        engine::Text* text = ButtonAt(slot)->text;
        return text->GetNode()->IsActiveSelf() ? text->text : "";
    }
    bool Shown(const engine::Node* node) const { return node && node->IsActiveInHierarchy(); }
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        play->Tap(node);
    }
    void Tap(const std::string& name) { Tap(engine->GetSceneRoot()->FindDescendant(name)); }
    // A finger across the page from right to left (next chapter) or left to right.
    void SwipePage(bool towardsNext, float distance = 400) {
        engine::Vec2 centre = engine::InputScript::CanvasPointOf(Pager().swipeArea);
        engine::Vec2 from{centre.x + (towardsNext ? distance / 2 : -distance / 2), centre.y};
        engine::Vec2 to{centre.x + (towardsNext ? -distance / 2 : distance / 2), centre.y + 20};
        play->Swipe({from, (from + to) * 0.5f, to}, 0.15);
    }
    int ActiveScene() const { return engine->scenes.GetActiveSceneIndex(); }
};
