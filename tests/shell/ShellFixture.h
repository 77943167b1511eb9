/*
 * Gives shell tests a running game in miniature: SetUp prepares the store, audio and screen size,
 * registers two small scenes on the engine, loads the first and runs one frame. Tests then act
 * through the input script and the dialog controller, and read results from the scene tree or the
 * tap count.
 */
#pragma once
// A headless engine with a fresh store, silent audio and a test screen built like the game's screens
// (background, a screen button, the common objects of SceneKit), loaded as scene 2.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameMaster.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/Prefs.h"
#include "data/StoreFixture.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/store/MemoryPrefStore.h"
#include "services/AnalyticsHelper.h"
#include "shell/BaseController.h"
#include "shell/CExtension.h"
#include "shell/DialogController.h"
#include "shell/PelkDialog.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

class TestScreenController : public BaseController {
  public:
    // The name becomes part of the key that counts visits, numof_enter_scene_TestScreen.
    TestScreenController() { sceneName = "TestScreen"; }
};

class ShellTest : public StoreFixture {
  public:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        StoreFixture::SetUp();
        AnalyticsHelper::isInitialized = false;
        engine::AudioBackend::Set(&audio);
        engine.SetScreenSize(540, 960);
        engine.scenes.Register(Scenes::kWordWheelLevel, "TestScreen",
                               [this](engine::Node* root) { Build(root); });
        // A bare second screen to switch to. It does not set screenButton, which still points at
        // the earlier screen's node after a switch here and must not be tapped.
        engine.scenes.Register(Scenes::kClassicLevel, "OtherScreen", [](engine::Node* root) {
            SceneKit::Begin(root);
            SceneKit::End(root);
        });
        engine.scenes.LoadScene(Scenes::kWordWheelLevel);
        engine.RunFrame(kFrame);
    }
    // The backend holds a pointer to this fixture's audio member, so it is cleared before the
    // member is destroyed.
    void TearDown() override { engine::AudioBackend::Set(nullptr); }

    // Runs on every load of the test screen, so screenButton follows the newest button while
    // screenTaps keeps counting across reloads.
    void Build(engine::Node* root) {
        SceneKit::Begin(root);
        root->AddComponent<TestScreenController>();
        screenButton = UiKit::MakeButton(
            root, "Main", {400, 140}, UiKit::ButtonStyle::Primary, [this] { ++screenTaps; }, "ScreenButton");
        SceneKit::End(root);
    }

    DialogController& Controller() { return *DialogController::instance; }
    PelkDialog* Show(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT) {
        PelkDialog* dialog = Controller().GetDialog(type);
        Controller().ShowDialog(dialog, option);
        return dialog;
    }
    // Lets the show animation end, so that the dialog is idle again.
    void Settle() { engine.Advance(0.4); }
    engine::Node* Find(engine::Node* node, const std::string& name) { return node->FindDescendant(name); }
    engine::Image* Overlay() {
        return engine.GetSceneRoot()->Find("DialogOverlay")->GetComponent<engine::Image>();
    }

    // Declaration order matters: play refers to engine, so engine is built before it and destroyed
    // after it.
    engine::SilentAudio audio;
    engine::Engine engine;
    engine::InputScript play{engine};
    engine::Node* screenButton = nullptr;
    int screenTaps = 0;
};
