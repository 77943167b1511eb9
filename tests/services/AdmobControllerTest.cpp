#include <functional>
#include <thread>

#include "AdsFixture.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "services/CUtilsAds.h"
#include "shell/CUtilsShell.h"
#include "shell/ConsentPelkDialog.h"
#include "shell/RewardedVideoButton.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/ShortOfCoins.h"
#include "shell/Toast.h"

using engine::AdFormat;

namespace {

double fakeNow = 1'000'000;
double FakeNow() {
    return fakeNow;
}

}  // namespace

TEST(MainThreadDispatcherTest, ActionsFromOtherThreadsRunInOrderOnTheMainThreadInTheNextFrame) {
    engine::Engine engine;
    engine::MainThreadDispatcher::Clear();
    engine::Node::Create("Dispatcher")->AddComponent<engine::MainThreadDispatcher>();
    engine::MainThreadDispatcher::SetMainThread();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            engine::MainThreadDispatcher::Enqueue([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadDispatcherTest, AnActionQueuedOnTheMainThreadWaitsForTheNextFrame) {
    engine::Engine engine;
    engine::MainThreadDispatcher::Clear();
    engine::MainThreadDispatcher::SetMainThread();
    int runs = 0;
    engine.RunFrame(1.0 / 60);
    engine::MainThreadDispatcher::Enqueue([&] {
        ++runs;
        // Queued by an action: also waits a frame.
        engine::MainThreadDispatcher::Enqueue([&] { runs += 10; });
    });
    engine::MainThreadDispatcher::RunPending();  // same frame: not yet
    EXPECT_EQ(runs, 0);
    engine.RunFrame(1.0 / 60);
    engine::MainThreadDispatcher::RunPending();
    EXPECT_EQ(runs, 1);
    engine.RunFrame(1.0 / 60);
    engine::MainThreadDispatcher::RunPending();
    EXPECT_EQ(runs, 11);
}

TEST_F(AdsTest, WithoutAnAdNetworkNothingIsAvailableAndTheToastTellsThePlayer) {
    engine::AdNetwork::Set(nullptr);
    StartAds(1, 5, false);
    EXPECT_FALSE(Ads().isRewardedAvailable());
    EXPECT_FALSE(Ads().IsVideoAdAvailable());
    EXPECT_FALSE(Ads().ShowInterstitial());
    bool rewarded = false;
    Ads().ShowRewardBasedVideo([&](engine::Ad*, const engine::AdReward&) { rewarded = true; });
    Ads().DisplayVideoAdsUnavailableToast();
    engine.Advance(0.5);
    EXPECT_FALSE(rewarded);
    ASSERT_TRUE(Toast::instance);
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform),
              "Video iklan tidak tersedia.\nSilakan nyalakan internet lalu coba lagi.");
}

TEST_F(AdsTest, BeforeTheNetworkFinishedInitialisingEveryRequestReturnsAtOnce) {
    StartAds(1, 5, false);
    Ads().RequestBanner();
    Ads().RequestInterstitial();
    Ads().RequestRewardBasedVideo();
    EXPECT_TRUE(network.ads.empty());
    EXPECT_FALSE(Ads().isRewardedAvailable());
    // Initialisation completes on the network's thread; the first loads follow on the main thread.
    network.FinishInit();
    EXPECT_FALSE(Ads().isInitialized);
    Frame();
    EXPECT_TRUE(Ads().isInitialized);
    EXPECT_EQ(network.Count(AdFormat::Banner), 1);
    EXPECT_EQ(network.Count(AdFormat::RewardedVideo), 1);
}

