/*
 * Counts played time up to a stop that falls on the end of a round; waking moves the stop later,
 * and Phase turns the count into a time within the round.
 */
#include "platform/time/WakingLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace engine {

WakingLoop::WakingLoop(float round, float awakeSeconds) : _round(round), _awake(awakeSeconds) {
    Wake();
}

void WakingLoop::SetRound(float round) {
    _round = round;
    _played = _until = 0;
    Wake();
}

void WakingLoop::Wake() {
    if (_round <= 0)
        return;
    if (!IsPlaying())
        _played = 0;
    // Stopping only where a round ends keeps the still picture the one a round starts from.
    _until = std::ceil((_played + _awake) / _round) * _round;
}

float WakingLoop::Step(float dt, bool stirred) {
    if (stirred)
        Wake();
    if (IsPlaying())
        _played = std::min(_played + std::max(dt, 0.f), _until);
    return Phase();
}

float WakingLoop::Step() {
    return Step(Time::UnscaledDeltaTime(), Input::Get().Stirred());
}

float WakingLoop::Phase() const {
    if (!IsPlaying() || _round <= 0)
        return 0;
    return std::fmod(_played, _round);
}

}  // namespace engine
