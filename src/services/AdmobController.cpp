/*
 * Loads and shows a banner, an interstitial and a rewarded video, with a rewarded interstitial in
 * place of the video for children. InitializeAds passes on the consent settings and starts the
 * network; once that completes, the first ads are requested, and later a close, a failure or a
 * missing ad leads to a new request. Network handlers other than the reward ones are built by
 * OnNetwork and OnNetworkError, which clear the loading flag at once and queue the rest for the
 * main thread. The request wrappers use AdmobControllerQueue when it is switched on and present,
 * otherwise they load directly.
 */
#include "services/AdmobController.h"

#include "data/ClassicPrefs.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "services/AdmobControllerQueue.h"
#include "services/AnalyticsHelper.h"
#include "services/CUtilsAds.h"
#include "services/ConfigPrefs.h"
#include "services/GdprHandler.h"

using engine::Ad;
using engine::AdError;
using engine::AdEvents;
using engine::AdFormat;
using engine::AdReward;

AdmobController::AdmobController() {
    instance = this;
}

AdmobController::~AdmobController() {
    // A newer controller may have taken over the shared pointer, which must then stay as it is.
    if (instance == this)
        instance = nullptr;
    // The ad objects go first: no network event reaches this controller after they are gone.
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideo.reset();
    rewardedInterstitialAd.reset();
    _loadingRewardedInterstitial.reset();
}

void AdmobController::OnApplicationPause(bool paused) {
    isPaused = paused;
}

engine::AdNetwork* AdmobController::Network() const {
    return engine::AdNetwork::Current();
}

// Wraps `work` as a handler that may be called from another thread. The flag is atomic and is
// cleared straight away; `work` waits in the dispatcher's queue and is dropped if the controller
// is gone by then. A null flag is for events that end no load, such as closing.
std::function<void()> AdmobController::OnNetwork(std::atomic<bool>* flag,
                                                 std::function<void(AdmobController&)> work) {
    engine::Weak<AdmobController> self(this);
    std::shared_ptr<Flags> flags = _flags;  // keeps `flag` alive as long as the handler
    return [self, flags, flag, work] {
        if (flag)
            flag->store(false);
        engine::MainThreadDispatcher::Enqueue([self, work] {
            if (AdmobController* controller = self.Get())
                work(*controller);
        });
    };
}

std::function<void(const AdError&)> AdmobController::OnNetworkError(
    std::atomic<bool>* flag, std::function<void(AdmobController&, const AdError&)> work) {
    engine::Weak<AdmobController> self(this);
    std::shared_ptr<Flags> flags = _flags;
    return [self, flags, flag, work](const AdError& error) {
        if (flag)
            flag->store(false);
        // The error is captured by value, because the reference may end with the network's call
        // while the work runs later.
        engine::MainThreadDispatcher::Enqueue([self, work, error] {
            if (AdmobController* controller = self.Get())
                work(*controller, error);
        });
    };
}

// Without a GdprHandler the player is treated as a child who has not consented. The personalised
// value needs both consent and a player who is not a child.
void AdmobController::SetAdsGdprSetup() {
    GdprHandler* gdpr = GdprHandler::Instance;
    isGdprConsentAccepted = gdpr && gdpr->gdprAdsAcceptedState == GdprHandler::kAccepted;
    isChildren = !gdpr || gdpr->IsChildren();
    int rating = gdpr ? gdpr->getAgeRating() : 1;
    engine::AdNetwork* network = Network();
    if (!network)
        return;
    bool personalised = isGdprConsentAccepted && !isChildren;
    network->SetMediationConsent("google", personalised);
    network->SetMediationConsent("applovin.has_user_consent", isGdprConsentAccepted);
    network->SetMediationConsent("applovin.age_restricted_user", isChildren);
    network->SetMediationConsent("privacy.consent", personalised);
    network->SetMediationConsent("ironsource.consent", personalised);
    engine::AdRequestConfiguration configuration;
    // The child settings come first and win over the age rating; for other players a rating other
    // than 2 or 3 sets no content limit.
    if (isChildren) {
        configuration.tagForChildDirectedTreatment = true;
        configuration.tagForUnderAgeOfConsent = true;
        configuration.maxAdContentRating = "G";
    } else if (rating == 3) {
        configuration.maxAdContentRating = "MA";
    } else if (rating == 2) {
        configuration.maxAdContentRating = "T";
    }
    network->SetRequestConfiguration(configuration);
}

