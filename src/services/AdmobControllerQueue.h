#pragma once
// Serialises the loads of interstitials and rewarded videos when the remote switch IS_USE_QUEUE is on:
// each entry counts down whole seconds at the head of the queue, then its load starts, and the next
// entry waits until that load reports back. A load that never reports back (no callback comes) is
// timed out after kStuckSeconds, so loading never stops for the rest of the run.
#include <list>
#include <optional>
#include <set>

#include "platform/scene/Behaviour.h"
#include "services/AdsType.h"

struct QueueData {
    int waitDuration = 0;  // countdown steps left before the load starts
    AdsType adsType = AdsType::INTERSTITIAL;
};

class AdmobControllerQueue : public engine::Behaviour {
  public:
    static inline AdmobControllerQueue* instance = nullptr;
    static constexpr int kWaitNormal = 5;
    static constexpr int kWaitRewardedFailure = 30;
    static constexpr int kWaitInterstitialFailure = 120;
    static constexpr double kStuckSeconds = 90;

    std::list<QueueData> _queue;
    std::set<AdsType> hs;
    std::optional<QueueData> currentProcess;
    float _timer = 0;
    float _duration = 1.0f;

    AdmobControllerQueue();
    ~AdmobControllerQueue() override;
    void Update() override;

    void AddToQueue(AdsType type);
    void AddToQueueOnFailure(AdsType type);
    void ReportCompleted();

    // The head's remaining steps, or -1 when the queue is empty (tests, logs).
    int HeadWait() const { return _queue.empty() ? -1 : _queue.front().waitDuration; }

  private:
    void addToQueue(QueueData data);
    void processQueue();
    double _currentSince = 0;  // game time the current entry's load was asked for
};
