#pragma once
// A looping animation (a breathing halo, a how-to picture) that plays for a while after its screen is
// shown or touched, then holds still at the start of a round: a screen left alone then draws nothing
// new and the processor rests. Any input wakes it again, in the frame the input arrives.
namespace engine {

class WakingLoop {
  public:
    // `round` is one loop of the animation; it plays whole rounds for at least `awakeSeconds`.
    WakingLoop(float round, float awakeSeconds);

    // Plays on for at least the awake time from now (from the start of a round if it was still).
    void Wake();
    // One frame: `dt` of real time passed and `stirred` tells whether any input came. Returns the
    // time into the round to show (0 while it holds still).
    float Step(float dt, bool stirred);
    // The same with the engine's unscaled frame time and this frame's input.
    float Step();

    bool IsPlaying() const { return _played < _until; }
    float Phase() const;
    void SetRound(float round);

  private:
    float _round;
    float _awake;
    float _played = 0;  // time played since it last started from still
    float _until = 0;   // where it stops: the end of a round
};

}  // namespace engine
