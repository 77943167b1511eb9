#pragma once
// Settings of the remote services, from the "services" object of config/game.json: ad unit
// identifiers, addresses (remote configuration, install-referrer endpoint, analytics upload, privacy
// pages), the simulated ad network's behaviour. Every field is optional; an empty address switches its
// feature off. Keys never live here: they come from the environment (see ReferrerKey, UploadKey).
#include <string>
#include <vector>

#include "platform/Result.h"

struct SimulatedAdsSettings {
    double fillRate = 1.0;          // share of loads that get an ad, 0..1
    double latencySeconds = 1.5;    // from a load to its answer
    std::vector<int> failureCodes;  // codes a failed load reports, in turn (empty: 3, no fill)
    double closeAfterSeconds = 5;   // the card's close button appears after this
    double videoSeconds = 15;       // a video pays only when watched this long
    double initSeconds = 0.5;       // network initialisation
};

struct ServicesConfig {
    // Ad unit defaults: _A personalised, _C otherwise; one fixed rewarded-interstitial unit.
    std::string bannerA, bannerC, interstitialA, interstitialC, rewardedA, rewardedC, rewardedInterstitial;
    std::string remoteConfigUrl;     // one JSON document; empty: defaults and stored values only
    std::string referrerEndpoint;    // scheme and host; the report goes to its path "/reff"
    std::string referrerText;        // the install referrer the desktop reports (or --referrer)
    std::string analyticsUploadUrl;  // batches of events are POSTed here when set
    std::string instantCookieFile;   // the instant-app cookie; relative to the data folder
    std::string privacyPolicyUrl;
    std::string privacyContactEmail;
    std::vector<std::string> privacyLinks;  // the other services' policies, in order
    long analyticsFileCap = 1 << 20;        // bytes of the events file before it is rotated
    static constexpr double kMinFileCap = 1024, kMaxFileCap = 1 << 30;
    static constexpr double kMaxSeconds = 3600;  // the simulated network's times
    SimulatedAdsSettings simulatedAds;

    // Every numeric setting is checked against its range; the error names the first one that is not
    // a number within it.
    static engine::Result<ServicesConfig> Parse(const std::string& gameJson, const std::string& fileName);
    // Reads config/game.json; a missing or bad "services" object is logged and gives the empty one.
    static ServicesConfig Load();

    static const ServicesConfig& Get();
    static void Install(ServicesConfig config);

    // The run was started without services (--no-services): no consent is asked and no video is offered.
    static inline bool servicesOff = false;

    // Secrets come from the environment only, never from files in the game's folders or code.
    static std::string ReferrerKey();  // SARUMPA_REFERRER_KEY
    static std::string UploadKey();    // SARUMPA_ANALYTICS_UPLOAD_KEY
};
