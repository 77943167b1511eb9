/*
 * Checks how one screen gives way to another: a faded switch darkens the old screen, loads the new
 * one at the end of the fade out and brightens it, with a blocker over input until that ends. The
 * tests step game time to either side of each change and count sceneLoaded events to tell a real
 * load from none.
 */
#include "ShellFixture.h"
#include "app/GameMaster.h"
#include "platform/Log.h"
#include "platform/scene/Image.h"
#include "shell/CUtilsShell.h"
#include "shell/ScreenFader.h"
#include "shell/Toast.h"

TEST_F(ShellTest, LoadSceneWithTheFaderFadesOutLoadsAndFadesIn) {
    int loads = 0;
    engine.scenes.sceneLoaded.Add([&loads](int) { ++loads; });
    ASSERT_TRUE(CUtils::LoadScene(Scenes::kClassicLevel, true));
    EXPECT_TRUE(ScreenFader::instance->blocker->IsEnabled());
    // The fade out ends between 0.35 and 0.4 seconds: here the old scene is still active, and one
    // 0.05 step later the new one has loaded.
    engine.Advance(0.35);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), Scenes::kWordWheelLevel);
    EXPECT_EQ(loads, 0);
    engine.Advance(0.05);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), Scenes::kClassicLevel);
    EXPECT_EQ(loads, 1);
    // The new screen starts dark and brightens over the same time.
    ScreenFader* fader = ScreenFader::instance;
    EXPECT_TRUE(fader->blocker->IsEnabled());
    EXPECT_EQ(fader->anim->GetCurrentStateName(), "FadeIn");
    EXPECT_FALSE(fader->cover->IsActiveSelf());
    engine.Advance(0.35);
    EXPECT_TRUE(fader->blocker->IsEnabled());
    engine.Advance(0.05);
    EXPECT_FALSE(fader->blocker->IsEnabled());
    EXPECT_EQ(fader->anim->GetCurrentStateName(), "Idle");
}

TEST_F(ShellTest, ATapDuringTheFadeIsSwallowedAndASecondSwitchIsIgnored) {
    int loads = 0;
    engine.scenes.sceneLoaded.Add([&loads](int) { ++loads; });
    // The target is the scene already active, so only the load count shows that this switch
    // happened; the index then shows that the second request was dropped.
    CUtils::LoadScene(Scenes::kWordWheelLevel, true);
    play.Tap(screenButton);
    EXPECT_EQ(screenTaps, 0);
    CUtils::LoadScene(Scenes::kClassicLevel, true);
    engine.Advance(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), Scenes::kWordWheelLevel);
}

TEST_F(ShellTest, ReloadSceneFadesOutAndComesBackToTheSameScreen) {
    // Kept only to compare addresses: the reload builds a new button, so this one must not be used
    // afterwards.
    engine::Node* before = screenButton;
    CUtils::ReloadScene(true);
    engine.Advance(0.4);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), Scenes::kWordWheelLevel);
    EXPECT_NE(screenButton, before);  // built anew
    // Waits out the fade in, during which the blocker would still swallow the tap.
    engine.Advance(0.4);
    play.Tap(screenButton);
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(ShellTest, AnAbsentSceneIsLoggedToldAndChangesNothing) {
    for (bool fader : {true, false}) {
        SCOPED_TRACE(fader);
        engine::LogCapture log;
        EXPECT_FALSE(CUtils::LoadScene(Scenes::kAchievements, fader));
        engine.Advance(1);
        EXPECT_TRUE(log.Contains("scene 6 is not in the game yet"));
        EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), Scenes::kWordWheelLevel);
        EXPECT_FALSE(ScreenFader::instance->blocker->IsEnabled());
    }
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform), "Segera hadir");
}

TEST_F(ShellTest, ScreensCountTheirVisitsAndSaveBeforeTheirFirstFrame) {
    EXPECT_EQ(CPlayerPrefs::GetInt("numof_enter_scene_TestScreen"), 1);
    // No frame runs between this load and the check, so the visit must be counted during the load
    // itself.
    engine.scenes.LoadScene(Scenes::kWordWheelLevel);
    EXPECT_EQ(CPlayerPrefs::GetInt("numof_enter_scene_TestScreen"), 2);
    EXPECT_NE(GameMaster::instance, nullptr);
    EXPECT_EQ(engine.GetPersistentRoot()->GetChildCount(), 1);  // one GameMaster however often
}

TEST_F(ShellTest, TheSceneTableKnowsOnlyTheGamesScreens) {
    Scenes::Clear();
    EXPECT_EQ(Scenes::FirstScene(), Scenes::kWordWheelLevel);
    engine::LogCapture log;
    Scenes::Register(9, "Nowhere", [](engine::Node*) {});
    EXPECT_TRUE(log.Contains("build index 9"));
    Scenes::Register(Scenes::kHome, "Home", [](engine::Node* root) { SceneKit::End(root); });
    EXPECT_EQ(Scenes::FirstScene(), Scenes::kHome);
    engine::Engine other;
    Scenes::Install(other);
    EXPECT_TRUE(other.scenes.HasScene(Scenes::kHome));
    EXPECT_FALSE(other.scenes.HasScene(9));
    // The table is shared by the whole test program, so Home would otherwise stay registered for
    // later tests.
    Scenes::Clear();
}
