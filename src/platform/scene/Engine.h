#pragma once
// The engine: owns the clock, input, scheduler, tweens and scenes, and runs the frame.
//
// One frame (RunFrame): input sampled and taps delivered to buttons; Start of new behaviours, then
// Update of every active behaviour; due routines and tasks; tweens; as many 0.02 s fixed steps as
// the frame needs (FixedUpdate, triggers, fixed-step routines); deferred destruction; the scene
// switch. The front end then draws BuildDrawList's output.
//
// Game code reaches the engine through Engine::Current() (the last one created), as tests create
// one engine each.
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"

namespace engine {

class Behaviour;
class Button;
class Component;
class Node;
class SceneRenderer;
class Trigger2D;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    FrameClock clock;
    Input input;
    Scheduler scheduler{clock};
    TweenManager tweens{clock};
    SceneManager scenes{*this};

    void RunFrame(double dt);
    // Runs 60 fps frames covering exactly `seconds` (the last one shorter).
    void Advance(double seconds);
    // One frame timed by the installed clock (the steady clock unless SetClock was called).
    void Tick();
    void SetClock(Clock* clock);

    // Window size in pixels; the canvas takes the window's aspect (see Input).
    void SetScreenSize(float widthPx, float heightPx);
    float CanvasWidth() const { return input.CanvasWidth(); }
    float CanvasHeight() const { return input.CanvasHeight(); }
    // The canvas is wider than tall enough for the side-by-side layouts.
    bool IsWide() const { return input.IsWide(); }

    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }
    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    // Fills `out` with the frame's drawing, reusing its storage.
    void BuildDrawList(DrawList& out);
    // Shown behind the canvas and in the bars around it when the window is wider than the game.
    Color backgroundColor = Color::Black();
    // The topmost button under a canvas point, or nullptr when none or something blocks it.
    Button* HitTest(Vec2 canvas) const;
    // The button under the resting mouse this frame, or nullptr (compare only: it may be gone by
    // the next frame).
    const Button* HoveredButton() const { return _hovered; }

    Node* GetSceneRoot() const { return scenes.GetRoot(); }
    Node* GetPersistentRoot() const { return _persistentRoot.get(); }
    bool InFrame() const { return _inFrame; }
    // Scene loads asked for now wait for the end of the frame: inside a frame, a pause delivery or a
    // build (a scene's builder included), where switching at once would delete what is being used.
    bool DefersSceneLoads() const { return _inFrame || _deliveringPause || _buildDepth > 0; }

    // While one is alive, Awake/OnEnable of components added are held back until the outermost
    // scope ends, so builders can set a component's fields before it wakes.
    class BuildScope {
      public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& _engine;
    };

  private:
    void FindHovered();
    const Button* _hovered = nullptr;
    friend class Node;
    friend class Behaviour;
    friend class SceneManager;

    // Lifecycle, called by Node / Behaviour.
    void ComponentAdded(Component* component);
    void ActivationChanged(Node* node, bool active);
    void BehaviourEnabledChanged(Behaviour* behaviour);
    void QueueDestroy(Node* node);
    void Awaken(Behaviour* behaviour);
    void GoLive(Behaviour* behaviour);
    void GoDormant(Behaviour* behaviour);
    void TearDown(Node* node);
    void ProcessDestroyQueue();
    void CollectLive(std::vector<Behaviour*>& out) const;
    void DeliverPointer();
    void FixedStep();
    void StepTriggers();

    std::unique_ptr<Node> _persistentRoot;
    std::unique_ptr<SceneRenderer> _renderer;
    std::vector<Weak<Behaviour>> _pendingAwake;
    std::vector<Weak<Behaviour>> _spareAwake;  // an empty list kept for its room
    std::vector<Weak<Node>> _destroyQueue;
    std::vector<Behaviour*> _behaviours;  // reused every frame
    struct TriggerPair {
        std::uint64_t first = 0, second = 0;  // instance ids, first < second
        Weak<Trigger2D> a, b;
    };
    std::vector<Trigger2D*> _triggers;
    std::vector<TriggerPair> _overlaps, _overlapScratch;
    Weak<Button> _pressed;
    Clock* _clock = nullptr;
    SteadyClock _steady;
    double _lastTick = -1;
    double _fixedAccumulator = 0;
    int _buildDepth = 0;
    bool _inFrame = false;
    bool _deliveringPause = false;
    bool _paused = false;
    bool _quitRequested = false;
    Engine* _previous = nullptr;
};

}  // namespace engine