void AdmobController::InitializeAds() {
    // Runs before the early return, so a second call passes changed consent on even when the
    // network is already started, and on the first call the settings arrive before Initialize.
    SetAdsGdprSetup();
    if (isInitialized || _initializing)
        return;
    engine::AdNetwork* network = Network();
    if (!network) {
        engine::Log::Info("Ads: no ad network in this build; ads stay off");
        return;
    }
    _initializing = true;
    network->SetPauseOnBackground(true);
    engine::Weak<AdmobController> self(this);
    // The completion touches game state, so it runs on the main thread like every other event.
    network->Initialize([self](std::vector<engine::AdapterStatus> adapters) {
        engine::MainThreadDispatcher::Enqueue([self, adapters] {
            if (AdmobController* controller = self.Get())
                controller->OnInitialized(adapters);
        });
    });
}

void AdmobController::OnInitialized(const std::vector<engine::AdapterStatus>& adapters) {
    for (const engine::AdapterStatus& adapter : adapters) {
        if (adapter.ready) {
            engine::Log::Debug("Adapter: " + adapter.name + " is initialized.");
        } else {
            engine::Log::Debug("Adapter: " + adapter.name + " not ready.");
            engine::Log::Debug("Adapter: " + adapter.name + ":" + adapter.description);
        }
    }
    _initializing = false;
    // Has to be set before the calls below: setAdsSound and the load methods return early while it
    // is false.
    isInitialized = true;
    // With no isGameSoundOn function set, ads start muted.
    setAdsSound(isGameSoundOn && isGameSoundOn());
    RequestAdsFirstTime();
}

void AdmobController::RequestAdsFirstTime() {
    RequestBanner();
    // At Prefs level 6 and ClassicPrefs level 0 the interstitial is requested here, but
    // ShowInterstitial holds it back until Prefs level 7, as its limits differ.
    if (Prefs::UnlockedLevel() > 5 || ClassicPrefs::UnlockedLevel() > 5)
        RequestInterstitialWrapper();
    InitRewardedVideo();
    // For children InitRewardedVideo has already begun a load, so a direct request returns early
    // while that load runs; for others this starts the first load.
    RequestRewardedWrapper();
}

engine::AdRequest AdmobController::CreateAdRequest() const {
    engine::AdRequest request;
    request.keywords = {"puzzle", "mobile apps", "game"};
    request.extras.emplace_back("color_bg", "9B30FF");
    // The extra npa = 1 asks for ads that are not personalised.
    if (!isGdprConsentAccepted)
        request.extras.emplace_back("npa", "1");
    return request;
}

// Ignored before initialization; OnInitialized applies the game's sound setting at that point.
void AdmobController::setAdsSound(bool isOn) {
    if (isInitialized && Network())
        Network()->SetAppMuted(!isOn);
}

void AdmobController::LoadFailed(const std::string& eventName, const std::string& crashPrefix,
                                 const AdError& error) {
    AnalyticsHelper::TrackEvent(eventName, error.message, error.ToString());
    AnalyticsHelper::CrashLog(crashPrefix + error.message + " " + error.ToString());
}

// Banner

void AdmobController::RequestBanner() {
    // While a banner is shown or loading the request does nothing, so the reset below drops only a
    // view that is neither.
    if (!isInitialized || isBannerShown || isLoadingBanner() || !Network())
        return;
    bannerView.reset();
    // The first unit needs both consent and a player who is not a child; everyone else gets the
    // second.
    const std::string unit = !isChildren && isGdprConsentAccepted ? ConfigPrefs::B_A() : ConfigPrefs::B_C();
    AdEvents events;
    events.onLoaded = OnNetwork(&_flags->banner, [](AdmobController&) { CUtils::ShowBannerAd(); });
    events.onFailedToLoad = OnNetworkError(&_flags->banner, [](AdmobController& ads, const AdError& error) {
        ads.LoadFailed("BannerFailedToLoad", "BannerLoadFailed ", error);
        ads.Schedule(kRetryShort, [&ads] { ads.RequestBanner(); });
    });
    bannerView = Network()->CreateAd(AdFormat::Banner, unit, std::move(events));
    // Raised before Load: an answer arriving during that call would clear it first, and raising it
    // afterwards would leave it set and block further requests.
    _flags->banner.store(true);
    bannerView->Load(CreateAdRequest());
}

void AdmobController::ShowBanner() {
    if (!isInitialized)
        return;
    // With no view yet this only makes a request; the loaded handler then calls
    // CUtils::ShowBannerAd.
    if (!bannerView) {
        RequestBanner();
        return;
    }
    bannerView->Show();
    isBannerShown = true;
}

// Interstitial

void AdmobController::RequestInterstitialWrapper() {
    if (ConfigPrefs::IS_USE_QUEUE() && AdmobControllerQueue::instance)
        AdmobControllerQueue::instance->AddToQueue(AdsType::INTERSTITIAL);
    else
        RequestInterstitial();
}

