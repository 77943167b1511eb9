#pragma once
// A level pager: one chapter of 30 level buttons at a time, two pages taking turns, slid in from
// the side by the arrows (or a sideways swipe on the page). ClassicLevelSlideController is the TTS
// mode's, with 10 chapters.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Orvane {
class LevelSlidePage;
}

class LevelSlideController : public engine::Behaviour {
  public:
    static constexpr float kSlideDistance = 720;  // in the pager's own units
    static constexpr float kSlideSeconds = 0.5f;
    // kSlideSeconds, or no time with reduced motion.
    static float SlideSeconds();
    // A finger that travels this far sideways on the page (canvas units) slides it; one that
    // travels a third of it is no longer a tap.
    static constexpr float kSwipeDistance = 120;

    std::vector<Orvane::LevelSlidePage*> configuredPages;
    std::deque<Orvane::LevelSlidePage*> pagesQueue;  // the head is the visible page
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Text* slideText = nullptr;
    int currentIndex = 0;
    int maxNumberPage = 30;
    engine::Node* container = nullptr;  // what the mode switch shows or hides
    engine::Node* swipeArea = nullptr;  // where a sideways swipe turns the page
    std::function<bool()> canSwipe;     // false while something covers the page

    void Awake() override;
    void Start() override;
    void Update() override;

    void SlideLeft();
    void SlideRight();
    void SetIndexInCurrentPage();
    virtual int GetCurrentIndex();
    virtual std::string getLevelText();
    engine::Node* GetContainer() const { return container; }
    void disableButton();
    void enableButton();
    bool IsSliding() const { return _sliding; }
    // The finger now held (or just lifted) has moved too far to be a tap.
    bool IsFingerTravelling() const;

  protected:
    // The pager's side of creation: the pages go into the queue in order.
    void EnqueuePages();
    // The page for unlocked level `unlocked`: its chapter, the last one when every level is won.
    int PageOf(int unlocked) const;

  private:
    engine::Routine updateSlideLocation(bool isLeft, float time);
    void TrackSwipe();
    static void SetArrow(engine::Button* arrow, bool pressable);
    bool _sliding = false;
    bool _tracking = false;
    engine::Vec2 _pressAt;
    float _travel = 0;
};

class ClassicLevelSlideController : public LevelSlideController {
  public:
    void Awake() override;
    void Start() override;
    int GetCurrentIndex() override;
    std::string getLevelText() override;
};
