// A first start with every service on the desktop's own implementations: the consent dialog first
// and nothing before it closes, then the simulated network's banner, a free-coins video watched to
// its end through the stand-in card paying 20 coins once, events in the analytics file, and on to the
// first level.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/GameMaster.h"
#include "daily/DailyFixture.h"
#include "daily/HomeController.h"
#include "data/CurrencyController.h"
#include "desktop/SimulatedAdNetwork.h"
#include "desktop/StandInAd.h"
#include "platform/net/JsonLinesAnalytics.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/StartupServices.h"
#include "services/AdmobController.h"
#include "services/ConfigPrefs.h"
#include "services/GdprHandler.h"
#include "shell/ConsentPelkDialog.h"
#include "shell/RewardedVideoButton.h"
#include "wordwheel/WordRegion.h"

namespace {

namespace fs = std::filesystem;

// Answers from another thread, yet before the call returns. The join keeps `done`, captured by
// reference, alive while the thread uses it, and the caller still has to cope with a callback that
// does not come on the main thread.
class ImmediateCheck : public engine::ServicesCheck {
  public:
    void CheckAndFixDependencies(std::function<void(bool, std::string)> done) override {
        std::thread([&] { done(true, "Available"); }).join();
    }
};

class FreshStart : public DailyFixture {
  protected:
    void SetUp() override {
        DailyFixture::SetUp();
        // Without these keys there is no stored answer, so the consent dialog comes up as on a
        // first start.
        for (const char* key :
             {GdprHandler::kAdsAcceptedKey, GdprHandler::kAnalyticsAcceptedKey, GdprHandler::kAgeIndexKey})
            CPlayerPrefs::DeleteKey(key);
        // A changed copy is installed in place of the current settings. The amount of 20 is the
        // payment expected below, and the period of 300 is far longer than the test runs after the
        // claim, so the next offer cannot return in time.
        GameConfig config = ConfigController::Config();
        config.rewardedVideoAmount = 20;
        config.rewardedVideoPeriod = 300;
        config.adPeriod = 90;
        ConfigController::Install(config);
        ServicesConfig services;
        services.bannerA = "pub/banner-a";
        services.rewardedA = "pub/video-a";
        services.interstitialA = "pub/inter-a";
        ServicesConfig::Install(services);
        ConfigPrefs::ResetCache();
        // These flags are static and outlive a test, so they are put back before the scene loads.
        GdprHandler::isGdprConsentRetrieved = false;
        GameMaster::isFirebaseReady = false;
        engine::MainThreadDispatcher::Clear();
        // The thread running the test is named as the main one, since the network and the check
        // above call back from others.
        engine::MainThreadDispatcher::SetMainThread();
        // The process id keeps test processes that run at the same time out of each other's
        // folder, and a leftover one is emptied first.
        folder = fs::temp_directory_path() / ("sarumpa-fresh-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        SimulatedAdsSettings settings;
        // Full fill and no waiting make the ads' answers predictable; the video's 5 seconds are
        // what the test later sits through.
        settings.fillRate = 1;
        settings.latencySeconds = 0;
        settings.initSeconds = 0;
        settings.closeAfterSeconds = 2;
        settings.videoSeconds = 5;
        network = std::make_unique<desktop::SimulatedAdNetwork>(settings);
        analytics = std::make_unique<engine::JsonLinesAnalytics>(folder, 1 << 20);
        // The services get plain pointers while the fixture owns the objects, so TearDown takes
        // the pointers back before it destroys them.
        engine::AdNetwork::Set(network.get());
        engine::AnalyticsService::Set(analytics.get());
        engine::ServicesCheck::Set(&check);
    }
    void TearDown() override {
        DailyFixture::TearDown();  // the ads go with the engine, before their network
        engine::ServicesCheck::Set(nullptr);
        engine::AnalyticsService::Set(nullptr);
        engine::AdNetwork::Set(nullptr);
        network.reset();
        analytics.reset();
        fs::remove_all(folder);
        // What this run cached stays out of the next test in the same process.
        GameMaster::isFirebaseReady = false;
        GdprHandler::isGdprConsentRetrieved = false;
        AchievementPrefs::ResetCache();
        ServicesConfig::Install({});
        ConfigPrefs::ResetCache();
    }
    // The network's thread and the frames take turns until both are quiet.
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            network->WaitIdle();
            Frames(1);
        }
    }
    // Looks under the root that outlasts a scene change, where the ad's nodes stand; the scene's
    // own root would not hold them.
    engine::Node* Persistent(const char* name) const {
        return engine->GetPersistentRoot()->FindDescendant(name);
    }
    void TapPersistent(const char* name) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        engine::Node* node = Persistent(name);
        ASSERT_NE(node, nullptr) << name;
        play->Tap(node);
    }
    std::string Events() const {
        std::stringstream text;
        // A file that does not exist yet reads as empty text, which is what the check before
        // consent relies on.
        text << std::ifstream(folder / "analytics.jsonl").rdbuf();
        return text.str();
    }

    fs::path folder;
    ImmediateCheck check;
    std::unique_ptr<desktop::SimulatedAdNetwork> network;
    std::unique_ptr<engine::JsonLinesAnalytics> analytics;
};

