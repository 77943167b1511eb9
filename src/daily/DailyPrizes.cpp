#include "daily/DailyPrizes.h"

#include <algorithm>

#include "daily/AchievementReporter.h"
#include "daily/DailyChallengeSelection.h"
#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"

namespace {

int Owed(const char* key) {
    // A damaged or negative record pays nothing.
    return std::max(0, CPlayerPrefs::GetInt(key, 0));
}

// Clears the record and credits in the same save: CreditBalance writes the coins and saves every
// pending change at once.
bool Pay(const char* key, int multiplier) {
    int owed = Owed(key);
    CPlayerPrefs::DeleteKey(key);
    if (owed <= 0) {
        CPlayerPrefs::Save();
        return false;
    }
    CurrencyController::CreditBalance(owed * std::max(1, multiplier));
    // A prize doubled by a watched video is written before it is shown: the video is not watched again.
    if (multiplier > 1)
        CPlayerPrefs::SaveNow();
    return true;
}

}  // namespace

void DailyPrizes::RecordChallengeWon(int prize) {
    DailyChallengeSelection::GetInstance().ReportDailySuccess();
    // Added to whatever is still owed, so that one win never overwrites another's prize.
    CPlayerPrefs::SetInt(kChallengeOwedKey, CUtils::SaturatingAdd(ChallengeOwed(), std::max(0, prize)));
    AchievementReporter::Instance->IncreaseDailyChallengeClearedProgress();
    CPlayerPrefs::Save();
}

int DailyPrizes::ChallengeOwed() {
    return Owed(kChallengeOwedKey);
}

bool DailyPrizes::PayChallengePrize(int multiplier) {
    return Pay(kChallengeOwedKey, multiplier);
}

bool DailyPrizes::RecordWheelTurned(int cost, int gold) {
    // A kill during the turn then neither takes the coins without the prize nor gives a free turn.
    CPlayerPrefs::SaveTogether together;
    if (cost > 0 && !CurrencyController::DebitBalance(cost))
        return false;
    DailyChallengeSelection::GetInstance().ReportDailyRewardClaimed();
    CPlayerPrefs::SetInt(kWheelOwedKey, CUtils::SaturatingAdd(WheelOwed(), std::max(0, gold)));
    CPlayerPrefs::Save();
    return true;
}

int DailyPrizes::WheelOwed() {
    return Owed(kWheelOwedKey);
}

bool DailyPrizes::PayWheelPrize(int multiplier) {
    if (!CPlayerPrefs::HasKey(kWheelOwedKey))
        return false;
    AchievementReporter::Instance->IncreaseDailySpinProgress();
    Pay(kWheelOwedKey, multiplier);
    return true;
}

int DailyPrizes::PayOwedAtStart() {
    int challenge = ChallengeOwed(), wheel = WheelOwed();
    if (CPlayerPrefs::HasKey(kChallengeOwedKey)) {
        engine::Log::Info("Paying the daily challenge prize that was never claimed: " +
                          std::to_string(challenge));
        PayChallengePrize(1);
    }
    if (CPlayerPrefs::HasKey(kWheelOwedKey)) {
        engine::Log::Info("Paying the prize-wheel gold that was never claimed: " + std::to_string(wheel));
        PayWheelPrize(1);
    }
    return challenge + wheel;
}