void AdmobController::RequestInterstitial() {
    if (!isInitialized || isLoadingInterstitial() || !Network())
        return;
    // The ad object and its handlers are made once and used again for later loads, so the unit id
    // stays the one chosen here.
    if (!interstitial) {
        const std::string unit =
            !isChildren && isGdprConsentAccepted ? ConfigPrefs::I_A() : ConfigPrefs::I_C();
        AdEvents events;
        events.onLoaded = OnNetwork(&_flags->interstitial, [](AdmobController&) {
            if (AdmobControllerQueue::instance)
                AdmobControllerQueue::instance->ReportCompleted();
            AnalyticsHelper::TrackEvent("InterstitialLoaded");
        });
        events.onFailedToLoad =
            OnNetworkError(&_flags->interstitial, [](AdmobController& ads, const AdError& error) {
                ads.LoadFailed("InterstitialFailedToLoad", "InterstitialLoadFailed ", error);
                if (ConfigPrefs::IS_USE_QUEUE() && AdmobControllerQueue::instance)
                    AdmobControllerQueue::instance->AddToQueueOnFailure(AdsType::INTERSTITIAL);
                else
                    ads.Schedule(kRetryLong, [&ads] { ads.RequestInterstitial(); });
            });
        events.onClosed = OnNetwork(nullptr, [](AdmobController& ads) { ads.RequestInterstitialWrapper(); });
        interstitial = Network()->CreateAd(AdFormat::Interstitial, unit, std::move(events));
    }
    if (!interstitial->IsLoaded()) {
        _flags->interstitial.store(true);
        interstitial->Load(CreateAdRequest());
    }
}

// Returns true only when it calls Show. A loaded ad held back by a pause or by the level gives
// false and is kept; with nothing loaded, false also comes with a new request, plus one for the
// banner if it has no view yet.
bool AdmobController::ShowInterstitial() {
    bool loaded = interstitial && interstitial->IsLoaded();
    if (loaded && !isPaused && (Prefs::UnlockedLevel() > 6 || ClassicPrefs::UnlockedLevel() > 4)) {
        interstitial->Show();
        return true;
    }
    if (loaded)
        return false;
    RequestInterstitialWrapper();
    if (!bannerView)
        RequestBanner();
    return false;
}

// Rewarded video (players who are not children)

void AdmobController::RequestRewardedWrapper() {
    if (ConfigPrefs::IS_USE_QUEUE() && AdmobControllerQueue::instance)
        AdmobControllerQueue::instance->AddToQueue(AdsType::REWARDED);
    else
        RequestRewardBasedVideo();
}

// Only creates the video and its handlers; RequestRewardBasedVideo loads it. For children it goes
// to InitInterstitialRewarded instead, which creates and loads in one go.
void AdmobController::InitRewardedVideo() {
    if (!isInitialized || !Network())
        return;
    if (isChildren) {
        InitInterstitialRewarded();
        return;
    }
    const std::string unit = isGdprConsentAccepted ? ConfigPrefs::R_A() : ConfigPrefs::R_C();
    AdEvents events;
    events.onLoaded = OnNetwork(&_flags->rewarded, [](AdmobController&) {
        if (AdmobControllerQueue::instance)
            AdmobControllerQueue::instance->ReportCompleted();
        AnalyticsHelper::TrackEvent("RewardedVideoLoaded");
    });
    events.onFailedToLoad = OnNetworkError(&_flags->rewarded, [](AdmobController& ads, const AdError& error) {
        ads.LoadFailed("RewardedVideoLoadFailed", "RewardedVideoLoadFailed ", error);
        if (ConfigPrefs::IS_USE_QUEUE() && AdmobControllerQueue::instance)
            AdmobControllerQueue::instance->AddToQueueOnFailure(AdsType::REWARDED);
        else
            ads.Schedule(kRetryShort, [&ads] { ads.RequestRewardBasedVideo(); });
    });
    events.onFailedToShow = OnNetworkError(nullptr, [](AdmobController& ads, const AdError& error) {
        ads.LoadFailed("RewardedVideoShowFailed", "RewardedVideoShowFailed ", error);
        ads.RequestRewardedWrapper();
    });
    events.onClosed = OnNetwork(nullptr, [](AdmobController& ads) {
        AnalyticsHelper::TrackEvent("RewardedVideoClosed");
        ads.RequestRewardedWrapper();
    });
    engine::Weak<AdmobController> self(this);
    // Built by hand because the handler takes a reward, which OnNetwork does not pass on. The ad
    // pointer is read when the queued work runs, not when the event came.
    events.onRewarded = [self](const AdReward& reward) {
        engine::MainThreadDispatcher::Enqueue([self, reward] {
            if (AdmobController* ads = self.Get()) {
                engine::Log::Debug("OnRewardedCalled");
                ads->OnRewardEarned(ads->rewardBasedVideo.get(), reward);
            }
        });
    };
    rewardBasedVideo = Network()->CreateAd(AdFormat::RewardedVideo, unit, std::move(events));
}