TEST_F(FreshStart, ConsentThenAdsAndAFreeCoinsVideoPayingOnceThenTheFirstLevel) {
    Load(Scenes::kHome);
    Settle();
    ASSERT_TRUE(ConsentPelkDialog::Open());
    EXPECT_TRUE(GameMaster::isFirebaseReady);
    EXPECT_FALSE(AdmobController::instance->isInitialized) << "no ads before consent";
    EXPECT_EQ(Persistent(desktop::StandInAd::kBannerName), nullptr);
    EXPECT_EQ(Events(), "") << "no analytics before consent";

    Advance(0.4);
    ConsentPelkDialog::Open()->ChooseAge(5);
    Tap("SaveButton");
    Settle(20);
    EXPECT_TRUE(AdmobController::instance->isInitialized);
    EXPECT_NE(Persistent(desktop::StandInAd::kBannerName), nullptr) << "the banner strip is up";
    EXPECT_NE(Events().find("initialized_analytics"), std::string::npos);
    ASSERT_TRUE(AdmobController::instance->isRewardedAvailable());

    // Taken before the video, because the payment is checked as a difference and not as a fixed
    // balance.
    const int before = CurrencyController::GetBalance();
    Settle(70);  // the offer's one-second check shows the button
    Tap("FreeCoinsButton");
    Settle();
    ASSERT_NE(Persistent(desktop::StandInAd::kCardName), nullptr);
    EXPECT_EQ(Persistent("CloseAdButton")->IsActiveSelf(), false) << "closable only after a while";
    // Just past the 5 seconds of video, when the close button can be used.
    Advance(5.2);
    TapPersistent("CloseAdButton");
    Settle();
    Advance(0.6);
    ASSERT_TRUE(Showing(DialogType::RewardedVideo));
    // Watching to the end pays nothing by itself; the coins come with the claim.
    EXPECT_EQ(CurrencyController::GetBalance(), before);
    Advance(0.4);
    Tap("ClaimButton");
    Advance(0.5);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    // Nothing may stay owed after the claim, or the next start would pay the same video again.
    EXPECT_EQ(RewardedVideoButton::PayOwedAtStart(), 0);
    // Gives the one-second check another turn, so that a late second payment or a button shown too
    // early would be seen.
    Settle(70);
    EXPECT_FALSE(Find("FreeCoinsButtons")->IsActiveSelf()) << "the next offer waits its period";
    EXPECT_TRUE(Find("FreeCoinsWait")->IsActiveSelf());
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20) << "once";
    EXPECT_NE(Events().find("RewardedVideoClaimed"), std::string::npos);

    Load(Scenes::kWordWheelLevel);
    ASSERT_TRUE(WordRegion::instance);
    EXPECT_FALSE(WordRegion::instance->lines.empty());
    EXPECT_NE(Persistent(desktop::StandInAd::kBannerName), nullptr) << "the banner stays for the run";
}

}  // namespace
