/*
 * Decides whether today's challenge, its retry and the daily reward are still open, and which
 * level the day plays. Each gate is a pair of stored numbers, day of year and year, that
 * StampToday writes and IsStampedToday compares with Today(). The level comes from a fixed table
 * indexed by the day of year and is kept until the date changes.
 */
#include "daily/DailyChallengeSelection.h"

#include <ctime>
#include <string>

#include "platform/Log.h"
#include "platform/store/PrefStore.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"

namespace {

constexpr int kLevelList[DailyChallengeSelection::kLevelCount] = {
    164, 174, 184, 209, 214, 249, 289, 312, 324, 378, 388, 389, 392, 393, 401,  //
    408, 413, 414, 431, 437, 443, 451, 467, 480, 483, 497, 499, 502, 505, 511,  //
    515, 516, 563, 573, 575, 585, 592, 595, 597, 599, 652, 657, 660, 674, 679,  //
    704, 717, 740, 748, 753, 757, 759, 763, 767, 769, 776, 779, 785, 801, 804,  //
    811, 815, 818, 819, 820, 823, 824, 830, 833, 834, 839, 840, 841, 843, 845,  //
    846, 847, 848, 850, 851, 852, 853, 856, 857, 861, 862, 864, 865, 867, 868,  //
    869, 871, 872, 873, 874, 875, 877, 881, 883, 885, 886, 893, 895, 896, 898,
};

// An empty function means the device clock is used, so passing one to SetToday undoes an override.
std::function<DayStamp()>& TodaySource() {
    static std::function<DayStamp()> source;
    return source;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::string YearKey(const char* key) {
    return std::string(key) + DailyChallengeSelection::kYearSuffix;
}

}  // namespace

// tm_year counts from 1900 and tm_yday from 0. Adding 1 makes 1 January day 1, which keeps 0 free
// to mean no date.
DayStamp DayStamp::Local(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) {
        engine::Log::Error("Daily gates: the local date cannot be read");
        return {};
    }
    return {local.tm_year + 1900, local.tm_yday + 1};
}

// The month is clamped to 1..12 but the day is taken as given. From March on a leap year adds one:
// 1 March is 59 + 1 = 60 in 2023 and 61 in 2024.
DayStamp DayStamp::Of(int year, int month, int day) {
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int m = month < 1 ? 1 : month > 12 ? 12 : month;
    int dayOfYear = kBefore[m - 1] + day + (m > 2 && IsLeap(year) ? 1 : 0);
    return {year, dayOfYear};
}

DailyChallengeSelection& DailyChallengeSelection::GetInstance() {
    static DailyChallengeSelection instance;
    return instance;
}

DayStamp DailyChallengeSelection::Today() {
    return TodaySource() ? TodaySource()() : DayStamp::Local(std::time(nullptr));
}

void DailyChallengeSelection::SetToday(std::function<DayStamp()> today) {
    TodaySource() = std::move(today);
}

// Forgets just the picked level; the stored stamps and a source set by SetToday stay.
void DailyChallengeSelection::ResetForTests() {
    GetInstance()._levelRef = -1;
}

const int* DailyChallengeSelection::LevelTable() {
    return kLevelList;
}

bool DailyChallengeSelection::IsStampedToday(const char* key) {
    engine::PrefStore& store = engine::PrefStore::Main();
    DayStamp today = Today();
    // Day 0 is no date (the clock cannot be read): nothing is today's, as an absent stamp is not.
    if (today.dayOfYear == 0 || store.GetInt(key, 0) != today.dayOfYear)
        return false;
    // A stamp from before the years were kept reads as this year's, as it always did.
    std::string yearKey = YearKey(key);
    return !store.HasKey(yearKey) || store.GetInt(yearKey, 0) == today.year;
}

// Does not call Save itself. With an unreadable clock nothing is written, so the gate stays open.
void DailyChallengeSelection::StampToday(const char* key) {
    engine::PrefStore& store = engine::PrefStore::Main();
    DayStamp today = Today();
    if (today.dayOfYear == 0)
        return;
    store.SetInt(key, today.dayOfYear);
    store.SetInt(YearKey(key), today.year);
}

bool DailyChallengeSelection::isCanDoDaily() const {
    return !IsStampedToday(KEY_PLAYED_DAILY_DATESTAMP);
}

// Also true on a day not yet played, which is why StartDaily asks isCanDoDaily first.
bool DailyChallengeSelection::isCanRetryDaily() const {
    return !IsStampedToday(KEY_PLAYED_DAILY_SUCCESS_DATESTAMP);
}

bool DailyChallengeSelection::isCanDoDailyReward() const {
    return !IsStampedToday(KEY_CLAIMED_DAILY_REWARD);
}

// Day 3 takes position 3, level 209, and day kLevelCount wraps to position 0, level 164. A
// _levelRef of -1 means nothing has been picked yet.
int DailyChallengeSelection::GetLevelRef() {
    // Picked again when the date has changed, so that a new day never replays yesterday's board.
    const DayStamp today = Today();
    if (_levelRef != -1 && today == _pickedOn)
        return _levelRef;
    _pickedOn = today;
    int day = today.dayOfYear;
    // A day outside 1..366 (an unreadable clock) still lands in the table.
    int position = ((day % kLevelCount) + kLevelCount) % kLevelCount;
    _levelRef = kLevelList[position];
    return _levelRef;
}

void DailyChallengeSelection::StartDaily() {
    if (isCanDoDaily()) {
        // The attempt is spent on opening, and saved before the scene changes, so leaving the
        // board midway does not give it back; the next try that day gets the retry dialog.
        StampToday(KEY_PLAYED_DAILY_DATESTAMP);
        engine::PrefStore::Main().Save();
        CUtils::LoadScene(Scenes::kDailyChallenge, true);
        return;
    }
    DialogController* dialogs = DialogController::Get();
    if (!dialogs)
        return;
    if (isCanRetryDaily()) {
        dialogs->ShowDialog(DialogType::DailyRetryFailed, DialogShow::REPLACE_CURRENT);
        return;
    }
    dialogs->ShowOkDialog(
        "Tantangan Harian", "Tantangan hari ini sudah kamu selesaikan. Main lagi besok, ya!", [] {},
        DialogShow::REPLACE_CURRENT);
}

// Opening the wheel does not stamp the day; ReportDailyRewardClaimed does, so leaving without a
// claim keeps the reward open.
void DailyChallengeSelection::StartDailyReward() {
    if (isCanDoDailyReward()) {
        CUtils::LoadScene(Scenes::kPrizeWheel, true);
        return;
    }
    if (DialogController* dialogs = DialogController::Get())
        dialogs->ShowOkDialog(
            "Hadiah Harian", "Hadiah hari ini sudah kamu ambil. Kembali lagi besok, ya!", [] {},
            DialogShow::REPLACE_CURRENT);
}

// Closes the retry for the rest of the day: StartDaily then answers with the already-finished
// message.
void DailyChallengeSelection::ReportDailySuccess() {
    StampToday(KEY_PLAYED_DAILY_SUCCESS_DATESTAMP);
}

void DailyChallengeSelection::ReportDailyRewardClaimed() {
    StampToday(KEY_CLAIMED_DAILY_REWARD);
}
