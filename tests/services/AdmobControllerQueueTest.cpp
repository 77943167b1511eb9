// The load queue: countdowns at the head only, the ordering of new entries, duplicates, retries
// through the queue, and an entry that never hears back.
#include "AdsFixture.h"

namespace {

using engine::AdFormat;

class QueueTest : public AdsTest {
  public:
    AdmobControllerQueue& Queue() { return *AdmobControllerQueue::instance; }
    std::vector<AdsType> Order() {
        std::vector<AdsType> order;
        for (const QueueData& d : Queue()._queue)
            order.push_back(d.adsType);
        return order;
    }
    void StartWithQueue() {
        ConfigPrefs::SetIS_USE_QUEUE(true);
        Prefs::SetUnlockedLevel(10);
        StartAds(1, 5);
    }
};

TEST_F(QueueTest, OnlyTheHeadCountsDownAndANewEntryGoesFirstOnlyWhenItsWaitIsShorter) {
    StartWithQueue();
    // The first loads went into the queue: interstitial and rewarded, 5 steps each, in that order.
    EXPECT_EQ(Order(), (std::vector<AdsType>{AdsType::INTERSTITIAL, AdsType::REWARDED}));
    EXPECT_EQ(network.Count(AdFormat::Interstitial), 0);
    engine.Advance(4.5);
    EXPECT_EQ(Queue()._queue.back().waitDuration, 5) << "entries behind the head keep their wait";
    engine.Advance(1);
    ASSERT_EQ(network.Count(AdFormat::Interstitial), 1);
    EXPECT_EQ(network.Latest(AdFormat::Interstitial)->loads, 1);

    // A failed interstitial waits 120 steps; a rewarded entry with 5 goes ahead of it.
    network.FailLoad(AdFormat::Interstitial);
    Frame();
    EXPECT_FALSE(Queue().currentProcess);
    engine.Advance(5.5);  // the rewarded entry of the start loads now
    ASSERT_TRUE(Queue().currentProcess);
    EXPECT_EQ(Queue().currentProcess->adsType, AdsType::REWARDED);
    network.FailLoad(AdFormat::RewardedVideo);  // 30 steps, ahead of the interstitial's 120
    Frame();
    EXPECT_EQ(Order(), (std::vector<AdsType>{AdsType::REWARDED, AdsType::INTERSTITIAL}));

    // Behind: with the interstitial at the head and only 3 steps left, a 5-step entry waits its turn.
    Queue()._queue.clear();
    Queue().hs.clear();
    Queue().AddToQueue(AdsType::INTERSTITIAL);
    Queue()._queue.front().waitDuration = 3;
    Queue().AddToQueue(AdsType::REWARDED);
    EXPECT_EQ(Order(), (std::vector<AdsType>{AdsType::INTERSTITIAL, AdsType::REWARDED}));
}

TEST_F(QueueTest, AddingAKindThatIsQueuedOrLoadingChangesNothing) {
    StartWithQueue();
    Queue().AddToQueue(AdsType::INTERSTITIAL);
    Queue().AddToQueueOnFailure(AdsType::REWARDED);
    EXPECT_EQ(Order(), (std::vector<AdsType>{AdsType::INTERSTITIAL, AdsType::REWARDED}));
    EXPECT_EQ(Queue()._queue.back().waitDuration, 5);
    engine.Advance(5.5);
    ASSERT_TRUE(Queue().currentProcess);
    Queue().AddToQueue(AdsType::INTERSTITIAL);  // loading now
    EXPECT_EQ(Order(), (std::vector<AdsType>{AdsType::REWARDED}));
}

TEST_F(QueueTest, AnEntryWhoseLoadNeverReportsIsTimedOutAndLoadingGoesOn) {
    StartWithQueue();
    engine.Advance(5.5);
    ASSERT_TRUE(Queue().currentProcess);
    // The interstitial's load never answers. Without the timeout nothing would load again this run.
    engine.Advance(AdmobControllerQueue::kStuckSeconds - 10);
    EXPECT_TRUE(Queue().currentProcess);
    auto video = network.Latest(AdFormat::RewardedVideo);
    ASSERT_TRUE(video) << "made at start, loaded through the queue";
    EXPECT_EQ(video->loads, 0) << "the next entry waits its turn";
    engine.Advance(16);
    EXPECT_EQ(video->loads, 1);
}

TEST_F(QueueTest, AFailedRewardedLoadIsRetriedThroughTheQueueAfterThirtySteps) {
    StartWithQueue();
    engine.Advance(5.5);
    network.Loaded(AdFormat::Interstitial);
    Frame();
    engine.Advance(5.5);
    auto video = network.Latest(AdFormat::RewardedVideo);
    ASSERT_TRUE(video);
    network.FailLoad(AdFormat::RewardedVideo);
    Frame();
    engine.Advance(29);
    EXPECT_EQ(video->loads, 1);
    engine.Advance(1.5);
    EXPECT_EQ(video->loads, 2);
}

}  // namespace
