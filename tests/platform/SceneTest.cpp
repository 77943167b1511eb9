/*
 * Checks the scene layer by building small node trees in code, stepping time by hand and comparing
 * positions, lookups and logged callbacks with worked-out results. Each test constructs its own
 * Engine first, because Node::Create and the other static calls take no engine argument.
 * Components wake as they are added, or at the end of a build scope or template so that their
 * fields can be set first. RunFrame and Advance then drive updates, tasks, tweens and animation,
 * and carry out pending destroys and scene loads. A log that a Recorder writes to is declared
 * before the engine, so it is still alive for the last OnDestroy.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "platform/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Particles.h"
#include "platform/scene/Template.h"
#include "platform/scene/Text.h"
#include "platform/scene/Trigger2D.h"

using namespace engine;
using enginetest::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A line of boxes the way the word grid builds one: pitch = cellSize * 1.08 in canvas units.
Node* BuildLine(Node* parent, float cellSize, int letters) {
    Node* line = Node::Create("LineWord", parent);
    // For a cell of 80 this gives 6.4 + 80 = 86.4 canvas units. The tests expect 0.864 in world
    // space, so 100 canvas units make one world unit.
    float pitch = cellSize * 0.08f + cellSize;
    for (int i = 0; i < letters; ++i) {
        Node* cell = Node::Create("Cell", line);
        cell->size = {cellSize, cellSize};
        // Cell 0 sits on the line's own origin and the others run to the right of it, so the line
        // is not centred on its parent.
        cell->localPosition = {pitch * static_cast<float>(i), 0, 0};
    }
    return line;
}

}  // namespace

TEST(NodeTransform, CellPitchIsPointEightSixFourWorldUnits) {
    Engine engine;
    Node* container = Node::Create("lineWordsTr");
    Node* line = BuildLine(container, 80, 4);
    for (int i = 0; i < 4; ++i) {
        Vec3 w = line->GetChild(i)->GetWorldPosition();
        EXPECT_NEAR(w.x, 0.864f * static_cast<float>(i), 1e-5f);
        EXPECT_FLOAT_EQ(w.y, 0);
        EXPECT_FLOAT_EQ(w.z, kCanvasPlaneZ);
    }
    // Three pitches are 3 * 86.4 = 259.2 canvas units, checked as a written-out number so that it
    // does not lean on the formula in the loop.
    EXPECT_NEAR(line->GetChild(3)->GetWorldPosition().x, 2.592f, 1e-5f);

    // Scaling the container scales the board about its origin.
    container->localPosition = {100, -50, 0};
    // The container's scale applies to its children and not to its own position. Cell 2 lies at
    // 172.8 units, halved to 86.4, plus the container's 100, which makes 186.4 units or 1.864 in
    // world space.
    container->SetLocalScale(0.5f);
    Vec3 w = line->GetChild(2)->GetWorldPosition();
    EXPECT_NEAR(w.x, 1.0f + 0.864f, 1e-5f);
    EXPECT_NEAR(w.y, -0.5f, 1e-5f);
}

TEST(NodeTransform, WorldPositionRoundTripsThroughRotatedScaledParents) {
    Engine engine;
    Node* a = Node::Create("a");
    a->localPosition = {120, 40, 0};
    a->localRotation = 30;
    // The two axes are scaled differently on purpose: with equal factors, applying scale and
    // rotation in the wrong order would give the same point and go unnoticed.
    a->localScale = {2, 0.5f, 1};
    Node* b = Node::Create("b", a);
    b->localPosition = {10, 20, 0};
    b->localRotation = -75;

    // Setting a world position has to undo the parent's move, rotation and scale to find the local
    // one. Reading it back runs the same chain forwards, so an error in either direction shows as
    // a difference.
    b->SetWorldPosition({-3.2f, 4.5f, kCanvasPlaneZ});
    Vec3 back = b->GetWorldPosition();
    EXPECT_NEAR(back.x, -3.2f, 1e-4f);
    EXPECT_NEAR(back.y, 4.5f, 1e-4f);
    EXPECT_NEAR(back.z, kCanvasPlaneZ, 1e-4f);

    // Re-parenting keeping the world position.
    Node* c = Node::Create("c");
    c->localPosition = {-300, 0, 0};
    Vec3 before = b->GetWorldPosition();
    // With true as the second argument the local values are recalculated for the new parent. c
    // lies 300 units to the left, so a local position merely carried over would land somewhere
    // else.
    b->SetParent(c, true);
    Vec3 after = b->GetWorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    // The angle is kept as well as the position: 30 from a plus -75 of its own is -45, and c adds
    // no rotation that could hide a mistake.
    EXPECT_NEAR(b->GetWorldRotation(), -45, 1e-4f);
}

// The canvas is 1080 units wide whatever the screen, and its height follows the aspect. For 1080 x
// 1920 the top edge is 960 units up, and 100 below it is 860 units or 8.6. For 540 x 720 the
// canvas is 1440 high, so the result is 720 - 100 = 620 units or 6.2.
TEST(NodeTransform, EdgeAnchorKeepsNodeAtTheTopOnAnyAspect) {
    struct Case {
        float widthPx, heightPx, expectedWorldY;
    };
    for (Case c : {Case{1080, 1920, 8.6f}, Case{1080, 2400, 11.0f}, Case{540, 720, 6.2f}}) {
        Engine engine;
        engine.SetScreenSize(c.widthPx, c.heightPx);
        Node* header = Node::Create("Header");
        header->anchor = EdgeAnchor::Top;
        header->localPosition = {0, -100, 0};
        EXPECT_NEAR(header->GetWorldPosition().y, c.expectedWorldY, 1e-4f) << c.heightPx;
        Node* banner = Node::Create("Banner");
        banner->anchor = EdgeAnchor::Bottom;
        // An anchored node's local position counts from its edge, so a positive y lifts the banner
        // off the bottom just as the negative one lowers the header from the top. The two results
        // mirror each other.
        banner->localPosition = {0, 100, 0};
        EXPECT_NEAR(banner->GetWorldPosition().y, -c.expectedWorldY, 1e-4f);
    }
}

namespace {
// A game class built on an engine component: it must be found as itself and as the engine class.
class Badge : public Image {};
// Adds nothing to Text, so the C++ type is the one thing that tells the two apart in a lookup.
class Score : public Text {};
}  // namespace

TEST(NodeTree, ComponentsAreFoundAsTheirClassAndEveryBaseAndNothingElse) {
    Engine engine;
    Node* node = Node::Create("Node");
    auto* badge = node->AddComponent<Badge>();
    auto* button = node->AddComponent<Button>();
    auto* particles = node->AddComponent<Particles>();
    EXPECT_EQ(node->GetComponent<Badge>(), badge);
    EXPECT_EQ(node->GetComponent<Image>(), badge);
    EXPECT_EQ(node->GetComponent<Button>(), button);
    EXPECT_EQ(node->GetComponent<Particles>(), particles);
    // The first match in the order of adding is returned, as the Component lookup below shows by
    // giving the badge. The badge and the button came before the particles, so neither of them may
    // count as a Behaviour.
    EXPECT_EQ(node->GetComponent<Behaviour>(), particles);
    EXPECT_EQ(node->GetComponent<Component>(), badge);
    EXPECT_EQ(node->GetComponent<Text>(), nullptr);
    EXPECT_EQ(node->GetComponent<Score>(), nullptr);
    // A plain engine Text is not a Score, though Score carries Text's tag.
    Node* label = Node::Create("Label", node);
    label->AddComponent<Text>();
    EXPECT_EQ(label->GetComponent<Score>(), nullptr);
    EXPECT_EQ(node->GetComponentInChildren<Score>(), nullptr);
    auto* score = label->AddComponent<Score>();
    EXPECT_EQ(node->GetComponentInChildren<Score>(), score);
    std::vector<Text*> texts;
    // The element type of the vector picks the class to look for. Both the plain Text and the
    // Score on the label match, hence two.
    node->GetComponentsInChildren(texts);
    EXPECT_EQ(texts.size(), 2u);
    // The search climbs from the label to its parent node, where the badge sits.
    EXPECT_EQ(label->GetComponentInParent<Badge>(), badge);
}

TEST(NodeTree, FindByPathNameAndTag) {
    Engine engine;
    Node* root = Node::Create("Canvas");
    Node* panel = Node::Create("Panel", root);
    Node* label = Node::Create("Label", panel);
    label->tag = "RubyBalance";
    Node* hidden = Node::Create("Hidden", root);
    hidden->tag = "DialogRoot";
    hidden->SetActive(false);

    // Find takes a path of child names starting below the node it is called on, while
    // FindDescendant takes a bare name and also looks below the direct children. FindWithTag needs
    // no starting node.
    EXPECT_EQ(root->Find("Panel/Label"), label);
    EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(root->FindDescendant("Label"), label);
    EXPECT_EQ(Node::FindWithTag("RubyBalance"), label);
    EXPECT_EQ(Node::FindWithTag("DialogRoot"), nullptr);  // inactive nodes are not found
    hidden->SetActive(true);
    EXPECT_EQ(Node::FindWithTag("DialogRoot"), hidden);

    // The children start as Panel, Hidden. Moving the panel last gives Hidden, Panel, and index 0
    // puts it back in front.
    panel->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), panel);
    panel->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), panel);
}

TEST(Lifecycle, OrderFromCreationToDestruction) {
    std::vector<std::string> log;  // outlives the engine, which reports OnDestroy as it closes
    Engine engine;
    Node* node = Node::Create("n");
    auto* r = node->AddComponent<Recorder>();
    r->log = &log;  // set after Awake ran: outside a build scope components wake at once
    EXPECT_TRUE(r->IsActiveAndEnabled());

    log.clear();
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    // Start comes once, in the first frame, and that same frame already counts an update: two
    // frames give one Start and two updates.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Start"}));
    EXPECT_EQ(r->updates, 2);

    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    // Destroy only marks the node here. OnDisable and OnDestroy are logged by the frame that
    // follows, in that order.
    Node::Destroy(node);
    EXPECT_NE(Weak<Node>(node).Get(), nullptr);  // still there until the frame ends
    engine.RunFrame(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"r.Start", "r.Pause", "r.Resume", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, TemplateBuilderSetsFieldsBeforeAwake) {
    std::vector<std::string> log;  // outlives the engine, which reports OnDestroy as it closes
    Engine engine;
    Template prefab = [&log](Node* parent) {
        Node* n = Node::Create("Dialog", parent);
        auto* r = n->AddComponent<Recorder>();
        r->log = &log;
        r->label = "dialog";
        Node* child = Node::Create("Child", n);
        auto* c = child->AddComponent<Recorder>();
        c->log = &log;
        c->label = "child";
        return n;
    };
    // The builder assigns each log after AddComponent, so an Awake run inside AddComponent would
    // go unrecorded. Having all four entries shows that waking was held back until the builder
    // returned. Each node gets its Awake and OnEnable together, the parent before the child.
    Node* made = Instantiate(prefab, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log,
              (std::vector<std::string>{"dialog.Awake", "dialog.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(Instantiate(Template{}, nullptr), nullptr);
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndCancelsItsTasks) {
    std::vector<std::string> log;  // outlives the engine, which reports OnDestroy as it closes
    Engine engine;
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    Node* off = Node::Create("off", parent);
    off->SetActive(false);
    Recorder* r = nullptr;
    {
        // Both recorders wake when this scope closes, after their logs are set. The one under the
        // inactive node is passed over, and its Awake waits for the first activation.
        Engine::BuildScope scope(engine);
        r = child->AddComponent<Recorder>();
        r->log = &log;
        auto* sleeping = off->AddComponent<Recorder>();
        sleeping->log = &log;
        sleeping->label = "off";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // "off" sleeps until activated
    bool ran = false;
    // Due after 0.1 s, but the parent is switched off before any time passes. The 0.5 s that
    // follow would have run it if it had not been cancelled.
    r->Schedule(0.1, [&] { ran = true; });
    parent->SetActive(false);
    // The child's own flag was not touched; being below an inactive parent is enough to make it
    // inactive.
    EXPECT_FALSE(child->IsActiveInHierarchy());
    engine.Advance(0.5);
    EXPECT_FALSE(ran);
    EXPECT_EQ(r->updates, 0);

    log.clear();
    // Coming back gives the child OnEnable without a second Awake. The node "off" stays asleep
    // because its own flag is still false, and the next line wakes it for the first time.
    parent->SetActive(true);
    off->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnEnable", "off.Awake", "off.OnEnable"}));
    // A nonzero result shows that the behaviour takes tasks again after its time switched off.
    EXPECT_NE(r->Schedule(0, [] {}), 0u);
}

TEST(Lifecycle, DisabledBehaviourIsAwakeButGetsNoUpdates) {
    std::vector<std::string> log;  // outlives the engine, which reports OnDestroy as it closes
    Engine engine;
    Node* node = Node::Create("n");
    Recorder* r = nullptr;
    {
        Engine::BuildScope scope(engine);
        r = node->AddComponent<Recorder>();
        r->log = &log;
        // Disabled before the scope ends, so it wakes without an OnEnable. Start is held back too,
        // and comes in the first frame after it is enabled.
        r->SetEnabled(false);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
    engine.RunFrame(kFrame);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    engine.RunFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r->updates, 1);
}

namespace {
// Destroys a node from inside its Update and checks that it is still whole for the rest of the frame.
class SelfDestroyer : public Behaviour {
  public:
    // Points at a flag owned by the test, because the component is gone by the time the result is
    // read. It has to be set before the first frame, as Update writes through it without a check.
    bool* stillThereAfterDestroy = nullptr;
    void Update() override {
        Node::Destroy(GetNode());
        *stillThereAfterDestroy = GetNode()->GetChildCount() == 1 && IsDestroying();
    }
};
}  // namespace

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndTakesChildren) {
    std::vector<std::string> log;  // outlives the engine, which reports OnDestroy as it closes
    Engine engine;
    Node* node = Node::Create("doomed");
    Node* child = Node::Create("child", node);
    auto* r = child->AddComponent<Recorder>();
    r->log = &log;
    bool stillThere = false;
    node->AddComponent<SelfDestroyer>()->stillThereAfterDestroy = &stillThere;
    bool taskRan = false, tweenDone = false;
    // The task at 0.05 s and the tween of 0.5 s both outlast the single frame of about 0.017 s in
    // which the node dies, so neither can finish early and spoil the check.
    r->Schedule(0.05, [&] { taskRan = true; });
    Tween::MoveLocalTo(child, {100, 0, 0}, 0.5f).OnComplete([&] { tweenDone = true; });
    // Taken while both nodes are alive. After the frame the raw pointers dangle and must not be
    // used, while the weak ones can still be asked.
    Weak<Node> weakNode(node), weakChild(child);

    engine.RunFrame(kFrame);
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(weakNode);
    EXPECT_FALSE(weakChild);
    EXPECT_TRUE(weakChild.Expired());
    EXPECT_EQ(log.back(), "r.OnDestroy");
    engine.Advance(1);
    EXPECT_FALSE(taskRan);
    EXPECT_FALSE(tweenDone);
    // Staying silent is not enough: the task and the tween must also be gone from their queues.
    EXPECT_EQ(engine.scheduler.PendingCount(), 0u);
    EXPECT_EQ(engine.tweens.ActiveCount(), 0u);
}

TEST(Destroy, ChildThenParentInOneFrameEndsEachBehaviourOnce) {
    std::vector<std::string> log;
    Engine engine;
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->log = &log;
    // A frame is run first so that Start is already logged and cleared, leaving just the ending
    // callbacks to compare.
    engine.RunFrame(kFrame);
    log.clear();

    Node::Destroy(child);
    // The parent takes its children with it, so the child is now due to be destroyed twice and
    // must still get each callback a single time.
    Node::Destroy(parent);
    engine.RunFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST(Destroy, WithDelayWaitsThatLong) {
    Engine engine;
    Node* coin = Node::Create("coin");
    Weak<Node> weak(coin);
    Node::Destroy(coin, 0.2);
    engine.Advance(0.19);
    EXPECT_TRUE(weak);
    engine.Advance(0.01);
    EXPECT_FALSE(weak);
}

TEST(Scenes, LoadReplacesSceneAtEndOfFrameAndRaisesEvent) {
    std::vector<std::string> log;  // outlives the engine, which reports OnDestroy as it closes
    Engine engine;
    std::vector<int> loaded;
    engine.scenes.sceneLoaded.Add([&](int index) { loaded.push_back(index); });
    engine.scenes.Register(0, "Home", [&](Node* root) {
        Node* home = Node::Create("Home", root);
        auto* r = home->AddComponent<Recorder>();
        r->log = &log;
        r->label = "home";
    });
    // Scene indices may have gaps: 0 and 2 are registered here and 1 is not.
    engine.scenes.Register(2, "Play", [&](Node* root) { Node::Create("Board", root); });

    ASSERT_TRUE(engine.scenes.LoadScene(0));  // between frames: at once
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 0);
    EXPECT_EQ(loaded, (std::vector<int>{0}));
    Node* master = Node::Create("GameMaster");
    // Moves the node under the persistent root, out of the tree that a scene load replaces.
    Node::DontDestroyOnLoad(master);

    class Loader : public Behaviour {
      public:
        bool sawOldScene = false;
        void Update() override {
            Engine::Current().scenes.LoadScene(2);
            sawOldScene = GetNode()->GetParent()->GetParent()->Find("Home") != nullptr;
        }
    };
    auto* loader = Node::Create("Loader", engine.GetSceneRoot()->Find("Home"))->AddComponent<Loader>();
    bool sawOld = false;
    // A task without delay still runs inside this frame. It writes to a local because the loader
    // hangs below Home and is destroyed together with the scene.
    loader->Schedule(0, [&] { sawOld = engine.GetSceneRoot()->Find("Home") != nullptr; });
    engine.RunFrame(kFrame);

    EXPECT_TRUE(sawOld);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 2);
    EXPECT_EQ(engine.scenes.GetActiveSceneName(), "Play");
    EXPECT_EQ(loaded, (std::vector<int>{0, 2}));
    EXPECT_NE(engine.GetSceneRoot()->Find("Board"), nullptr);
    EXPECT_EQ(engine.GetSceneRoot()->Find("Home"), nullptr);
    EXPECT_EQ(log.back(), "home.OnDestroy");
    EXPECT_EQ(Weak<Node>(master).Get(), master);  // survived the switch
    EXPECT_EQ(master->GetParent(), engine.GetPersistentRoot());
}

TEST(Scenes, LoadAskedForWhileThePauseIsDeliveredWaitsForTheFrameEnd) {
    std::vector<std::string> log;
    Engine engine;
    class GoHomeOnPause : public Behaviour {
      public:
        void OnApplicationPause(bool paused) override {
            if (paused)
                Engine::Current().scenes.LoadScene(0);
        }
    };
    engine.scenes.Register(0, "Home", [](Node* root) { Node::Create("Home", root); });
    engine.scenes.Register(1, "Play", [&](Node* root) {
        // Created ahead of the recorder on purpose: if the load took place at once, the recorder
        // would be destroyed before the pause reached it.
        Node::Create("first", root)->AddComponent<GoHomeOnPause>();
        auto* r = Node::Create("second", root)->AddComponent<Recorder>();
        r->log = &log;
    });
    ASSERT_TRUE(engine.scenes.LoadScene(1));
    engine.RunFrame(kFrame);
    log.clear();

    engine.SetApplicationPaused(true);  // between frames, as the front end reports it
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Pause"}));
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 0);
    EXPECT_EQ(log.back(), "r.OnDestroy");
}

TEST(Scenes, LoadAskedForByABuilderWaitsUntilTheBuildIsDone) {
    Engine engine;
    int built = 0;
    engine.scenes.Register(0, "Boot", [&](Node* root) {
        Engine::Current().scenes.LoadScene(1);  // straight on to the next screen
        // Still uses root after asking for another scene. Replacing the scene in the middle of the
        // build would pull that root away from under the builder.
        Node::Create("Splash", root);
        ++built;
    });
    engine.scenes.Register(1, "Home", [](Node* root) { Node::Create("Home", root); });
    ASSERT_TRUE(engine.scenes.LoadScene(0));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 0);
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 1);
    EXPECT_NE(engine.GetSceneRoot()->Find("Home"), nullptr);
}

TEST(Scenes, UnknownIndexIsRefusedAndChangesNothing) {
    Engine engine;
    engine.scenes.Register(0, "Home", [](Node* root) { Node::Create("Home", root); });
    // Loaded before the counter is attached, so the counter stays at 0 unless the refused load
    // raises an event.
    engine.scenes.LoadScene(0);
    int events = 0;
    engine.scenes.sceneLoaded.Add([&](int) { ++events; });
    LogCapture capture;
    EXPECT_FALSE(engine.scenes.LoadScene(9));
    // Gives a load that was queued by mistake the chance to happen before the checks.
    engine.RunFrame(kFrame);
    EXPECT_TRUE(capture.Contains("9"));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), 0);
    EXPECT_NE(engine.GetSceneRoot()->Find("Home"), nullptr);
}

TEST(AnimatorStates, TriggerPlaysClipThenReturnsToIdle) {
    Engine engine;
    Node* dialog = Node::Create("Dialog");
    Animator* anim = nullptr;
    {
        // Keeps the animator from waking until its states and triggers exist. The test then finds
        // it in Idle, the state added first.
        Engine::BuildScope scope(engine);
        anim = dialog->AddComponent<Animator>();
        anim->AddState("Idle");
        // The clip runs for 0.3 s and the last argument names the state that follows it. Gone
        // below has neither, so the animator stays there.
        anim->AddState("Show", {"show", 0.3f, [](Node& n) { n.SetLocalScale(0.5f); }}, "Idle");
        anim->AddState("Hide", {"hide", 0.25f, [](Node& n) { n.SetLocalScale(0.f); }}, "Gone");
        anim->AddState("Gone");
        anim->AddTrigger("show", "Show");
        // The third argument limits the trigger to one source state; without it, as for "show", no
        // source is named.
        anim->AddTrigger("hide", "Hide", "Idle");
    }
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetTrigger("show");
    EXPECT_TRUE(anim->IsInState("Show"));
    EXPECT_FLOAT_EQ(dialog->localScale.x, 0.5f);
    anim->SetTrigger("hide");  // only from Idle: waits
    EXPECT_TRUE(anim->IsInState("Show"));
    engine.Advance(0.3);
    EXPECT_TRUE(anim->IsInState("Hide"));  // the waiting trigger applied on reaching Idle
    ASSERT_NE(anim->GetClip("Hide"), nullptr);
    // Clips are looked up by the name of their state, "Hide", and not by the clip's own name,
    // "hide".
    EXPECT_FLOAT_EQ(anim->GetClip("Hide")->length, 0.25f);
    engine.Advance(0.25);
    EXPECT_TRUE(anim->IsInState("Gone"));

    dialog->SetActive(false);
    dialog->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle"));  // re-activation starts from the default state
}

TEST(AnimatorStates, BoolParameterMovesBetweenStates) {
    Engine engine;
    auto* anim = Node::Create("Toast")->AddComponent<Animator>();
    anim->AddState("Hidden");
    anim->AddState("Shown");
    // Each rule joins a parameter value to a target state, so both directions need a rule of their
    // own.
    anim->AddBool("show", true, "Shown");
    anim->AddBool("show", false, "Hidden");
    // There is no build scope here, so the animator woke before it had any states, and the start
    // state is chosen by hand.
    anim->Play("Hidden");
    anim->SetBool("show", true);
    EXPECT_TRUE(anim->IsInState("Shown"));
    EXPECT_TRUE(anim->GetBool("show"));
    anim->SetBool("show", false);
    EXPECT_TRUE(anim->IsInState("Hidden"));
}

TEST(Triggers, RotatingPinEntersAndLeavesThePointer) {
    Engine engine;
    Node* pointer = Node::Create("Stopper");
    pointer->localPosition = {0, 300, 0};
    auto* area = pointer->AddComponent<Trigger2D>();
    area->shape = Trigger2D::Shape::Box;
    area->boxSize = {40, 80};
    Node* wheel = Node::Create("Wheel");
    Node* pin = Node::Create("Pin", wheel);
    pin->tag = "PinPoint";
    pin->localPosition = {0, 300, 0};
    auto* pinArea = pin->AddComponent<Trigger2D>();
    pinArea->radius = 10;

    std::vector<std::string> events;
    area->onTriggerEnter.Add([&](Trigger2D* other) { events.push_back("enter " + other->GetNode()->tag); });
    area->onTriggerExit.Add([&](Trigger2D* other) { events.push_back("exit " + other->GetNode()->tag); });

    engine.RunFrame(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"enter PinPoint"}));
    // At 45 degrees the pin is about 212 units to the side and 212 up. The box reaches 20 units
    // sideways and the pin's radius adds 10, so they are well apart.
    wheel->localRotation = 45;  // the pin swings away
    engine.RunFrame(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"enter PinPoint", "exit PinPoint"}));
    // A full turn puts the pin back where it began, which must raise a second enter as the third
    // event.
    wheel->localRotation = 360;
    engine.RunFrame(0.02);
    EXPECT_EQ(events.size(), 3u);
}
