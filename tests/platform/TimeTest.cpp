/*
 * Moves simulated time by hand and checks what timers, routines, fixed steps and tweens have done
 * at chosen moments. Tests that need a clock build an Engine first, then nodes and components,
 * start work on them, and pass time with Advance (a span in seconds) or RunFrame (one frame).
 * Node, Time and Tween are used without naming an engine, which is why the Engine comes first in
 * those tests. Callbacks and coroutines report through captured locals or component fields, read
 * between advances. The easing, smoothing and nearest-point tests call plain functions and need no
 * engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineTestUtil.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/time/CatmullRom.h"
#include "platform/time/Ease.h"
#include "platform/time/Tween.h"

using namespace engine;
using enginetest::Recorder;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Returns the component, not the node, because tasks are scheduled on the component; tests that
// destroy or hide the owner reach its node through GetNode().
Recorder* MakeOwner(const char* name = "owner") {
    return Node::Create(name)->AddComponent<Recorder>();
}
}  // namespace

TEST(Timers, DelayZeroRunsInTheNextFrame) {
    Engine engine;
    Recorder* owner = MakeOwner();
    engine.RunFrame(kFrame);
    // Starts at a value no real frame can give, so a callback that never ran fails the check
    // below.
    int ranInFrame = -1;
    owner->Schedule(0, [&] { ranInFrame = Time::FrameCount(); });
    int scheduledIn = Time::FrameCount();
    engine.RunFrame(0);  // even a zero-length frame is the next frame
    EXPECT_EQ(ranInFrame, scheduledIn + 1);
}

TEST(Timers, RunExactlyWhenTheirDelayHasPassed) {
    // 0.37 s is 22.2 frames of 1/60 s, so the timer has to be right even when the span is not a
    // whole number of frames. With 0.02, the first advance is only 0.01 s, shorter than one frame.
    for (double delay : {0.37, 0.5, 1.0, 0.02}) {
        Engine engine;
        Recorder* owner = MakeOwner();
        bool ran = false;
        owner->Schedule(delay, [&] { ran = true; });
        engine.Advance(delay - 0.01);
        EXPECT_FALSE(ran) << delay;
        engine.Advance(0.01);
        EXPECT_TRUE(ran) << delay;
    }
}

TEST(Timers, DieWithTheirOwner) {
    Engine engine;
    Recorder* doomed = MakeOwner("doomed");
    Recorder* hidden = MakeOwner("hidden");
    Recorder* keeper = MakeOwner("keeper");
    // Each task adds a different power of ten, so the sum tells which ones ran: 100 means the
    // keeper's alone, 110 would mean the hidden one fired too.
    int ran = 0;
    doomed->Schedule(0.1, [&] { ran += 1; });
    hidden->Schedule(0.1, [&] { ran += 10; });
    keeper->Schedule(0.1, [&] { ran += 100; });
    Node::Destroy(doomed->GetNode());
    hidden->GetNode()->SetActive(false);
    engine.Advance(0.2);
    EXPECT_EQ(ran, 100);
    // An inactive behaviour cannot start one (as with routines).
    EXPECT_EQ(hidden->Schedule(0, [&] { ran += 1000; }), 0u);
}

TEST(Timers, RepeatingTaskAndCancel) {
    Engine engine;
    Recorder* owner = MakeOwner();
    int ticks = 0;
    // Ticks fall at 0.1, 0.2 and 0.3 s, so 0.35 s holds three and stops well short of the fourth.
    TaskId id = engine.scheduler.ScheduleRepeating(owner, 0.1, 0.1, [&] { ++ticks; });
    engine.Advance(0.35);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(engine.scheduler.Cancel(id));
    engine.Advance(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(engine.scheduler.IsPending(id));
}

namespace {
// Marks when its frame goes, to show that stopping a routine destroys the coroutine.
struct Guard {
    bool* destroyed;
    // Writes through the pointer without a null check, so the flag must be set before the routine
    // starts and must outlive the coroutine.
    ~Guard() { *destroyed = true; }
};

class Fader : public Behaviour {
  public:
    float volume = 1;
    int steps = 0;
    bool* frameDestroyed = nullptr;
    Routine Fade() {
        Guard guard{frameDestroyed};
        // Volume goes 0.8, 0.6, 0.4, 0.2, then about 0, which makes five steps. The 0.1 limit lies
        // halfway between the last two values, so float rounding cannot add or drop a step.
        while (volume >= 0.1f) {
            volume -= 0.2f;
            ++steps;
            co_await WaitSeconds(0.1);
        }
        // Reached only when the loop ends by itself; a routine stopped at a wait never gets here.
        volume = 1;
    }
    Routine Forever() {
        Guard guard{frameDestroyed};
        // The loop has no exit, so the guard's destructor can run only when the coroutine is
        // destroyed from outside.
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};
}  // namespace

TEST(Routines, WaitSecondsPacesTheMusicFade) {
    Engine engine;
    bool destroyed = false;
    auto* fader = Node::Create("music")->AddComponent<Fader>();
    fader->frameDestroyed = &destroyed;
    fader->StartRoutine(fader->Fade());
    EXPECT_EQ(fader->steps, 1);  // runs at once up to its first wait
    engine.Advance(0.25);
    EXPECT_EQ(fader->steps, 3);
    // 0.55 s in total: the waits ending at 0.3 and 0.4 s bring steps 4 and 5, and the one ending
    // at 0.5 s finds the volume below the limit and finishes the routine.
    engine.Advance(0.3);
    EXPECT_EQ(fader->steps, 5);
    EXPECT_FLOAT_EQ(fader->volume, 1);  // finished: volume restored
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine.scheduler.PendingCount(), 0u);
}

TEST(Routines, StoppedWithTheirOwnerAndFrameReleased) {
    Engine engine;
    bool destroyed = false;
    auto* fader = Node::Create("music")->AddComponent<Fader>();
    fader->frameDestroyed = &destroyed;
    fader->StartRoutine(fader->Forever());
    // One step at the start plus one for each of the five frames makes six.
    engine.Advance(5 * kFrame);
    EXPECT_EQ(fader->steps, 6);
    fader->GetNode()->SetActive(false);
    // Checked before any further frame runs: deactivating the node must release the coroutine at
    // once, not at the next update.
    EXPECT_TRUE(destroyed);
    engine.Advance(0.5);
    EXPECT_EQ(fader->steps, 6);
}

TEST(Routines, OneThatDeactivatesOrStopsItsOwnerBeforeItsFirstWaitEndsThere) {
    Engine engine;
    class Closer : public Behaviour {
      public:
        int resumed = 0;
        Routine HideAndWait() {
            GetNode()->SetActive(false);
            co_await NextFrame();
            ++resumed;
        }
        Routine StopAndWait() {
            StopAllRoutines();
            co_await NextFrame();
            ++resumed;
        }
    };
    auto* closer = Node::Create("dialog")->AddComponent<Closer>();
    // The routine ends inside StartRoutine itself, so there is nothing left to refer to and the id
    // is 0.
    EXPECT_EQ(closer->StartRoutine(closer->HideAndWait()), 0u);
    // Activating the node again must not revive the ended routine, so resumed stays 0.
    closer->GetNode()->SetActive(true);
    engine.Advance(0.1);
    EXPECT_EQ(closer->resumed, 0);

    // Here the owner stays active, so only StopAllRoutines can have ended the routine.
    EXPECT_EQ(closer->StartRoutine(closer->StopAndWait()), 0u);
    engine.Advance(0.1);
    EXPECT_EQ(closer->resumed, 0);
    EXPECT_EQ(engine.scheduler.PendingCount(), 0u);
}

TEST(Routines, WaitForFixedStepAndCondition) {
    Engine engine;
    class Spinner : public Behaviour {
      public:
        int physicsSteps = 0;
        bool ready = false;
        bool done = false;
        Routine Turn() {
            while (physicsSteps < 10) {
                co_await NextFixedStep();
                ++physicsSteps;
            }
            // The condition reads a field that the test changes from outside; one frame after
            // ready turns true is enough for the routine to go on.
            co_await WaitUntil([this] { return ready; });
            done = true;
        }
    };
    auto* spinner = Node::Create("wheel")->AddComponent<Spinner>();
    spinner->StartRoutine(spinner->Turn());
    engine.Advance(0.2);  // 10 fixed steps of 0.02 s
    EXPECT_EQ(spinner->physicsSteps, 10);
    engine.Advance(0.1);
    EXPECT_FALSE(spinner->done);
    spinner->ready = true;
    engine.RunFrame(kFrame);
    EXPECT_TRUE(spinner->done);
}

TEST(FixedStep, FiftyStepsPerSecond) {
    Engine engine;
    Recorder* r = MakeOwner();
    engine.Advance(1.0);
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_EQ(r->updates, 60);
    EXPECT_NEAR(Time::Now(), 1.0, 1e-9);
}

TEST(Easing, EndsAreFixedAndShapesAreRight) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,
                   Ease::OutBack, Ease::OutElastic, Ease::OutBounce}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f) << static_cast<int>(e);
    }
    // Expected values by hand: 1 - 0.5 * 0.5 = 0.75, 0.5 cubed = 0.125, and for the first half of
    // InOutQuad 2 * 0.25 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 100));
    EXPECT_GT(peak, 1.05f);  // overshoots before settling
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Tweens, MoveReachesTargetExactlyAndCallsBackOnce) {
    Engine engine;
    Node* letter = Node::Create("letter");
    letter->localPosition = {0, 0, 0};
    int updates = 0, completes = 0;
    Tween::MoveLocalTo(letter, {100, 50, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    engine.Advance(0.25);
    EXPECT_NEAR(letter->localPosition.x, 50, 1e-3f);
    EXPECT_NEAR(letter->localPosition.y, 25, 1e-3f);
    EXPECT_EQ(completes, 0);
    engine.Advance(0.25);
    // Compared exactly, unlike the halfway values: the last update must land on the target itself,
    // with no rounding left over.
    EXPECT_EQ(letter->localPosition, (Vec3{100, 50, 0}));
    EXPECT_EQ(completes, 1);
    // 0.5 s at 60 frames a second gives 30 updates, the final one included.
    EXPECT_EQ(updates, 30);
    engine.Advance(0.5);
    EXPECT_EQ(completes, 1);
}

TEST(Tweens, DelayAndStartValuesReadWhenStarting) {
    Engine engine;
    Node* n = Node::Create("n");
    Tween::MoveLocalTo(n, {100, 0, 0}, 0.2f).SetEase(Ease::Linear);
    // Had this tween read its start when created, at x = 0, x would be 50 halfway through. Read
    // after the delay, x starts at 100 and stays there while y goes from 0 to 200.
    Tween::MoveLocalTo(n, {100, 200, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
    engine.Advance(0.2);
    EXPECT_EQ(n->localPosition, (Vec3{100, 0, 0}));
    engine.Advance(0.1);
    EXPECT_NEAR(n->localPosition.y, 100, 1e-3f);  // started from where the first left it
    EXPECT_NEAR(n->localPosition.x, 100, 1e-3f);
}

TEST(Tweens, ValueFadeScaleRotateColour) {
    Engine engine;
    Node* n = Node::Create("preview");
    auto* group = n->AddComponent<CanvasGroup>();
    auto* image = n->AddComponent<Image>();
    image->color = Color::White();
    float alpha = -1;
    Tween::Value(
        1, 0, 0.4f, [&](float a) { alpha = a; }, n)
        .SetEase(Ease::Linear);
    Tween::ScaleTo(n, 0.4f, 0.4f);
    Tween::RotateBy(n, -60, 0.4f);
    Tween::ColorTo(image, Color{0, 0.67f, 0.73f, 1}, 0.4f);
    Tween::FadeTo(group, 0.f, 0.4f);
    engine.Advance(0.2);
    // Only this tween is set to linear, so only its halfway value is checked; the others are
    // checked at their ends.
    EXPECT_NEAR(alpha, 0.5f, 1e-3f);
    engine.Advance(0.2);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_FLOAT_EQ(n->localScale.x, 0.4f);
    EXPECT_FLOAT_EQ(n->localRotation, -60);
    EXPECT_EQ(image->color, (Color{0, 0.67f, 0.73f, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST(Tweens, KillStopsOrCompletesAndDiesWithTarget) {
    Engine engine;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    bool aDone = false, bDone = false;
    Tween ta = Tween::MoveLocalTo(a, {10, 0, 0}, 1).OnComplete([&] { aDone = true; });
    Tween::MoveLocalTo(b, {10, 0, 0}, 1).OnComplete([&] { bDone = true; });
    Tween::ScaleTo(a, 2.f, 1);
    engine.Advance(0.5);
    EXPECT_TRUE(ta.IsActive());
    // Killing with true moves the node to its target and runs OnComplete, though only half of the
    // duration has passed.
    ta.Kill(true);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(a->localPosition.x, 10);
    EXPECT_FALSE(ta.IsActive());
    // The move tween is already dead and no longer counts, which leaves one.
    EXPECT_EQ(Tween::KillAll(a), 1);  // the scale tween
    ta.SetEase(Ease::Linear);         // a dead handle is harmless
    Node::Destroy(b);
    engine.Advance(1);
    EXPECT_FALSE(bDone);
    EXPECT_EQ(engine.tweens.ActiveCount(), 0u);
}

TEST(Tweens, TweenWithOwnerDiesWithTheOwner) {
    Engine engine;
    Recorder* owner = MakeOwner();
    bool done = false;
    // This tween changes no node, so the owner set here is what ties its life to one.
    Tween::Value(0, 1, 0.3f, [](float) {}).SetOwner(owner).OnComplete([&] { done = true; });
    Node::Destroy(owner->GetNode());
    engine.Advance(0.5);
    EXPECT_FALSE(done);
}

TEST(Tweens, PathFlightEndsOnTheLastPointAndBendsThroughTheMiddle) {
    Engine engine;
    Node* coin = Node::Create("coin");
    coin->SetWorldPosition({0, 0, kCanvasPlaneZ});
    Vec3 mid{1, 1, kCanvasPlaneZ}, end{2, 0, kCanvasPlaneZ};
    bool done = false;
    Tween::MoveAlongPath(coin, {{0, 0, kCanvasPlaneZ}, mid, end}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    // With linear easing the coin passes the middle point around frame 15; the highest y seen must
    // be close to 1, which shows that the path does not cut the corner.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(kFrame);
        highest = std::max(highest, coin->GetWorldPosition().y);
    }
    EXPECT_TRUE(done);
    Vec3 p = coin->GetWorldPosition();
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(highest, 1, 0.02f);
}

TEST(CatmullRomSmoothing, SampleCountAndEndPoints) {
    std::vector<Vec3> out;
    for (std::size_t n : {2u, 3u, 5u, 30u}) {
        std::vector<Vec3> points;
        for (std::size_t i = 0; i < n; ++i)
            points.push_back({static_cast<float>(i), static_cast<float>(i % 2), 90});
        // The same vector is passed every round, so Smooth must replace its contents: appending
        // would give 72 samples for three points instead of 40.
        CatmullRom::Smooth(points, out);
        ASSERT_EQ(out.size(), (n + 2) * 8) << n;
        EXPECT_EQ(out.back(), points.back());
        EXPECT_NE(out.front(), points.front());  // k starts at 1
        // Every interior point lies on the curve at t = i / (n - 1).
        if ((n + 2) * 8 % (n - 1) == 0) {
            // Sample k sits at index k - 1. For five points there are 56 samples and the stride is
            // 14, so the interior points are at indexes 13, 27 and 41. With 30 points 256 does not
            // divide by 29, so this check is skipped.
            std::size_t stride = (n + 2) * 8 / (n - 1);
            for (std::size_t i = 1; i + 1 < n; ++i) {
                Vec3 s = out[i * stride - 1];
                EXPECT_NEAR(s.x, points[i].x, 1e-5f);
                EXPECT_NEAR(s.y, points[i].y, 1e-5f);
            }
        }
    }
}

TEST(CatmullRomSmoothing, MirroredEndsMakeTwoPointsAStraightEvenLine) {
    std::vector<Vec3> out;
    // Mirroring the ends adds (-4, -2) and (8, 4), so the four control points are evenly spaced on
    // one line and the curve runs along it at constant speed: sample 16 of 32 is (2, 1).
    CatmullRom::Smooth({{0, 0, 90}, {4, 2, 90}}, out);
    ASSERT_EQ(out.size(), 32u);
    for (std::size_t k = 1; k <= out.size(); ++k) {
        float t = static_cast<float>(k) / 32.f;
        EXPECT_NEAR(out[k - 1].x, 4 * t, 1e-5f);
        EXPECT_NEAR(out[k - 1].y, 2 * t, 1e-5f);
        EXPECT_FLOAT_EQ(out[k - 1].z, 90);
    }
    // A single point comes back as one sample, not the 24 that the count formula would give.
    CatmullRom::Smooth({{1, 1, 90}}, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(NearestPoint, LowestIndexWinsTiesAndEmptyIsMinusOne) {
    std::vector<Vec3> slots{{0, 1, 90}, {1, 0, 90}, {0, -1, 90}, {-1, 0, 90}};
    EXPECT_EQ(NearestPointIndex({0, 0, 90}, slots), 0);  // all four tie
    // Squared distance is 0.02 to slot 1 and 1.62 to slot 0, so a clear winner beats the lower
    // index.
    EXPECT_EQ(NearestPointIndex({0.9f, 0.1f, 90}, slots), 1);
    EXPECT_EQ(NearestPointIndex({-0.1f, -0.8f, 90}, slots), 2);
    // -1 is not a valid index, so callers must test for it before using the result as a subscript.
    EXPECT_EQ(NearestPointIndex({0, 0, 90}, {}), -1);
}
