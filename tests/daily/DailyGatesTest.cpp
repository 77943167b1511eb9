// The once-a-day gates over changing dates, and the daily level table.
#include <gtest/gtest.h>

#include "daily/DailyChallengeSelection.h"
#include "data/StoreFixture.h"

namespace {

// The gates ask for the date through SetToday(), and the lambda reads `today` at each call, so a
// test moves through time by assigning that field.
class DailyGates : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DailyChallengeSelection::ResetForTests();
        DailyChallengeSelection::SetToday([this] { return today; });
    }
    void TearDown() override {
        // The lambda holds this fixture's address, so it has to go before the fixture is
        // destroyed.
        DailyChallengeSelection::SetToday(nullptr);
        DailyChallengeSelection::ResetForTests();
    }
    DailyChallengeSelection& Daily() { return DailyChallengeSelection::GetInstance(); }
    DayStamp today;
};

TEST_F(DailyGates, DayOfTheYearFromTheCalendarDate) {
    EXPECT_EQ(DayStamp::Of(2027, 1, 1).dayOfYear, 1);
    EXPECT_EQ(DayStamp::Of(2027, 3, 1).dayOfYear, 60);
    EXPECT_EQ(DayStamp::Of(2028, 3, 1).dayOfYear, 61);  // leap year
    EXPECT_EQ(DayStamp::Of(2027, 12, 31).dayOfYear, 365);
    EXPECT_EQ(DayStamp::Of(2028, 12, 31).dayOfYear, 366);
    // 2100 divides by 100 but not by 400; a plain every-fourth-year rule would give 61.
    EXPECT_EQ(DayStamp::Of(2100, 3, 1).dayOfYear, 60);  // not a leap year
}

TEST_F(DailyGates, AFreshInstallHasEveryGateOpen) {
    today = DayStamp::Of(2027, 6, 1);
    EXPECT_TRUE(Daily().isCanDoDaily());
    EXPECT_TRUE(Daily().isCanRetryDaily());
    EXPECT_TRUE(Daily().isCanDoDailyReward());
}

