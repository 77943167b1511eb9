#pragma once
// The designer's tuning values, read from assets/config/game.json at start-up.
#include <string>

#include "platform/Result.h"

// Ad unit identifiers as set by the designer; not read by the game (the ones in use come from the
// remote configuration).
struct Admob {
    std::string androidBanner;
    std::string iosBanner;
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidRewarded;
    std::string iosRewarded;
};

struct GameConfig {
    Admob admob;
    int adPeriod = 0;              // minimum seconds between two interstitials
    int rewardedVideoPeriod = 0;   // minimum seconds between two free-coin videos offered
    int rewardedVideoAmount = 0;   // coins of the free-coin video
    std::string androidPackageID;  // store page of the rating flow
    std::string iosAppID;          // not read
    std::string macAppID;          // not read
    std::string facebookPageID;    // page of the home screen's page button
    // Addresses the identifiers above are appended to: the store's app page, the social page.
    std::string storeLinkPrefix;
    std::string pageLinkPrefix;
    int hintCost = 0;
    int pickBoxCost = 0;
    int extraWordTarget = 1;  // extra words needed for the bonus
    int extraWordAward = 0;   // coins of the extra-word bonus
    bool isRightToLeftLanguage = false;
    // Settings of the preference cipher: the integer mixed into every password and the 13-byte
    // PBKDF2 salt as 26 hex digits. Saved data can only be read with the values it was written with.
    int prefsSalt = 0;
    std::string prefsPbkdf2Salt;

    // Reads the JSON form. Every field is required; the error names `fileName` and the field.
    static engine::Result<GameConfig> Parse(const std::string& text, const std::string& fileName);
};
