/*
 * Changes positions, scales, rotations, colours and plain numbers over time, with one State per
 * tween. Each factory wraps its write in an apply function and hands it to the manager, which
 * returns a handle holding only an id; the setters look the state up by that id. Step waits out
 * the delay, makes the starting call, in which the current value is read where one is needed, and
 * then writes eased values, with OnUpdate after each step's write and OnComplete after the last.
 * Ended states are marked done and erased once the outermost step is over.
 */
#include "platform/time/Tween.h"

#include <algorithm>
#include <optional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/CatmullRom.h"

namespace engine {
namespace {

// t is not clamped, so an eased value above 1 goes past b: from 0 to 10, t = 1.1 gives 11.
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
TweenManager& Manager() {
    return Engine::Current().tweens;
}

}  // namespace

// --- handle ---

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = Manager().Find(_id))
        s->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* s = Manager().Find(_id))
        s->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetOwner(Behaviour* owner) {
    if (auto* s = Manager().Find(_id)) {
        s->owner = owner;
        s->ownerId = owner ? owner->GetInstanceId() : 0;
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* s = Manager().Find(_id))
        s->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Manager().Find(_id))
        s->onComplete = std::move(callback);
    return *this;
}
void Tween::Kill(bool complete) {
    TweenManager& m = Manager();
    for (std::size_t i = 0; i < m._tweens.size(); ++i) {
        if (m._tweens[i]->id == _id && !m._tweens[i]->done) {
            m.Finish(i, complete);
            return;
        }
    }
}
bool Tween::IsActive() const {
    auto* s = Manager().Find(_id);
    return s && !Manager().Gone(*s);
}

Tween Tween::MoveLocalTo(Node* node, Vec3 localTarget, float duration) {
    if (!node)
        return {};
    // The lambda is mutable so that the start value, read on the starting call after the delay,
    // stays in it for the later calls. The raw node pointer relies on the manager testing Gone
    // before it calls apply.
    return Manager().Add(node, duration, [node, localTarget, from = Vec3{}](float e, bool starting) mutable {
        if (starting)
            from = node->localPosition;
        node->localPosition = Lerp(from, localTarget, e);
    });
}

Tween Tween::MoveTo(Node* node, Vec3 worldTarget, float duration) {
    if (!node)
        return {};
    return Manager().Add(node, duration, [node, worldTarget, from = Vec3{}](float e, bool starting) mutable {
        if (starting)
            from = node->GetWorldPosition();
        node->SetWorldPosition(Lerp(from, worldTarget, e));
    });
}

static Tween PathTween(Node* node, std::vector<Vec3> waypoints, float duration, bool world) {
    if (!node)
        return {};
    // The waypoints are kept until the starting call because the curve begins at the node's
    // position at that moment. Later calls dereference the path, so the starting call must come
    // first.
    auto apply = [node, world, waypoints = std::move(waypoints), path = std::optional<CatmullRom::Path>()](
                     float e, bool starting) mutable {
        if (starting) {
            Vec3 from = world ? node->GetWorldPosition() : node->localPosition;
            std::vector<Vec3> points{from};
            for (std::size_t i = 0; i < waypoints.size(); ++i) {
                // Only the first waypoint is compared: from (0,0,0), the list {(0,0,0), (2,0,0)}
                // gives two points, not three.
                if (i == 0 && Vec3::Distance(waypoints[0], from) < 1e-6f)
                    continue;
                points.push_back(waypoints[i]);
            }
            path.emplace(std::move(points));
        }
        Vec3 p = path->AtDistanceFraction(e);
        if (world)
            node->SetWorldPosition(p);
        else
            node->localPosition = p;
    };
    return Manager().Add(node, duration, std::move(apply));
}

Tween Tween::MoveAlongPath(Node* node, std::vector<Vec3> waypoints, float duration) {
    return PathTween(node, std::move(waypoints), duration, true);
}
Tween Tween::MoveLocalAlongPath(Node* node, std::vector<Vec3> waypoints, float duration) {
    return PathTween(node, std::move(waypoints), duration, false);
}

Tween Tween::ScaleTo(Node* node, Vec3 scale, float duration) {
    if (!node)
        return {};
    return Manager().Add(node, duration, [node, scale, from = Vec3{}](float e, bool starting) mutable {
        if (starting)
            from = node->localScale;
        node->localScale = Lerp(from, scale, e);
    });
}

// Interpolates the plain number of degrees and does not look for the shorter way round: from 350
// to 10 passes through 180 at e = 0.5.
Tween Tween::RotateTo(Node* node, float degrees, float duration) {
    if (!node)
        return {};
    return Manager().Add(node, duration, [node, degrees, from = 0.f](float e, bool starting) mutable {
        if (starting)
            from = node->localRotation;
        node->localRotation = from + (degrees - from) * e;
    });
}

// The angle is added to the rotation at the start, so more than a full turn is carried out: from
// 30 by 720, e = 0.5 gives 390.
Tween Tween::RotateBy(Node* node, float degrees, float duration) {
    if (!node)
        return {};
    return Manager().Add(node, duration, [node, degrees, from = 0.f](float e, bool starting) mutable {
        if (starting)
            from = node->localRotation;
        node->localRotation = from + degrees * e;
    });
}

