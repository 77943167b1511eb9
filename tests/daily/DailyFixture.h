#pragma once
// The whole game's screens headless (home, level screen, daily challenge, prize wheel, achievements
// and a plain stand-in for the level map) on a fresh store, with the date and the ad network set by
// the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "daily/AchievementPrefs.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/DailyPrizes.h"
#include "daily/DailyVideo.h"
#include "daily/HomeController.h"
#include "daily/HomeScene.h"
#include "data/ClassicPrefs.h"
#include "platform/assets/Assets.h"
#include "platform/store/SqlitePrefStore.h"
#include "services/GdprHandler.h"
#include "shell/ScreenFader.h"
#include "wordwheel/LevelFixture.h"

class DailyFixture : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::Assets::SetRoot("");  // the shipped levels: the daily table names real ones
        DailyChallengeSelection::ResetForTests();
        DailyChallengeSelection::SetToday([this] { return today; });
        HomeController::ratePromptAsked = false;
        AnsweredConsent();
        DailyVideo::UseStandIn(&ads);
        DailyScenes::Register();
        Scenes::Register(Scenes::kLevelSelection, "LevelSelection", [](engine::Node* root) {
            SceneKit::Begin(root);
            SceneKit::End(root);
        });
        Scenes::Install(*engine);
    }
    void TearDown() override {
        play.reset();
        engine.reset();
        RemoveStoreFile();
        DailyVideo::UseStandIn(nullptr);
        DailyChallengeSelection::SetToday(nullptr);
        DailyChallengeSelection::ResetForTests();
        LevelFixture::TearDown();
    }

    void Load(int scene) {
        engine->scenes.LoadScene(scene);
        Frames(2);
    }
    int Scene() const { return engine->scenes.GetActiveSceneIndex(); }
    // Lets a fade-out, the load and the fade-in run.
    void AfterFade() { Advance(0.9); }
    bool Showing(DialogType type) const {
        return DialogController::instance && DialogController::instance->IsDialogShowing(type);
    }
    std::string Text(const std::string& name) const {
        engine::Node* node = Find(name);
        return node ? CExtension::GetText(node) : "<missing " + name + ">";
    }
    // The message and title of the OK dialog on screen.
    std::string DialogText(const char* part) const {
        PelkDialog* dialog = CurrentDialog();
        engine::Node* node = dialog ? dialog->GetNode()->FindDescendant(part) : nullptr;
        return node ? CExtension::GetText(node) : "";
    }
    // The coins of a claim in the air.
    static int FlyingCoins(const engine::Node* node) {
        int coins = node->name == "FlyingCoin" && !node->IsDestroying();
        for (const auto& child : node->GetChildren())
            coins += FlyingCoins(child.get());
        return coins;
    }
    int FlyingCoins() const { return FlyingCoins(engine->GetSceneRoot()); }
    void SwipeAllAnswers() {
        for (LineWord* line : std::vector<LineWord*>(Region().lines)) {
            if (!line->IsShown())
                Swipe(line->answer);
        }
    }

    // Play on a store in a file, so that a kill can be played too: the store goes without a save
    // (what was not saved is lost), the game goes, and a new process starts on the file.
    void UseStoreFile() {
        _folder = std::filesystem::temp_directory_path() /
                  ("sarumpa-daily-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        engine::PrefStore::Install(engine::SqlitePrefStore::OpenInFolder(_folder));
        AnsweredConsent();
        CPlayerPrefs::Save();
    }
    // A returning player who answered the consent dialog before: home opens without it.
    static void AnsweredConsent() {
        CPlayerPrefs::SetInt(GdprHandler::kAdsAcceptedKey, GdprHandler::kAccepted);
        CPlayerPrefs::SetInt(GdprHandler::kAnalyticsAcceptedKey, GdprHandler::kAccepted);
        CPlayerPrefs::SetInt(GdprHandler::kAgeIndexKey, 5);
    }
    void KillAndStartAgain() {
        // Whatever the dying screens still write goes nowhere.
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        play.reset();
        engine.reset();
        engine::PrefStore::Install(engine::SqlitePrefStore::OpenInFolder(_folder));
        DailyChallengeSelection::ResetForTests();
        engine = std::make_unique<engine::Engine>();
        engine->SetScreenSize(1080, 1920);
        Scenes::Install(*engine);
        play = std::make_unique<engine::InputScript>(*engine);
    }
    // What a start after a kill now would find: the file opened a second time (only completed saves
    // are in it), installed while `read` runs.
    template <class Read>
    auto AfterAKill(Read read) {
        auto second = engine::SqlitePrefStore::Open(_folder / engine::SqlitePrefStore::kFileName);
        EXPECT_TRUE(second.ok()) << second.error();
        std::unique_ptr<engine::PrefStore> live = engine::PrefStore::Install(std::move(second.value()));
        auto found = read();
        engine::PrefStore::Install(std::move(live));
        return found;
    }
    void RemoveStoreFile() {
        if (!_folder.empty()) {
            engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
            std::filesystem::remove_all(_folder);
        }
    }

    DayStamp today = DayStamp::Of(2027, 4, 10);
    DailyVideo::StandIn ads;

  private:
    std::filesystem::path _folder;
};
