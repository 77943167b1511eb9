#pragma once
// The ad network as the game uses it: initialise once, a request configuration (children, content
// rating), mute, and ad objects of four formats that load, show and report events. A network raises
// the events on its own thread, never on the main one; the receiver hands them on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo, RewardedInterstitial };

struct AdError {
    int code = 0;
    std::string message;
    // The event arguments as text, the way they are logged and recorded.
    std::string ToString() const {
        return "AdError{code=" + std::to_string(code) + ", message=" + message + "}";
    }
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
    // The value of extra `key`, "" when absent.
    std::string Extra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key)
                return v;
        return "";
    }
};

struct AdRequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    std::string maxAdContentRating;  // "", "G", "T" or "MA"
};

struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

// Events of one ad object, raised on the network's thread. None is raised once the ad object is gone.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void(const AdReward&)> onRewarded;
};

class Ad {
  public:
    virtual ~Ad() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;  // any thread
    virtual void Show() = 0;
    virtual void Hide() {}
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // `onComplete` runs on the network's thread with the state of every mediated adapter.
    virtual void Initialize(std::function<void(std::vector<AdapterStatus>)> onComplete) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual void SetAppMuted(bool muted) = 0;
    virtual void SetPauseOnBackground(bool pause) = 0;
    // Consent handed to the mediated networks ("name" = what the network calls it).
    virtual void SetMediationConsent(const std::string& name, bool value) = 0;
    virtual std::unique_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId, AdEvents events) = 0;

    // The installed network (not owned), nullptr when the game runs without ads.
    static AdNetwork* Current();
    static void Set(AdNetwork* network);
};

}  // namespace engine