TEST_F(AdsTest, FirstRequestsFollowTheConsentAgeAndUnlockedLevels) {
    struct Case {
        const char* name;
        int adsState, age, unlocked;
        const char* banner;
        const char* rewardedUnit;  // "" = none, the child path
        bool interstitial, npa;
        const char* rating;
    };
    const Case cases[] = {
        {"adult who accepted", 1, 5, 6, "unit/banner-a", "unit/video-a", true, false, "MA"},
        {"adult who declined", 2, 5, 0, "unit/banner-c", "unit/video-c", false, true, "MA"},
        {"age 4 accepted", 1, 4, 2, "unit/banner-a", "unit/video-a", false, false, "T"},
        {"child who accepted", 1, 2, 9, "unit/banner-c", "", true, false, "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetUnlockedLevel(c.unlocked);
        network.ads.clear();
        AdmobController::instance->isInitialized = false;
        AdmobController::instance->bannerView.reset();
        AdmobController::instance->interstitial.reset();
        AdmobController::instance->rewardBasedVideo.reset();
        StartAds(c.adsState, c.age);
        auto banner = network.Latest(AdFormat::Banner);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->unitId, c.banner);
        EXPECT_EQ(banner->lastRequest.keywords, (std::vector<std::string>{"puzzle", "mobile apps", "game"}));
        EXPECT_EQ(banner->lastRequest.Extra("color_bg"), "9B30FF");
        EXPECT_EQ(banner->lastRequest.Extra("npa"), c.npa ? "1" : "");
        EXPECT_EQ(network.Count(AdFormat::Interstitial), c.interstitial ? 1 : 0);
        if (*c.rewardedUnit) {
            ASSERT_TRUE(network.Latest(AdFormat::RewardedVideo));
            EXPECT_EQ(network.Latest(AdFormat::RewardedVideo)->unitId, c.rewardedUnit);
            EXPECT_EQ(network.Latest(AdFormat::RewardedVideo)->loads, 1);
        } else {
            EXPECT_EQ(network.Count(AdFormat::RewardedVideo), 0);
            ASSERT_TRUE(network.Latest(AdFormat::RewardedInterstitial));
            EXPECT_EQ(network.Latest(AdFormat::RewardedInterstitial)->unitId, "unit/rewarded-inter");
        }
        EXPECT_EQ(network.configuration.maxAdContentRating, c.rating);
        EXPECT_EQ(network.configuration.tagForChildDirectedTreatment, c.age < 4);
        // Drain the first loads' flags for the next case.
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo,
                           AdFormat::RewardedInterstitial})
            if (network.Latest(f))
                network.FailLoad(f);
        Frame();
        Frame();
    }
}

TEST_F(AdsTest, AWatchedVideoRunsTheLatestHandlerOnTheMainThreadAndTheNextVideoLoads) {
    StartAds(1, 5);
    EXPECT_FALSE(Ads().isRewardedAvailable());
    network.Loaded(AdFormat::RewardedVideo);
    Frame();
    ASSERT_TRUE(Ads().isRewardedAvailable());
    std::vector<std::string> calls;
    std::thread::id handlerThread;
    Ads().ShowRewardBasedVideo([&](engine::Ad*, const engine::AdReward&) { calls.push_back("first"); });
    Ads().ShowRewardBasedVideo([&](engine::Ad* sender, const engine::AdReward&) {
        calls.push_back(sender ? "second" : "second without sender");
        handlerThread = std::this_thread::get_id();
    });
    EXPECT_EQ(network.Latest(AdFormat::RewardedVideo)->shows, 2);
    network.Reward(AdFormat::RewardedVideo);
    EXPECT_TRUE(calls.empty());  // not on the network's thread
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    int loads = network.Latest(AdFormat::RewardedVideo)->loads;
    network.Closed(AdFormat::RewardedVideo);
    Frame();
    EXPECT_EQ(network.Latest(AdFormat::RewardedVideo)->loads, loads + 1);
    // A show without a handler keeps the last one.
    network.Loaded(AdFormat::RewardedVideo);
    Frame();
    Ads().ShowRewardBasedVideo(nullptr);
    network.Reward(AdFormat::RewardedVideo);
    Frame();
    EXPECT_EQ(calls.back(), "second");
}

