/*
 * Holds pending ad loads and starts them one at a time, paced by Update. An entry comes in through
 * one of the two public add methods, counts down while it is at the head, then becomes
 * currentProcess and is handed to AdmobController. No countdown advances until ReportCompleted or
 * the timeout clears currentProcess. The set hs mirrors the types waiting in the queue, so a type
 * waits there at most once.
 */
#include "services/AdmobControllerQueue.h"

#include <string>

#include "platform/Log.h"
#include "platform/time/Time.h"
#include "services/AdmobController.h"

AdmobControllerQueue::AdmobControllerQueue() {
    instance = this;
}

AdmobControllerQueue::~AdmobControllerQueue() {
    if (instance == this)
        instance = nullptr;
}

void AdmobControllerQueue::AddToQueue(AdsType type) {
    if (hs.count(type))
        return;
    engine::Log::Debug("AdsLoading AddToQueue");
    // processQueue has already taken a loading type out of hs, so it needs its own check here.
    if (currentProcess && currentProcess->adsType == type)
        return;
    addToQueue({kWaitNormal, type});
    hs.insert(type);
}

void AdmobControllerQueue::AddToQueueOnFailure(AdsType type) {
    if (hs.count(type))
        return;
    engine::Log::Debug("AdsLoading AddToQueueOnFailure");
    ReportCompleted();
    addToQueue({type == AdsType::REWARDED ? kWaitRewardedFailure : kWaitInterstitialFailure, type});
    hs.insert(type);
}

void AdmobControllerQueue::ReportCompleted() {
    currentProcess.reset();
    engine::Log::Debug("AdsLoading ReportCompleted");
}

// Only the head is compared, so the list is not fully sorted. A wait of 30 goes in front of a head
// at 120, but behind a head at 5.
void AdmobControllerQueue::addToQueue(QueueData data) {
    if (!_queue.empty() && data.waitDuration < _queue.front().waitDuration)
        _queue.push_front(data);
    else
        _queue.push_back(data);
}

void AdmobControllerQueue::Update() {
    if (currentProcess) {
        // The load it started never reported back (the controller was not ready, or that kind was
        // already loading): let the queue go on instead of waiting for the rest of the run.
        if (engine::Time::Now() - _currentSince >= kStuckSeconds) {
            engine::Log::Warning("AdsLoading entry timed out without a load result");
            ReportCompleted();
        }
        return;
    }
    if (_queue.empty())
        return;
    // Time gathers only while an entry waits and nothing loads. One step is taken per _duration,
    // so a wait of 5 starts its load on the fifth step.
    _timer += engine::Time::DeltaTime();
    if (_timer < _duration)
        return;
    _timer = 0;
    QueueData& head = _queue.front();
    head.waitDuration -= 1;
    engine::Log::Debug("AdsLoading Countdown: " + std::to_string(head.waitDuration));
    if (head.waitDuration <= 0)
        processQueue();
}

void AdmobControllerQueue::processQueue() {
    if (_queue.empty())
        return;
    engine::Log::Debug("AdsLoading processQueue");
    currentProcess = _queue.front();
    _currentSince = engine::Time::Now();
    // The type must leave hs before its load starts, or AddToQueueOnFailure would return early and
    // not queue the retry.
    hs.erase(currentProcess->adsType);
    _queue.pop_front();
    AdsType type = currentProcess->adsType;
    Schedule(0, [type] {
        AdmobController* ads = AdmobController::instance;
        if (!ads)
            return;
        if (type == AdsType::INTERSTITIAL)
            ads->RequestInterstitial();
        else
            ads->RequestRewardBasedVideo();
    });
}