Tween Tween::ColorTo(Image* image, Color color, float duration) {
    if (!image)
        return {};
    return Manager().Add(image->GetNode(), duration,
                         [image, color, from = Color{}](float e, bool starting) mutable {
                             if (starting)
                                 from = image->color;
                             image->color = Lerp(from, color, e);
                         });
}

Tween Tween::ColorTo(Text* text, Color color, float duration) {
    if (!text)
        return {};
    return Manager().Add(text->GetNode(), duration,
                         [text, color, from = Color{}](float e, bool starting) mutable {
                             if (starting)
                                 from = text->color;
                             text->color = Lerp(from, color, e);
                         });
}

Tween Tween::FadeTo(CanvasGroup* group, float alpha, float duration) {
    if (!group)
        return {};
    return Manager().Add(group->GetNode(), duration,
                         [group, alpha, from = 0.f](float e, bool starting) mutable {
                             if (starting)
                                 from = group->alpha;
                             group->alpha = from + (alpha - from) * e;
                         });
}

// The starting flag is ignored, so the first step calls onValue twice: with `from` itself and then
// with the eased value. Without a target, only an owner set later can tie the tween to an object's
// life.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue, Node* target) {
    return Manager().Add(target, duration, [from, to, onValue = std::move(onValue)](float e, bool) {
        if (onValue)
            onValue(from + (to - from) * e);
    });
}

int Tween::KillAll(Node* target, bool complete) {
    return Manager().KillAll(target, complete);
}

// --- manager ---

Tween TweenManager::Add(Node* target, float duration, std::function<void(float, bool)> apply) {
    auto state = std::make_unique<State>();
    state->id = ++_lastId;
    state->target = target;
    state->targetId = target ? target->GetInstanceId() : 0;
    state->duration = std::max(0.f, duration);
    state->createdFrame = _clock.frameCount;
    state->apply = std::move(apply);
    _tweens.push_back(std::move(state));
    return Tween(_lastId);
}

TweenManager::State* TweenManager::Find(std::uint64_t id) {
    if (id == 0)
        return nullptr;
    for (auto& s : _tweens) {
        if (s->id == id)
            return s->done ? nullptr : s.get();
    }
    return nullptr;
}

// An id of 0 means no target or owner was given and that test is skipped; a non-zero id with an
// empty weak pointer means the object has been destroyed.
bool TweenManager::Gone(const State& s) const {
    if (s.done)
        return true;
    if (s.targetId) {
        Node* n = s.target.Get();
        if (!n || n->IsDestroying())
            return true;
    }
    if (s.ownerId) {
        Behaviour* b = s.owner.Get();
        if (!b || b->IsDestroying())
            return true;
    }
    return false;
}

void TweenManager::Finish(std::size_t index, bool callComplete) {
    State& s = *_tweens[index];
    if (s.done)
        return;
    // Gone also reports true for a done tween, so it has to be asked before done is set. Setting
    // done ahead of the callbacks makes a Kill from inside them do nothing.
    bool alive = !Gone(s);
    s.done = true;
    if (!callComplete || !alive)
        return;
    // A tween completed before its start still needs the starting call, which reads the start
    // value or builds the path.
    if (!s.started)
        s.apply(0, true);
    s.apply(Evaluate(s.ease, 1), false);
    auto onUpdate = s.onUpdate;
    auto onComplete = s.onComplete;
    if (onUpdate)
        onUpdate();
    if (onComplete)
        onComplete();
}

void TweenManager::Step(double dt) {
    ++_stepping;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        State* s = _tweens[i].get();
        if (Gone(*s)) {
            s->done = true;
            continue;
        }
        if (s->createdFrame >= _clock.frameCount)
            continue;
        s->elapsed += dt;
        if (s->elapsed + kTimeEpsilon < s->delay)
            continue;
        if (!s->started) {
            s->started = true;
            s->apply(0, true);
        }
        double run = s->elapsed - s->delay;
        // With delay 0.1 and duration 0.4, elapsed 0.3 gives run 0.2 and t 0.5. A zero duration
        // ends at once with t 1, which also avoids dividing by zero.
        bool ending = s->duration <= 0 || run + kTimeEpsilon >= s->duration;
        float t = ending ? 1.f : static_cast<float>(run / s->duration);
        if (ending)
            s->done = true;
        s->apply(Evaluate(s->ease, t), false);
        // Callbacks may add tweens (reallocating _tweens) or kill this one; copy them first.
        auto onUpdate = s->onUpdate;
        auto onComplete = ending ? s->onComplete : nullptr;
        if (onUpdate)
            onUpdate();
        if (onComplete)
            onComplete();
    }
    --_stepping;
    if (_stepping == 0)
        std::erase_if(_tweens, [](const auto& s) { return s->done; });
}

int TweenManager::KillAll(const Node* target, bool complete) {
    if (!target)
        return 0;
    int killed = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->targetId == target->GetInstanceId() && !_tweens[i]->done) {
            Finish(i, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::Clear() {
    // During a step the states are only marked, because Step still holds a pointer to the one it
    // is running; they are erased when that step ends.
    for (auto& s : _tweens)
        s->done = true;
    if (_stepping == 0)
        _tweens.clear();
}

std::size_t TweenManager::ActiveCount() const {
    // Tweens still waiting out their delay count as active.
    return std::count_if(_tweens.begin(), _tweens.end(), [&](const auto& s) { return !Gone(*s); });
}

}  // namespace engine