TEST_F(AdsTest, AChildGetsARewardedInterstitialAndTheHandlerHasNoSender) {
    StartAds(1, 1);
    EXPECT_FALSE(Ads().isRewardedAvailable());
    network.Loaded(AdFormat::RewardedInterstitial);
    Frame();
    ASSERT_TRUE(Ads().isRewardedAvailable());
    engine::Ad* seen = reinterpret_cast<engine::Ad*>(1);
    Ads().ShowRewardBasedVideo([&](engine::Ad* sender, const engine::AdReward&) { seen = sender; });
    EXPECT_EQ(network.Latest(AdFormat::RewardedInterstitial)->shows, 1);
    network.Reward(AdFormat::RewardedInterstitial);
    Frame();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(network.Count(AdFormat::RewardedVideo), 0);
}

TEST_F(AdsTest, AFailedLoadIsRetriedAfterItsDelayWithoutTheQueue) {
    Prefs::SetUnlockedLevel(10);
    StartAds(1, 5);
    struct Case {
        AdFormat format;
        double delay;
    };
    for (Case c : {Case{AdFormat::RewardedVideo, 30}, Case{AdFormat::Interstitial, 120}}) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto ad = network.Latest(c.format);
        int loads = ad->loads;
        network.FailLoad(c.format);
        engine.Advance(c.delay - 1);
        EXPECT_EQ(ad->loads, loads);
        engine.Advance(1.1);
        EXPECT_EQ(ad->loads, loads + 1);
    }
}

TEST_F(AdsTest, InterstitialsNeedEnoughUnlockedLevelsAndArePacedByTheAdPeriod) {
    CUtils::SetClockForTests(FakeNow);
    // Too few levels: a loaded interstitial stays loaded and is not shown.
    Prefs::SetUnlockedLevel(5);
    ClassicPrefs::SetUnlockedLevel(4);
    StartAds(1, 5);
    EXPECT_EQ(network.Count(AdFormat::Interstitial), 0);  // not loaded at start with these levels
    EXPECT_FALSE(Ads().ShowInterstitial());               // the first refused show loads one
    ASSERT_EQ(network.Count(AdFormat::Interstitial), 1);
    network.Loaded(AdFormat::Interstitial);
    Frame();
    Prefs::SetUnlockedLevel(6);
    EXPECT_FALSE(Ads().ShowInterstitial());
    EXPECT_EQ(network.Latest(AdFormat::Interstitial)->shows, 0);

    Prefs::SetUnlockedLevel(7);
    CUtils::ShowInterstitialAd();  // never shown before: at once
    EXPECT_EQ(network.Latest(AdFormat::Interstitial)->shows, 1);
    fakeNow += 30;
    CUtils::ShowInterstitialAd();  // within adPeriod (90 s)
    fakeNow += 59;
    CUtils::ShowInterstitialAd();
    EXPECT_EQ(network.Latest(AdFormat::Interstitial)->shows, 1);
    fakeNow += 1;
    CUtils::ShowInterstitialAd();
    EXPECT_EQ(network.Latest(AdFormat::Interstitial)->shows, 2);
    CUtils::SetClockForTests(nullptr);
}

TEST_F(AdsTest, AdsSoundFollowsTheSettingOnceInitialised) {
    StartAds(1, 5);
    Ads().setAdsSound(false);
    EXPECT_TRUE(network.muted);
    Ads().setAdsSound(true);
    EXPECT_FALSE(network.muted);
}

TEST_F(AdsTest, EventsOfAControllerThatIsGoneAreDropped) {
    StartAds(1, 5);
    auto video = network.Latest(AdFormat::RewardedVideo);
    engine::Node::Destroy(Ads().GetNode());
    Frame();
    EXPECT_EQ(AdmobController::instance, nullptr);
    EXPECT_FALSE(video->alive);  // the ad objects went with it
}

