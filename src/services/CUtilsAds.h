#pragma once
// The ad side of CUtils: when an interstitial may appear (pacing by action times) and the banner.
// Action times are stored under action + "_time" as seconds since 1970-01-01 00:00 of the device's
// local clock.
#include <string>

namespace CUtils {

// Asked by every dialog with enableAd when it shows: an interstitial paced by adPeriod.
void ShowInterstitialAd();
void ShowBannerAd();

bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime);
double GetCurrentTime();
double GetActionTime(const std::string& action);
void SetActionTime(const std::string& action);
void SetActionTime(const std::string& action, double time);
double GetActionDeltaTime(const std::string& action);

// The clock GetCurrentTime reads; tests replace it (nullptr: the device's local clock).
void SetClockForTests(double (*now)());

}  // namespace CUtils
