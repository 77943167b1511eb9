#pragma once
// The how-to's moving picture of a swipe: a finger presses the first letter of a small wheel, slides
// through the others while the trail follows and each letter lights up, lifts, and the word drops into
// its boxes; then it starts over. Runs on real time, so it moves whatever the game's time scale. Left
// alone for a few rounds it holds still with the finger on the first letter until any input.
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/WakingLoop.h"

namespace engine {
class Image;
class LineRenderer;
class Text;
}  // namespace engine

class SwipeDemo : public engine::Behaviour {
  public:
    static constexpr float kPress = 0.4f;  // the finger rests on the first letter
    static constexpr float kStep = 0.45f;  // from one letter to the next
    static constexpr float kBox = 0.12f;   // one box after another once the finger lifts
    static constexpr float kHold = 1.3f;   // the word stays in its boxes
    static constexpr float kRest = 0.4f;   // an empty picture before the next round
    static constexpr float kAwakeSeconds = 10;
    // The fingertip sits a little below and left of the touch, so the letter under it stays readable.
    static inline const engine::Vec2 kFingerOffset{-30, -40};

    // What the picture shows at a moment of the round.
    struct Pose {
        bool fingerDown = false;
        engine::Vec2 finger;
        int lit = 0;                      // letters picked so far
        std::vector<engine::Vec2> trail;  // through the picked letters to the finger
        int boxesShown = 0;               // letters of the word in their boxes
    };

    std::vector<engine::Vec2> spots;  // the letters' places, in the word's order
    std::vector<engine::Image*> bubbles;
    std::vector<engine::Text*> glyphs;
    std::vector<engine::Image*> boxes;
    std::vector<engine::Text*> boxLetters;
    engine::Node* finger = nullptr;
    engine::LineRenderer* trail = nullptr;

    static float RoundSeconds(int letters);
    // `t` is the time since the round started; it wraps into one round.
    static Pose PoseAt(const std::vector<engine::Vec2>& spots, float t);

    void Start() override;
    void Update() override;
    void OnEnable() override;

  private:
    engine::WakingLoop _loop{RoundSeconds(0), kAwakeSeconds};
    void Restart();
    void Show(const Pose& pose);
};
