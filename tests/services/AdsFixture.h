/*
 * Builds on ShellTest so that ad tests run against a ScriptedAdNetwork instead of a real one.
 * SetUp fills the static settings that ad code reads, installs the network and then brings the
 * shell up. A test calls StartAds to store consent answers and start the ads, then steps time with
 * Frame and looks at Ads() and network.
 */
#pragma once
// The shell's test screen with the scripted ad network installed and the stored consent answers the
// test chooses.
#include "ScriptedAdNetwork.h"
#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "platform/net/MainThreadDispatcher.h"
#include "services/AdmobController.h"
#include "services/AdmobControllerQueue.h"
#include "services/ConfigPrefs.h"
#include "services/GdprHandler.h"
#include "services/ServicesConfig.h"
#include "shell/ShellFixture.h"

class AdsTest : public ShellTest {
  public:
    void SetUp() override {
        // These statics outlive a test, so work, cached ids and consent left by an earlier one are
        // cleared before the shell starts.
        engine::MainThreadDispatcher::Clear();
        engine::MainThreadDispatcher::SetMainThread();
        ConfigController::Install(ConfigController::Load().value());
        ServicesConfig config;
        config.bannerA = "unit/banner-a";
        config.bannerC = " unit/banner-c ";
        config.interstitialA = "unit/inter-a";
        config.interstitialC = "unit/inter-c";
        config.rewardedA = "unit/video-a";
        config.rewardedC = "unit/video-c";
        ServicesConfig::Install(config);
        AdmobController::rewardedInterstitialUnitId = "unit/rewarded-inter";
        ConfigPrefs::ResetCache();
        GdprHandler::isGdprConsentRetrieved = false;
        engine::AdNetwork::Set(&network);
        ShellTest::SetUp();
    }
    // The shell goes down while the network is still installed; the pointer is cleared before the
    // network member dies.
    void TearDown() override {
        ShellTest::TearDown();
        engine::AdNetwork::Set(nullptr);
    }

    // Stores the answers, makes the consent handler read them and starts the ads, as consent does.
    void StartAds(int adsState, int ageIndex, bool finishInit = true) {
        CPlayerPrefs::SetInt(GdprHandler::kAdsAcceptedKey, adsState);
        CPlayerPrefs::SetInt(GdprHandler::kAnalyticsAcceptedKey, 1);
        CPlayerPrefs::SetInt(GdprHandler::kAgeIndexKey, ageIndex);
        if (!GdprHandler::Instance)
            engine::Node::Create("Gdpr")->AddComponent<GdprHandler>();
        GdprHandler::Instance->ReadStoredAnswers();
        Ads().InitializeAds();
        if (finishInit) {
            network.FinishInit();
            Frame();
        }
    }
    AdmobController& Ads() { return *AdmobController::instance; }
    void Frame() { engine.RunFrame(kFrame); }

    ScriptedAdNetwork network;
};
