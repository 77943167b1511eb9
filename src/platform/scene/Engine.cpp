/*
 * Runs the life of the scene graph: when behaviours awake, go live, update and end, and what
 * happens in a frame. RunFrame advances the clock, delivers taps, calls Start and Update on a
 * snapshot of live behaviours, runs the scheduler, tweens and fixed steps, then frees queued nodes
 * and switches scenes. BuildScope holds back Awake until the outermost build ends, and
 * QueueDestroy only marks nodes until ProcessDestroyQueue frees them. The flags _awoken, _live and
 * _ended keep a behaviour's callbacks from repeating.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/scene/Trigger2D.h"

namespace engine {
namespace {
// The newest engine is current. Each one remembers its predecessor in _previous and puts it back
// when destroyed.
Engine* gCurrent = nullptr;

// Visits parents before children, and an inactive node hides its whole subtree unless
// includeInactive is set. The visitor must not add or remove children, as the loop iterates over
// them directly.
template <class Visit>
void Walk(Node* node, bool includeInactive, const Visit& visit) {
    if (!node || (!includeInactive && !node->IsActiveSelf()))
        return;
    visit(node);
    for (const auto& child : node->GetChildren())
        Walk(child.get(), includeInactive, visit);
}
}  // namespace

Engine::Engine() {
    _previous = gCurrent;
    gCurrent = this;
    _persistentRoot.reset(Node::CreateRoot("DontDestroyOnLoad"));
    scenes._root.reset(Node::CreateRoot("Scene"));
    _renderer = std::make_unique<SceneRenderer>();
    // Comes after both roots exist, because it also gives them the canvas size.
    SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
}

Engine::~Engine() {
    // As on quit: every behaviour gets OnDisable and OnDestroy; nothing scheduled runs any more.
    if (scenes._root)
        TearDown(scenes._root.get());
    TearDown(_persistentRoot.get());
    scheduler.Clear();
    tweens.Clear();
    scenes._root.reset();
    _persistentRoot.reset();
    if (gCurrent == this)
        gCurrent = _previous;
}

Engine& Engine::Current() {
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

// --- building and lifecycle ---

Engine::BuildScope::BuildScope(Engine& engine) : _engine(engine) {
    ++_engine._buildDepth;
}

Engine::BuildScope::~BuildScope() {
    // Scopes nest, and only the outermost one wakes the behaviours, when the whole build is
    // complete.
    if (--_engine._buildDepth > 0)
        return;
    // The list is taken (wakers may build more); the spare's room takes its place, so that a screen
    // of builds does not grow a new list each time.
    std::vector<Weak<Behaviour>> pending = std::move(_engine._spareAwake);
    pending.swap(_engine._pendingAwake);
    for (const auto& weak : pending) {
        Behaviour* b = weak.Get();
        // A behaviour whose node is inactive is dropped from the list here. ActivationChanged
        // wakes it when the node is first switched on.
        if (b && b->GetNode()->IsActiveInHierarchy())
            _engine.Awaken(b);
    }
    pending.clear();
    if (pending.capacity() > _engine._spareAwake.capacity())
        _engine._spareAwake = std::move(pending);
}

void Engine::ComponentAdded(Component* component) {
    if (!component->_isBehaviour)
        return;
    auto* b = static_cast<Behaviour*>(component);
    if (_buildDepth > 0)
        _pendingAwake.push_back(b);
    else if (b->GetNode()->IsActiveInHierarchy())
        Awaken(b);
}

void Engine::Awaken(Behaviour* b) {
    if (b->_awoken || b->_destroying)
        return;
    // Set before the call, so that a change of activation made inside Awake cannot run Awake
    // again.
    b->_awoken = true;
    b->Awake();
    // Checked after Awake, which may have disabled the behaviour, deactivated its node or
    // destroyed it.
    if (b->IsEnabled() && !b->_destroying && b->GetNode()->IsActiveInHierarchy())
        GoLive(b);
}

void Engine::GoLive(Behaviour* b) {
    if (b->_live)
        return;
    // Changed before the callback, so that an OnEnable that disables its own behaviour still gets
    // its OnDisable. GoDormant keeps the same order.
    b->_live = true;
    b->OnEnable();
}

void Engine::GoDormant(Behaviour* b) {
    if (!b->_live)
        return;
    b->_live = false;
    b->OnDisable();
}

void Engine::ActivationChanged(Node* node, bool active) {
    // The node's own behaviours, and those of descendants that are themselves switched on.
    std::vector<Behaviour*> affected;
    auto collect = [&](Node* n) {
        for (const auto& c : n->GetComponents()) {
            if (c->_isBehaviour)
                affected.push_back(static_cast<Behaviour*>(c.get()));
        }
    };
    collect(node);
    for (const auto& child : node->GetChildren())
        Walk(child.get(), false, collect);
    // Callbacks run only once the collecting is done, since they may change the tree. For the same
    // reason the node's activity is tested again before GoLive.
    for (Behaviour* b : affected) {
        if (active) {
            if (!b->_awoken) {
                if (_buildDepth > 0)
                    _pendingAwake.push_back(b);
                else
                    Awaken(b);
            } else if (b->IsEnabled() && !b->_destroying && b->GetNode()->IsActiveInHierarchy()) {
                GoLive(b);
            }
        } else {
            GoDormant(b);
            scheduler.CancelOwnedBy(b);
        }
    }
}

void Engine::BehaviourEnabledChanged(Behaviour* b) {
    // Before Awake there is nothing to do, as Awaken reads the enabled flag itself.
    if (!b->_awoken || !b->GetNode()->IsActiveInHierarchy() || b->_destroying)
        return;
    if (b->IsEnabled())
        GoLive(b);
    else
        GoDormant(b);
}

void Engine::QueueDestroy(Node* node) {
    if (!node->GetParent())
        return;  // roots belong to the engine
    // Marks the whole subtree at once, inactive nodes included, so the frame's loops skip its
    // behaviours although the memory stays valid until the queue is processed.
    Walk(node, true, [](Node* n) {
        n->_destroying = true;
        for (const auto& c : n->GetComponents())
            c->_destroying = true;
    });
    _destroyQueue.push_back(node);
}

// Ends a subtree without freeing it, which is left to the caller. Every OnDisable runs before the
// first OnDestroy, so no behaviour is still live when its neighbours are being destroyed.
void Engine::TearDown(Node* node) {
    std::vector<Behaviour*> behaviours;
    std::vector<Node*> nodes;
    Walk(node, true, [&](Node* n) {
        n->_destroying = true;
        nodes.push_back(n);
        for (const auto& c : n->GetComponents()) {
            c->_destroying = true;
            if (c->_isBehaviour)
                behaviours.push_back(static_cast<Behaviour*>(c.get()));
        }
    });
    for (Behaviour* b : behaviours) {
        GoDormant(b);
        scheduler.CancelOwnedBy(b);
    }
    for (Behaviour* b : behaviours) {
        // A behaviour that never awoke gets no OnDestroy. _ended matters when a child and its
        // parent are both queued, as the child is then reached twice.
        if (b->_awoken && !b->_ended) {
            b->_ended = true;
            b->OnDestroy();
        }
    }
    for (Node* n : nodes)
        tweens.KillAll(n, false);
}

void Engine::ProcessDestroyQueue() {
    // Repeats because OnDestroy may queue further nodes.
    while (!_destroyQueue.empty()) {
        auto batch = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const auto& weak : batch) {
            if (Node* n = weak.Get())
                TearDown(n);
        }
        // Freeing starts only when the whole batch is torn down, so an OnDestroy can still reach
        // other nodes of the batch. A child freed along with its parent gives a null handle here.
        for (const auto& weak : batch) {
            if (Node* n = weak.Get())
                n->Detach().reset();
        }
    }
}

void Engine::CollectLive(std::vector<Behaviour*>& out) const {
    out.clear();
    auto visit = [&out](Node* n) {
        for (const auto& c : n->GetComponents()) {
            if (c->_isBehaviour && static_cast<Behaviour*>(c.get())->_live)
                out.push_back(static_cast<Behaviour*>(c.get()));
        }
    };
    Walk(scenes.GetRoot(), false, visit);
    Walk(_persistentRoot.get(), false, visit);
}

// --- the frame ---

void Engine::FindHovered() {
    // A held pointer is a press, not a hover; a finger never hovers.
    _hovered = input.HasHover() && !input.GetPointer()
                   ? HitTest(input.ScreenToCanvas(input.GetHoverPosition()))
                   : nullptr;
    if (_hovered && _hovered->interactable)
        input.ShowHandCursor();
}

void Engine::RunFrame(double dt) {
    // A nested frame would refill _behaviours while the outer one is looping over it.
    if (_inFrame) {
        Log::Error("RunFrame called from inside a frame");
        return;
    }
    _inFrame = true;
    dt = std::max(0.0, dt);
    clock.frameCount++;
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += dt;

    input.BeginFrame();
    DeliverPointer();
    FindHovered();

    // Taken after the taps, so a behaviour brought to life by a click handler starts and updates
    // in this frame. One that goes live later waits for the next.
    CollectLive(_behaviours);
    for (Behaviour* b : _behaviours) {
        if (b->_live && !b->_started && !b->_destroying) {
            b->_started = true;
            b->Start();
        }
    }
    // A separate loop, so all Starts are done before the first Update. _live is read again because
    // an earlier callback may have switched this behaviour off.
    for (Behaviour* b : _behaviours) {
        if (b->_live && b->_started && !b->_destroying)
            b->Update();
    }

    scheduler.RunFrame();
    tweens.Step(clock.deltaTime);

    _fixedAccumulator += clock.deltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The epsilon keeps
    // a rounding error just below a full step from delaying it by a frame.
    while (_fixedAccumulator + kTimeEpsilon >= clock.fixedDeltaTime) {
        _fixedAccumulator -= clock.fixedDeltaTime;
        FixedStep();
    }

    ProcessDestroyQueue();
    scenes.ApplyPendingLoad();
    // Takes the nodes queued during the scene switch, so that they do not linger into the next
    // frame.
    ProcessDestroyQueue();
    _inFrame = false;
}

void Engine::Advance(double seconds) {
    const double frame = 1.0 / 60.0;
    double end = clock.unscaledTime + seconds;
    // Measured in unscaled time, so it ends even when timeScale is 0. Advancing 0.04 s takes two
    // frames of 1/60 and one of about 0.0067.
    while (end - clock.unscaledTime > kTimeEpsilon)
        RunFrame(std::min(frame, end - clock.unscaledTime));
}

void Engine::Tick() {
    Clock* source = _clock ? _clock : &_steady;
    double now = source->NowSeconds();
    // The first tick has no earlier reading and counts as one frame of 1/60 s.
    double dt = _lastTick < 0 ? 1.0 / 60.0 : now - _lastTick;
    _lastTick = now;
    // A long stall (debugger, window drag) must not fast-forward the game in one frame.
    RunFrame(std::clamp(dt, 0.0, 0.25));
}

void Engine::SetClock(Clock* source) {
    _clock = source;
    // Forgets the last reading, since times from two clocks cannot be subtracted.
    _lastTick = -1;
}

void Engine::FixedStep() {
    clock.inFixedStep = true;
    clock.fixedTime += clock.fixedDeltaTime;
    // Reuses the list from RunFrame, whose own loops are over by now. Behaviours without their
    // Start yet are passed over.
    CollectLive(_behaviours);
    for (Behaviour* b : _behaviours) {
        if (b->_live && b->_started && !b->_destroying)
            b->FixedUpdate();
    }
    StepTriggers();
    scheduler.RunFixedStep();
    clock.inFixedStep = false;
}

// Finds all overlapping pairs and compares them with those of the last step: a new pair raises
// enter, a missing one exit, on both sides. Disabled triggers and inactive nodes are not
// collected, so switching one off also raises its exit.
void Engine::StepTriggers() {
    _triggers.clear();
    if (Trigger2D::Existing() == 0) {
        _overlaps.clear();  // their triggers are gone, so no exit can be raised
        return;
    }
    auto visit = [this](Node* n) {
        if (n->IsDestroying())
            return;
        for (const auto& c : n->GetComponents()) {
            auto* t = ComponentCast<Trigger2D>(c.get());
            if (t && t->IsEnabled())
                _triggers.push_back(t);
        }
    };
    Walk(scenes.GetRoot(), false, visit);
    Walk(_persistentRoot.get(), false, visit);

    _overlapScratch.clear();
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        for (std::size_t j = i + 1; j < _triggers.size(); ++j) {
            Trigger2D* a = _triggers[i];
            Trigger2D* b = _triggers[j];
            if (a->GetNode() == b->GetNode() || !Trigger2D::Overlaps(*a, *b))
                continue;
            // Lower id first, so that the same two triggers give the same pair whatever order the
            // walk meets them in.
            if (a->GetInstanceId() > b->GetInstanceId())
                std::swap(a, b);
            _overlapScratch.push_back({a->GetInstanceId(), b->GetInstanceId(), a, b});
        }
    }
    auto contains = [](const std::vector<TriggerPair>& pairs, const TriggerPair& p) {
        return std::any_of(pairs.begin(), pairs.end(),
                           [&](const TriggerPair& q) { return q.first == p.first && q.second == p.second; });
    };
    std::vector<TriggerPair> previous;
    previous.swap(_overlaps);
    _overlaps = _overlapScratch;
    for (const TriggerPair& p : _overlaps) {
        if (contains(previous, p))
            continue;
        // The handles are looked up again for each side, as the first handler may have removed
        // either trigger.
        if (Trigger2D* a = p.a.Get(); a && p.b.Get())
            a->onTriggerEnter.Invoke(p.b.Get());
        if (Trigger2D* b = p.b.Get(); b && p.a.Get())
            b->onTriggerEnter.Invoke(p.a.Get());
    }
    for (const TriggerPair& p : previous) {
        if (contains(_overlaps, p))
            continue;
        Trigger2D* a = p.a.Get();
        Trigger2D* b = p.b.Get();
        if (a && b && !a->IsDestroying() && !b->IsDestroying()) {
            a->onTriggerExit.Invoke(b);
            b->onTriggerExit.Invoke(a);
        }
    }
}

void Engine::DeliverPointer() {
    // While an overlay holds the input, its own buttons are the only ones that take a tap.
    Input::Raw raw = input.Held();
    auto hitTest = [this](Vec2 px) {
        Button* hit = HitTest(input.ScreenToCanvas(px));
        const Node* holder = input.Holder();
        // With a holder, the hit counts only if climbing its parents reaches the holder. Without
        // one, any hit stands.
        if (hit && holder) {
            const Node* node = hit->GetNode();
            while (node && node != holder)
                node = node->GetParent();
            if (!node)
                hit = nullptr;
        }
        return hit;
    };
    // The press is handled before the release, so a quick tap with both in one frame still clicks.
    if (raw.pointerDown) {
        if (Button* old = _pressed.Get())
            old->_pressed = false;
        Button* hit = hitTest(input.GetPressPosition());
        _pressed = hit;
        if (hit)
            hit->_pressed = true;
    }
    if (raw.pointerUp) {
        Button* pressed = _pressed.Get();
        // Cleared before onClick runs, so the handler finds no press left over.
        _pressed.Reset();
        if (!pressed)
            return;
        pressed->_pressed = false;
        // Sliding off the button before letting go cancels the tap.
        if (hitTest(input.GetReleasePosition()) == pressed && !pressed->IsDestroying())
            pressed->onClick.Invoke();
    }
}

// --- screen, pause, drawing ---

void Engine::SetScreenSize(float widthPx, float heightPx) {
    input.SetScreenSize(widthPx, heightPx);
    Vec2 canvas{CanvasWidth(), CanvasHeight()};
    if (scenes._root)
        scenes._root->size = canvas;
    if (_persistentRoot)
        _persistentRoot->size = canvas;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == _paused)
        return;
    _paused = paused;
    // A list of its own, because a pause may arrive in the middle of a frame that is using
    // _behaviours.
    std::vector<Behaviour*> live;
    CollectLive(live);
    // A scene switch asked for by a handler waits for the end of the next frame: switching now would
    // delete behaviours still in this list.
    _deliveringPause = true;
    for (Behaviour* b : live) {
        if (b->_live && !b->_destroying)
            b->OnApplicationPause(paused);
    }
    _deliveringPause = false;
}

void Engine::BuildDrawList(DrawList& out) {
    _renderer->Build(*this, out);
}

}  // namespace engine