void AdmobController::RequestRewardBasedVideo() {
    if (!isInitialized || isLoadingRewarded())
        return;
    if (isChildren) {
        InitInterstitialRewarded();
        return;
    }
    if (!rewardBasedVideo)
        InitRewardedVideo();
    // Still null when there is no network to create the ad.
    if (!rewardBasedVideo)
        return;
    _flags->rewarded.store(true);
    rewardBasedVideo->Load(CreateAdRequest());
    engine::Log::Debug("RequestRewardBasedVideo called");
}

// Rewarded interstitial (children)

void AdmobController::InitInterstitialRewarded() {
    // Uses two slots: the ad stays in _loadingRewardedInterstitial until its loaded event moves it
    // to rewardedInterstitialAd. A non-null rewardedInterstitialAd therefore means a loaded ad,
    // and isRewardedAvailable relies on that.
    if (!isInitialized || !Network())
        return;
    rewardedInterstitialAd.reset();
    AdEvents events;
    // The load's completion keeps the ad, reports to the queue and records an event: game state, so
    // it goes to the main thread too.
    events.onLoaded = OnNetwork(&_flags->rewarded, [](AdmobController& ads) {
        ads.rewardedInterstitialAd = std::move(ads._loadingRewardedInterstitial);
        if (AdmobControllerQueue::instance)
            AdmobControllerQueue::instance->ReportCompleted();
        AnalyticsHelper::TrackEvent("InterRewardedLoaded");
    });
    events.onFailedToLoad = OnNetworkError(&_flags->rewarded, [](AdmobController& ads, const AdError&) {
        ads._loadingRewardedInterstitial.reset();
        if (ConfigPrefs::IS_USE_QUEUE() && AdmobControllerQueue::instance)
            AdmobControllerQueue::instance->AddToQueueOnFailure(AdsType::REWARDED);
        else
            ads.Schedule(kRetryShort, [&ads] { ads.RequestRewardBasedVideo(); });
    });
    // Shared by closing and a failed show: the ad is dropped, so availability turns false until
    // the next one has loaded.
    auto gone = [](AdmobController& ads) {
        ads.rewardedInterstitialAd.reset();
        ads.RequestRewardedWrapper();
    };
    events.onFailedToShow =
        OnNetworkError(nullptr, [gone](AdmobController& ads, const AdError&) { gone(ads); });
    events.onClosed = OnNetwork(nullptr, gone);
    engine::Weak<AdmobController> self(this);
    events.onRewarded = [self](const AdReward& reward) {
        engine::MainThreadDispatcher::Enqueue([self, reward] {
            if (AdmobController* ads = self.Get()) {
                // The sender is null here, so reward handlers must accept a missing ad.
                ads->OnRewardEarned(nullptr, reward);
                ads->RequestRewardedWrapper();
            }
        });
    };
    _flags->rewarded.store(true);
    _loadingRewardedInterstitial =
        Network()->CreateAd(AdFormat::RewardedInterstitial, rewardedInterstitialUnitId, std::move(events));
    _loadingRewardedInterstitial->Load(CreateAdRequest());
}

// The handler is kept only when an ad is ready; otherwise it is dropped and the caller has to ask
// again. An empty handler leaves the earlier callback in place.
void AdmobController::ShowRewardedInterstitial(RewardHandler handler) {
    if (rewardedInterstitialAd) {
        if (handler)
            callback = std::move(handler);
        rewardedInterstitialAd->Show();
        return;
    }
    RequestRewardedWrapper();
    engine::Log::Debug("Reward based video ad is not ready yet");
}

// Showing rewarded ads

void AdmobController::ShowRewardBasedVideo(RewardHandler handler) {
    if (!isInitialized)
        return;
    if (isChildren) {
        ShowRewardedInterstitial(std::move(handler));
        return;
    }
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        if (handler)
            callback = std::move(handler);
        rewardBasedVideo->Show();
        return;
    }
    RequestRewardedWrapper();
    engine::Log::Debug("Reward based video ad is not ready yet");
}

void AdmobController::OnRewardEarned(Ad* sender, const AdReward& reward) {
    // The callback stays set after a reward, so a later show without a handler uses it again; with
    // none set nothing is called.
    if (callback) {
        RewardHandler handler = callback;  // a handler may give a new one
        handler(sender, reward);
    }
}

bool AdmobController::isRewardedAvailable() const {
    if (!isInitialized)
        return false;
    if (isChildren)
        return rewardedInterstitialAd != nullptr;
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobController::DisplayVideoAdsUnavailableToast() {
    // The message goes out in either case, if tellPlayer is set; a request is made only while no
    // ad is ready.
    if (!isRewardedAvailable())
        RequestRewardedWrapper();
    if (tellPlayer)
        tellPlayer(kVideoUnavailableText);
}
