/*
 * Paces interstitials by storing when an action last happened and comparing that with the clock.
 * ShowInterstitialAd asks IsActionAvailable, tries to show, and records the time on success. Both
 * the stored times and the comparisons use GetCurrentTime, so a replaced clock affects them
 * together.
 */
#include "services/CUtilsAds.h"

#include <chrono>
#include <ctime>

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "services/AdmobController.h"

namespace CUtils {
namespace {

double (*testClock)() = nullptr;

std::string Key(const std::string& action) {
    return action + "_time";
}

}  // namespace

void ShowInterstitialAd() {
    AdmobController* ads = AdmobController::instance;
    // Before the network is up no interstitial can show, and the pacing has nothing to decide.
    if (!ads || !ads->isInitialized)
        return;
    // The time is stored only when ShowInterstitial returns true, so a failed attempt does not
    // restart the wait.
    if (IsActionAvailable("show_ads", ConfigController::Config().adPeriod, true) && ads->ShowInterstitial())
        SetActionTime("show_ads");
}

void ShowBannerAd() {
    if (AdmobController::instance)
        AdmobController::instance->ShowBanner();
}

// The elapsed time is cut to whole seconds: with time at 60, 59.9 becomes 59 and is refused. When
// nothing is stored and availableFirstTime is false, the first call only starts the wait.
bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
    if (CPlayerPrefs::HasKey(Key(action)))
        return static_cast<long long>(GetActionDeltaTime(action)) >= time;
    if (availableFirstTime)
        return true;
    SetActionTime(action);
    return false;
}

double GetCurrentTime() {
    if (testClock)
        return testClock();
    // The local date and time read as if it were UTC: what the stored times have always meant.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Measured against the same whole seconds that are converted below, so the sum stays right
    // even if to_time_t rounded up and the fraction is negative.
    double fraction =
        std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(seconds);
    return static_cast<double>(timegm(&local)) + fraction;
}

double GetActionTime(const std::string& action) {
    return CPlayerPrefs::GetDouble(Key(action), 0.0);
}

void SetActionTime(const std::string& action) {
    SetActionTime(action, GetCurrentTime());
}

void SetActionTime(const std::string& action, double time) {
    CPlayerPrefs::SetDouble(Key(action), time);
}

double GetActionDeltaTime(const std::string& action) {
    return GetCurrentTime() - GetActionTime(action);
}

void SetClockForTests(double (*now)()) {
    testClock = now;
}

}  // namespace CUtils
