#pragma once
// Banner, interstitials and rewarded ads through the installed ad network (engine::AdNetwork). Inert
// until consent is known and InitializeAds has run and the network finished initialising: every
// request returns at once before that, and no rewarded ad is available. The network reports on its
// own thread; the handlers only clear their loading flag there and hand the rest to the main-thread
// dispatcher, so everything below runs on the main thread. Lives on the GameMaster object.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/services/AdNetwork.h"

class AdmobController : public engine::Behaviour {
  public:
    // Runs on the main thread when the player has earned the reward. `sender` is the rewarded video,
    // or nullptr for a rewarded interstitial (children).
    using RewardHandler = std::function<void(engine::Ad* sender, const engine::AdReward& reward)>;

    static inline AdmobController* instance = nullptr;
    // The screens' side, installed by the boot: whether the game's sound is on (the ads' sound
    // follows it), and how the player is told something (a video that is not ready).
    static inline std::function<bool()> isGameSoundOn;
    static inline std::function<void(const std::string& message)> tellPlayer;
    static constexpr const char* kVideoUnavailableText =
        "Video iklan tidak tersedia.\nSilakan nyalakan internet lalu coba lagi.";
    static constexpr double kRetryShort = 30;  // banner and rewarded kinds
    static constexpr double kRetryLong = 120;  // interstitial

    std::unique_ptr<engine::Ad> bannerView;
    std::unique_ptr<engine::Ad> interstitial;
    std::unique_ptr<engine::Ad> rewardBasedVideo;
    std::unique_ptr<engine::Ad> rewardedInterstitialAd;  // held once loaded
    bool isPaused = false;
    bool isBannerShown = false;
    bool isChildren = true;
    bool isGdprConsentAccepted = false;
    bool isInitialized = false;
    RewardHandler callback;  // the last one given to a show; kept after use

    AdmobController();
    ~AdmobController() override;
    void OnApplicationPause(bool paused) override;

    void InitializeAds();
    bool ShowInterstitial();
    void ShowRewardBasedVideo(RewardHandler handler);
    bool isRewardedAvailable() const;
    bool IsVideoAdAvailable() const { return isRewardedAvailable(); }
    void DisplayVideoAdsUnavailableToast();
    void setAdsSound(bool isOn);
    void ShowBanner();

    void RequestBanner();
    void RequestInterstitialWrapper();
    void RequestRewardedWrapper();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void InitRewardedVideo();
    void InitInterstitialRewarded();
    engine::AdRequest CreateAdRequest() const;
    void SetAdsGdprSetup();
    void RequestAdsFirstTime();

    // Loading flags; cleared on the network's thread, so they are atomic.
    bool isLoadingInterstitial() const { return _flags->interstitial.load(); }
    bool isLoadingBanner() const { return _flags->banner.load(); }
    bool isLoadingRewarded() const { return _flags->rewarded.load(); }

    // The rewarded-interstitial unit and where the ads' own identifiers come from are settings.
    static inline std::string rewardedInterstitialUnitId;

  private:
    struct Flags {
        std::atomic<bool> interstitial{false}, banner{false}, rewarded{false};
    };
    // Raised on the network's thread: clears the flag when asked and queues `work` for the main
    // thread, where it runs only if this controller still exists.
    std::function<void()> OnNetwork(std::atomic<bool>* flag, std::function<void(AdmobController&)> work);
    std::function<void(const engine::AdError&)> OnNetworkError(
        std::atomic<bool>* flag, std::function<void(AdmobController&, const engine::AdError&)> work);
    void OnInitialized(const std::vector<engine::AdapterStatus>& adapters);
    void OnRewardEarned(engine::Ad* sender, const engine::AdReward& reward);
    void ShowRewardedInterstitial(RewardHandler handler);
    void LoadFailed(const std::string& eventName, const std::string& crashPrefix,
                    const engine::AdError& error);
    engine::AdNetwork* Network() const;

    std::shared_ptr<Flags> _flags = std::make_shared<Flags>();
    std::unique_ptr<engine::Ad> _loadingRewardedInterstitial;
    bool _initializing = false;
};