namespace {

// The free-coins button: a video watched to its end pays rewardedVideoAmount once, through the
// reward dialog or, after a kill with the dialog open, at the next start; a video closed early pays
// nothing.
TEST_F(AdsTest, AFreeCoinsVideoPaysOnceWhetherClaimedOrKilledBeforeTheClaim) {
    enum class End { Claimed, KilledWithTheDialogOpen, ClosedEarly };
    StartAds(1, 5);
    for (End end : {End::Claimed, End::ClosedEarly, End::KilledWithTheDialogOpen}) {
        SCOPED_TRACE(static_cast<int>(end));
        CPlayerPrefs::DeleteKey("rewarded_video_time");
        network.Loaded(engine::AdFormat::RewardedVideo);
        Frame();
        auto* button = engine::Node::Create("FreeCoins")->AddComponent<RewardedVideoButton>();
        const int before = CurrencyController::GetBalance();
        button->OnClick();
        if (end != End::ClosedEarly)
            network.Reward(engine::AdFormat::RewardedVideo);
        network.Closed(engine::AdFormat::RewardedVideo);
        Frame();
        engine.Advance(0.6);
        auto* dialog = dynamic_cast<RewardedVideoPelkDialog*>(Controller().current.Get());
        if (end == End::ClosedEarly) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(RewardedVideoButton::PayOwedAtStart(), 0);
            EXPECT_EQ(CurrencyController::GetBalance(), before);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->amount, 20);
        EXPECT_EQ(CurrencyController::GetBalance(), before) << "paid by the dialog, not before";
        if (end == End::Claimed) {
            Settle();
            dialog->Claim();
            Settle();
            EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
            EXPECT_EQ(RewardedVideoButton::PayOwedAtStart(), 0);
        } else {
            // The process dies here: the next start finds the coins owed.
            EXPECT_EQ(RewardedVideoButton::PayOwedAtStart(), 20);
            EXPECT_EQ(RewardedVideoButton::PayOwedAtStart(), 0);
            EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
            break;  // a dead process does nothing more
        }
        EXPECT_EQ(CurrencyController::GetBalance(), before + 20) << "once";
        engine::Node::Destroy(button->GetNode());
        Frame();
    }
}

}  // namespace

namespace {

// Dialogs that bring no interstitial: the player leaving, short of coins (asked to watch a video),
// answering the consent, or just paid by a video. The others keep the ad period's pacing.
TEST_F(AdsTest, NoInterstitialOverTheQuitShortOfCoinsConsentOrJustPaidRewardDialogs) {
    CUtils::SetClockForTests(FakeNow);
    Prefs::SetUnlockedLevel(7);
    StartAds(1, 5);
    Ads().ShowInterstitial();  // loads one
    network.Loaded(AdFormat::Interstitial);
    Frame();
    auto shows = [&] { return network.Latest(AdFormat::Interstitial)->shows; };
    auto closeAll = [&] {
        while (Controller().IsDialogShowing()) {
            Controller().CloseCurrentDialog();
            Settle();
        }
    };
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"quit", [&] { Controller().ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT); }},
        {"short of coins, no video to offer", [&] { ShortOfCoins::Show(500); }},
        {"short of coins, a video on offer",
         [&] {
             network.Loaded(AdFormat::RewardedVideo);
             Frame();
             ShortOfCoins::Show(500);
         }},
        {"consent",
         [&] {
             GdprHandler::Instance->ShowGdprDialog();
             Frame();
         }},
        {"the reward a video just paid",
         [&] {
             network.Loaded(AdFormat::RewardedVideo);
             Frame();
             auto* button = engine::Node::Create("FreeCoins")->AddComponent<RewardedVideoButton>();
             button->OnClick();
             network.Reward(AdFormat::RewardedVideo);
             network.Closed(AdFormat::RewardedVideo);
             Frame();
             engine.Advance(0.6);
             ASSERT_NE(dynamic_cast<RewardedVideoPelkDialog*>(Controller().current.Get()), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerPrefs::DeleteKey("show_ads_time");  // the pacing would allow one now
        c.open();
        Settle();
        EXPECT_TRUE(Controller().IsDialogShowing() || ConsentPelkDialog::Open());
        EXPECT_EQ(shows(), 0);
        if (ConsentPelkDialog* consent = ConsentPelkDialog::Open()) {
            consent->ChooseAge(5);
            consent->Close();
            Frame();
        }
        closeAll();
    }
    CPlayerPrefs::DeleteKey("show_ads_time");
    Controller().ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(shows(), 1) << "other dialogs keep theirs";
    CUtils::SetClockForTests(nullptr);
}

}  // namespace
