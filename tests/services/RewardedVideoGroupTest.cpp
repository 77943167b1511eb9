// The free-coins offer's timing: hidden with a countdown while the period since the last reward runs,
// back when it completes and a video is ready; the countdown shows 0 for a second before it ends.
#include "AdsFixture.h"
#include "services/CUtilsAds.h"
#include "shell/RewardedVideoGroup.h"
#include "shell/TimerText.h"

namespace {

// Wall-clock time in seconds, moved by hand. It is apart from the engine's time, so a test that
// lets time pass has to add to clockNow and call engine.Advance as well. It is not set back
// between tests, so a test must reckon from its current value.
double clockNow = 2'000'000;
double Clock() {
    return clockNow;
}

class OfferTest : public AdsTest {
  public:
    void SetUp() override {
        AdsTest::SetUp();
        GameConfig config = ConfigController::Config();
        // Changes only the period, on a copy of the installed config, so that the tests can work
        // out their countdown values from 300 seconds.
        config.rewardedVideoPeriod = 300;
        ConfigController::Install(config);
        CUtils::SetClockForTests(Clock);
    }
    void TearDown() override {
        CUtils::SetClockForTests(nullptr);
        AdsTest::TearDown();
    }
    RewardedVideoGroup* MakeOffer() {
        engine::Node* node = engine::Node::Create("Offer");
        auto* offer = node->AddComponent<RewardedVideoGroup>();
        offer->buttonGroup = engine::Node::Create("Buttons", node);
        offer->textGroup = engine::Node::Create("Wait", node);
        offer->textGroup->SetActive(false);
        engine::Node* clock = engine::Node::Create("Clock", offer->textGroup);
        clock->AddComponent<engine::Text>();
        offer->timerText = clock->AddComponent<TimerText>();
        offer->timerText->countUp = false;
        // One frame lets the new components run, so that a caller can check the offer's state
        // straight away.
        Frame();
        return offer;
    }
    std::string ClockText(RewardedVideoGroup* offer) {
        return offer->timerText->GetNode()->GetComponent<engine::Text>()->text;
    }
};

TEST_F(OfferTest, ARewardStampedAWhileAgoHidesTheButtonsUntilThePeriodEnds) {
    StartAds(1, 5);
    network.Loaded(engine::AdFormat::RewardedVideo);
    Frame();
    // 100 of the 300 seconds are gone, so 200 are left: 3 minutes and 20 seconds, shown as 03:20.
    CUtils::SetActionTime(RewardedVideoGroup::ACTION_NAME, clockNow - 100);
    RewardedVideoGroup* offer = MakeOffer();
    EXPECT_FALSE(offer->buttonGroup->IsActiveSelf());
    EXPECT_TRUE(offer->textGroup->IsActiveSelf());
    EXPECT_EQ(offer->timerText->timeValue, 200);
    EXPECT_EQ(ClockText(offer), "03:20");

    clockNow += 150;
    engine.Advance(150.5);
    EXPECT_EQ(ClockText(offer), "00:50");
    EXPECT_FALSE(offer->buttonGroup->IsActiveSelf());
    clockNow += 50;
    engine.Advance(50);
    EXPECT_EQ(ClockText(offer), "00:00") << "0 shows for a second";
    EXPECT_TRUE(offer->textGroup->IsActiveSelf());
    // 150 + 50 + 1 seconds have now been added, one more than the 200 that were left, which ends
    // the second spent at 00:00.
    clockNow += 1;
    engine.Advance(1);
    EXPECT_FALSE(offer->textGroup->IsActiveSelf());
    EXPECT_TRUE(offer->buttonGroup->IsActiveSelf()) << "a video is ready";
}

TEST_F(OfferTest, WithoutAVideoTheButtonsStayHiddenAndNoCountdownRuns) {
    StartAds(1, 5);
    RewardedVideoGroup* offer = MakeOffer();
    engine.Advance(3);
    EXPECT_FALSE(offer->buttonGroup->IsActiveSelf());
    EXPECT_FALSE(offer->textGroup->IsActiveSelf());
    network.Loaded(engine::AdFormat::RewardedVideo);
    // A little over one second, enough for one more of the checks made each second.
    engine.Advance(1.1);
    EXPECT_TRUE(offer->buttonGroup->IsActiveSelf()) << "checked every second";
}

TEST(TimerTextFormat, HoursMinutesAndSecondsFollowTheSwitches) {
    TimerText timer;
    // 3725 seconds are 1 h, 2 min and 5 s. Without showHour the hour is dropped, not carried into
    // the minutes as 62.
    EXPECT_EQ(timer.Format(3725), "02:05");
    timer.showHour = true;
    EXPECT_EQ(timer.Format(3725), "01:02:05");
    timer.showSecond = false;
    EXPECT_EQ(timer.Format(3725), "01:02");
    timer.showHour = false;
    EXPECT_EQ(timer.Format(59), "00:59");
}

}  // namespace