// One row: the stamps are written on stampedOn, the gates are asked on checkedOn, and `open` is
// the answer expected from all three.
struct DayCase {
    const char* name;
    DayStamp stampedOn;
    DayStamp checkedOn;
    bool open;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside DayCase; without
// it a failure prints raw bytes.
void PrintTo(const DayCase& c, std::ostream* out) {
    *out << c.name << " (stamped " << c.stampedOn.year << "/" << c.stampedOn.dayOfYear << ", checked "
         << c.checkedOn.year << "/" << c.checkedOn.dayOfYear << (c.open ? ", open)" : ", closed)");
}

class GateOverDays : public DailyGates, public ::testing::WithParamInterface<DayCase> {};

TEST_P(GateOverDays, EachGateOpensExactlyWhenTheDayIsANewOne) {
    const DayCase& c = GetParam();
    today = c.stampedOn;
    Daily().ReportDailySuccess();
    Daily().ReportDailyRewardClaimed();
    // In play, entering the daily screen writes this stamp, the one isCanDoDaily() goes by;
    // neither report above writes it, so it is set by hand.
    DailyChallengeSelection::StampToday(DailyChallengeSelection::KEY_PLAYED_DAILY_DATESTAMP);
    today = c.checkedOn;
    EXPECT_EQ(Daily().isCanDoDaily(), c.open);
    EXPECT_EQ(Daily().isCanRetryDaily(), c.open);
    EXPECT_EQ(Daily().isCanDoDailyReward(), c.open);
}

// An earlier date opens the gates just as a later one does, so the rule is a different day, not a
// later one. {2027, 100} against {2028, 100} differs in the year alone, which is why the day
// number is not enough.
INSTANTIATE_TEST_SUITE_P(
    Days, GateOverDays,
    ::testing::Values(
        // 23:59 and 00:01 differ only in the date they fall on.
        DayCase{"SameDay", {2027, 100}, {2027, 100}, false},
        DayCase{"MidnightToTheNextDay", {2027, 100}, {2027, 101}, true},
        DayCase{"NewYearsEveToNewYear", DayStamp::Of(2027, 12, 31), DayStamp::Of(2028, 1, 1), true},
        DayCase{"LeapYearsLastDayToNewYear", DayStamp::Of(2028, 12, 31), DayStamp::Of(2029, 1, 1), true},
        DayCase{"TheSameDayAYearLater", {2027, 100}, {2028, 100}, true},
        DayCase{"TheClockSetBackADay", {2027, 101}, {2027, 100}, true},
        DayCase{"TheClockSetBackAYear", {2028, 100}, {2027, 100}, true}),
    [](const ::testing::TestParamInfo<DayCase>& p) { return std::string(p.param.name); });

TEST_F(DailyGates, StampsKeepTheDayOfTheYearUnderTheOldKeys) {
    today = DayStamp::Of(2027, 12, 31);
    Daily().ReportDailySuccess();
    EXPECT_EQ(Store().GetInt("PLAYED_DAILY_SUCCESS_DATESTAMP"), 365);
    EXPECT_EQ(Store().GetInt("PLAYED_DAILY_SUCCESS_DATESTAMP_YEAR"), 2027);
}

TEST_F(DailyGates, AStampWrittenBeforeYearsWereKeptCountsAsThisYears) {
    // Writes the day without its year key: 200 closes the gate on day 200 of 2027, and day 201
    // opens it.
    Store().SetInt("CLAIMED_DAILY_REWARD", 200);
    today = {2027, 200};
    EXPECT_FALSE(Daily().isCanDoDailyReward());
    today = {2027, 201};
    EXPECT_TRUE(Daily().isCanDoDailyReward());
}

TEST_F(DailyGates, DamagedStampsOpenTheGate) {
    today = {2027, 50};
    Store().SetString("PLAYED_DAILY_DATESTAMP", "fifty");
    // -50 on day 50 catches a reader that drops the sign.
    Store().SetInt("CLAIMED_DAILY_REWARD", -50);
    EXPECT_TRUE(Daily().isCanDoDaily());
    EXPECT_TRUE(Daily().isCanDoDailyReward());
}

TEST_F(DailyGates, TheLevelTableByDayOfTheYear) {
    // The rows fit a cycle of 105 days: 106 gives day 1's level, 0 gives day 105's and -1 gives
    // day 104's, so days outside the year still yield a level.
    const struct {
        int day;
        int level;
    } cases[] = {{1, 174}, {105, 164}, {366, 759}, {104, 898}, {106, 174}, {0, 164}, {-1, 898}};
    for (const auto& c : cases) {
        DailyChallengeSelection::ResetForTests();
        today = {2028, c.day};
        EXPECT_EQ(Daily().GetLevelRef(), c.level) << "day " << c.day;
    }
}

TEST_F(DailyGates, ThePickFollowsTheDate) {
    today = {2027, 1};
    EXPECT_EQ(Daily().GetLevelRef(), 174);
    EXPECT_EQ(Daily().GetLevelRef(), 174);
    today = {2027, 2};
    EXPECT_EQ(Daily().GetLevelRef(), 184) << "a new day, a new board";
    Daily().ReportDailySuccess();
    EXPECT_EQ(Store().GetInt("PLAYED_DAILY_SUCCESS_DATESTAMP"), 2);
}

TEST_F(DailyGates, NoDateOpensEveryGateAndStampsNothing) {
    today = {};  // the clock cannot be read, on a fresh install: every stamp is absent (0)
    EXPECT_TRUE(Daily().isCanDoDaily());
    EXPECT_TRUE(Daily().isCanRetryDaily());
    EXPECT_TRUE(Daily().isCanDoDailyReward());
    Daily().ReportDailySuccess();
    Daily().ReportDailyRewardClaimed();
    // HasKey() is asked because a stored 0 would read the same as an absent key.
    EXPECT_FALSE(Store().HasKey("PLAYED_DAILY_SUCCESS_DATESTAMP"));
    EXPECT_FALSE(Store().HasKey("CLAIMED_DAILY_REWARD"));
    EXPECT_TRUE(Daily().isCanRetryDaily());
}

}  // namespace
