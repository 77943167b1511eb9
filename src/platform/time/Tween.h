#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an easing curve.
//
//   Tween::MoveLocalTo(letter, slot, 0.15f).SetEase(Ease::OutQuad);
//   Tween::Value(1, 0, 0.4f, [this](float a) { group->alpha = a; }, node);
//   Tween::MoveAlongPath(coin, {mid, end}, 0.5f).OnComplete([this] { OnMoveComplete(); });
//
// A tween belongs to its target node (and to an owner behaviour, when set) and dies with it. Start
// values are read when the tween starts (after its delay), so tweens queue naturally. A tween made
// during frame F first advances in frame F + 1; it ends in the first frame at least
// delay + duration later, on its exact end value, then calls OnUpdate and OnComplete.
// Calls on a handle whose tween has ended do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Object.h"
#include "platform/time/Ease.h"
#include "platform/time/Time.h"

namespace engine {

class Node;
class Behaviour;
class Image;
class Text;
class CanvasGroup;

class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetOwner(Behaviour* owner);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Stops it; with complete, it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;

    static Tween MoveLocalTo(Node* node, Vec3 localTarget, float duration);
    static Tween MoveTo(Node* node, Vec3 worldTarget, float duration);
    // Along a Catmull-Rom curve from the node's position through `waypoints` (world units); a first
    // waypoint equal to the start is not doubled. The node moves at an even speed along the curve.
    static Tween MoveAlongPath(Node* node, std::vector<Vec3> waypoints, float duration);
    static Tween MoveLocalAlongPath(Node* node, std::vector<Vec3> waypoints, float duration);
    static Tween ScaleTo(Node* node, Vec3 scale, float duration);
    static Tween ScaleTo(Node* node, float scale, float duration) {
        return ScaleTo(node, {scale, scale, scale}, duration);
    }
    static Tween RotateTo(Node* node, float degrees, float duration);
    static Tween RotateBy(Node* node, float degrees, float duration);
    static Tween ColorTo(Image* image, Color color, float duration);
    static Tween ColorTo(Text* text, Color color, float duration);
    static Tween FadeTo(CanvasGroup* group, float alpha, float duration);
    // Calls `onValue` with the eased value every step; `target` (optional) owns the tween.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
                       Node* target = nullptr);
    // Kills every tween on `target`; returns how many.
    static int KillAll(Node* target, bool complete = false);

  private:
    friend class TweenManager;
    explicit Tween(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

// Runs the tweens of one engine.
class TweenManager {
  public:
    explicit TweenManager(const FrameClock& clock) : _clock(clock) {}

    // `apply(e, starting)` writes the value at eased fraction e; `starting` is true once, first.
    Tween Add(Node* target, float duration, std::function<void(float, bool)> apply);
    void Step(double dt);
    int KillAll(const Node* target, bool complete);
    void Clear();
    std::size_t ActiveCount() const;

  private:
    friend class Tween;
    struct State {
        std::uint64_t id = 0;
        Weak<Node> target;
        std::uint64_t targetId = 0;
        Weak<Behaviour> owner;
        std::uint64_t ownerId = 0;
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        Ease ease = Ease::OutQuad;
        int createdFrame = 0;
        bool started = false;
        bool done = false;
        std::function<void(float, bool)> apply;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };
    State* Find(std::uint64_t id);
    bool Gone(const State& s) const;
    void Finish(std::size_t index, bool callComplete);

    const FrameClock& _clock;
    std::vector<std::unique_ptr<State>> _tweens;
    std::uint64_t _lastId = 0;
    int _stepping = 0;
};

}  // namespace engine
