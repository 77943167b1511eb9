#pragma once
// Short messages at the bottom of the screen, one at a time. A message that waited more than 2 s
// behind another is dropped. One per scene.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/scene/Behaviour.h"

namespace engine {
class Animator;
class Node;
class Text;
}  // namespace engine

class Toast : public engine::Behaviour {
  public:
    struct AToast {
        std::string msg;
        float duration = 0;
        double requestTime = 0;
    };
    static constexpr double kMaxWait = 2;         // seconds a queued toast may wait
    static constexpr double kHideSeconds = 0.75;  // the hide animation

    engine::Node* backgroundTransform = nullptr;
    engine::Node* messageTransform = nullptr;
    engine::Animator* anim = nullptr;  // bool parameter "show"
    bool isShowing = false;
    std::deque<AToast> queue;
    // Height of the toast's centre above the screen's bottom edge; a screen with its controls low
    // (the letter wheel) sets it above them.
    float bottomMargin = kDefaultBottomMargin;
    static constexpr float kDefaultBottomMargin = 300;
    // The widest a toast grows (canvas units, its round ends included) and the room it leaves at the
    // screen's sides; a longer message wraps.
    static constexpr float kMaxWidth = 860, kSideMargin = 60, kMaxCorner = 50;
    static inline Toast* instance = nullptr;

    Toast();
    ~Toast() override;

    // Queues a message on the scene's toast; logged when the scene has none.
    static void ShowMessage(const std::string& msg, float duration);
    // Takes a message back once what it asks for is over: hidden now if it shows, dropped if it waits.
    static void Dismiss(const std::string& msg);

    // The builder of the toast object of a scene.
    static engine::Node* Build(engine::Node* parent);
    // Moves the toast's resting place (see bottomMargin).
    void SetBottomMargin(float margin);

  private:
    void Enqueue(const std::string& msg, float duration);
    void ShowOldestToast();
    void ShowToast(const AToast& toast);
    void Hide();
    void CompleteHiding();
    void SetChildrenActive(bool active);
    void FitBackground(engine::Text* text);

    std::string _shownMessage;
    std::uint64_t _hideTask = 0;  // the shown toast's timed hide, until it starts
};
