/*
 * Feeds pointer and key events into an engine and checks what a frame makes of them, from the raw
 * input state up to clicks on buttons and dropdowns. Events reach the input either through its
 * Feed calls, which wait for the next frame to take them, or through InputScript, whose press,
 * move, release and back calls run a frame themselves. A probe behaviour writes down what game
 * code could read in a frame, and buttons count their clicks. Positions come in three units:
 * screen pixels for the Feed calls, canvas units for the script and hit tests, and world units for
 * what the probe holds.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectMask.h"

using namespace engine;

namespace {
// The step of one frame in seconds; the swipe test's count of moves rests on the same sixtieth.
constexpr double kFrame = 1.0 / 60.0;

// Reads the input every frame, as the swipe handler does.
class PointerProbe : public Behaviour {
  public:
    // One entry per Update, with an empty string for a frame in which nothing was read, so that
    // the index of an entry is the number of the frame.
    std::vector<std::string> frames;
    // World positions of the frames in which the pointer was down; shorter than the list above
    // when some frames had no press.
    std::vector<Vec3> held;
    // The words are added in a fixed order, down, held, up, back, and each ends in a space. The
    // expected strings in the tests must follow both.
    void Update() override {
        const Input& in = Input::Get();
        std::string f;
        if (in.GetPointerDown())
            f += "down ";
        if (in.GetPointer()) {
            f += "held ";
            held.push_back(in.GetPointerWorld());
        }
        if (in.GetPointerUp())
            f += "up ";
        if (in.GetBackDown())
            f += "back ";
        frames.push_back(f);
    }
};

// Places a button by the centre of its rectangle. The click handler keeps the pointer to the
// counter, so the counter must live as long as the button can be clicked. With no parent given the
// node still takes part in the engine's hit tests.
Button* MakeButton(const char* name, Vec2 at, Vec2 size, int* clicks, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->localPosition = {at.x, at.y, 0};
    n->size = size;
    auto* b = n->AddComponent<Button>();
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
}
}  // namespace

TEST(InputModel, DownHeldUpArePerFrame) {
    Engine engine;
    auto* probe = Node::Create("probe")->AddComponent<PointerProbe>();
    InputScript play(engine);
    play.PointerDown({0, 0});
    play.PointerMove({10, 0});
    engine.RunFrame(kFrame);
    play.PointerUp({10, 0});
    engine.RunFrame(kFrame);
    play.Back();
    // Four script calls and two plain frames make six entries. The press is down for one frame and
    // held for three, and the release frame is up but no longer held.
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"down held ", "held ", "held ", "up ", "", "back "}));
}

TEST(InputModel, QuickTapBetweenFramesIsBothDownAndUp) {
    Engine engine;
    auto* probe = Node::Create("probe")->AddComponent<PointerProbe>();
    // Fed straight to the input, in pixels, so that no frame runs between press and release.
    // Through InputScript the two would land in different frames.
    engine.input.FeedPointerDown({540, 960});
    engine.input.FeedPointerUp({540, 960});
    engine.RunFrame(kFrame);
    // The pointer was already up again when the frame looked, so the frame has both edges but no
    // held.
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"down up "}));
    // A release with no press (the press happened before focus came back) is ignored.
    engine.input.FeedPointerUp({540, 960});
    engine.RunFrame(kFrame);
    EXPECT_EQ(probe->frames.back(), "");
}

TEST(InputModel, PathHoldsThePressTheMovesAndTheReleaseOfTheFrame) {
    Engine engine;
    Input& input = engine.input;
    input.FeedPointerMove({5, 5});  // not pressed: not part of a path
    input.FeedPointerDown({10, 10});
    input.FeedPointerMove({20, 10});
    input.FeedPointerMove({30, 10});
    // Takes in the fed events without running the rest of a frame, which lets the test look at the
    // path alone.
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerPath(), (std::vector<Vec2>{{10, 10}, {20, 10}, {30, 10}}));
    input.FeedPointerMove({40, 10});
    input.FeedPointerUp({50, 10});
    input.FeedPointerMove({60, 10});
    input.BeginFrame();
    // The path starts afresh with the frame: it does not repeat 30, the last point of the frame
    // before. The release point is part of it, while the move to 60 came after the release and is
    // not.
    EXPECT_EQ(input.GetPointerPath(), (std::vector<Vec2>{{40, 10}, {50, 10}}));
    // A frame with no events clears the path instead of showing the old one again.
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerPath().empty());
}

TEST(InputModel, ScreenToWorldUsesCanvasUnitsOverAHundredAtZNinety) {
    struct Case {
        Vec2 px;
        Vec3 world;
    };
    Engine engine;
    engine.SetScreenSize(540, 960);  // half-size window: 2 canvas units per pixel
    // The last case traced: x is 405 - 270 = 135 pixels right of the centre, 270 canvas units, 2.7
    // in the world. y is 240 pixels above the centre, 480 units, 4.8. Pixels count downwards and
    // the world upwards, hence the change of sign.
    for (Case c : {Case{{270, 480}, {0, 0, 90}}, Case{{0, 0}, {-5.4f, 9.6f, 90}},
                   Case{{540, 960}, {5.4f, -9.6f, 90}}, Case{{405, 240}, {2.7f, 4.8f, 90}}}) {
        Vec3 w = engine.input.ScreenToWorld(c.px);
        EXPECT_NEAR(w.x, c.world.x, 1e-5f);
        EXPECT_NEAR(w.y, c.world.y, 1e-5f);
        EXPECT_FLOAT_EQ(w.z, c.world.z);
        // The way back must undo the way there, within a thousandth of a pixel for the rounding of
        // floats.
        Vec2 back = engine.input.WorldToScreen(w);
        EXPECT_NEAR(back.x, c.px.x, 1e-3f);
        EXPECT_NEAR(back.y, c.px.y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(engine.CanvasHeight(), 1920);
}

TEST(HitTesting, TopmostInDrawOrderWinsAndBlockersStopTaps) {
    Engine engine;
    int under = 0, over = 0;
    Button* below = MakeButton("below", {0, 0}, {200, 200}, &under);
    Button* above = MakeButton("above", {50, 0}, {200, 200}, &over);
    // The lower button spans x from -100 to 100 and the upper one from -50 to 150, so -80 lies on
    // the first alone and 20 on both. The one created later is on top.
    EXPECT_EQ(engine.HitTest({-80, 0}), below);
    EXPECT_EQ(engine.HitTest({20, 0}), above);
    EXPECT_EQ(engine.HitTest({500, 500}), nullptr);

    above->GetNode()->SetActive(false);
    EXPECT_EQ(engine.HitTest({20, 0}), below);
    above->GetNode()->SetActive(true);

    // A group that lets taps through hides its buttons from the pointer.
    auto* group = above->GetNode()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(engine.HitTest({20, 0}), below);
    // A group that is not interactable still covers what lies beneath.
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(engine.HitTest({20, 0}), nullptr);
    group->interactable = true;
    above->interactable = false;
    // A button that is switched off itself behaves like one in a switched-off group: it gives no
    // hit, yet the tap does not fall through to the button below.
    EXPECT_EQ(engine.HitTest({20, 0}), nullptr);
    above->interactable = true;

    // A backdrop image over both swallows the tap.
    Node* backdrop = Node::Create("backdrop");
    backdrop->size = {1080, 1920};
    backdrop->AddComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(engine.HitTest({20, 0}), nullptr);
    backdrop->GetComponent<Image>()->raycastTarget = false;  // a decorative image does not
    EXPECT_EQ(engine.HitTest({20, 0}), above);
}

TEST(HitTesting, RotatedScaledButtonAndMaskedContent) {
    Engine engine;
    int clicks = 0;
    Node* parent = Node::Create("parent");
    parent->localRotation = 90;
    parent->SetLocalScale(2);
    Button* b = MakeButton("b", {0, 0}, {100, 20}, &clicks, parent);  // 40 wide, 200 tall on the canvas
    // The button reaches 100 up and down from the centre but only 20 to the sides, so a point 90
    // above hits and a point 90 to the right misses. Without the rotation it would be the other
    // way round.
    EXPECT_EQ(engine.HitTest({0, 90}), b);
    EXPECT_EQ(engine.HitTest({90, 0}), nullptr);

    Node* view = Node::Create("viewport");
    view->size = {300, 300};
    view->AddComponent<RectMask>();
    Button* inside = MakeButton("row", {0, 400}, {300, 100}, &clicks, view);  // scrolled out of view
    // The row spans y from 350 to 450 while the viewport ends at 150, so the mask must take away a
    // hit that the button's own rectangle would give.
    EXPECT_EQ(engine.HitTest({0, 400}), nullptr);
    // Now the row spans 50 to 150 and lies wholly inside the viewport.
    inside->GetNode()->localPosition.y = 100;
    EXPECT_EQ(engine.HitTest({0, 100}), inside);
}

TEST(Taps, PressAndReleaseOnTheSameButton) {
    Engine engine;
    int a = 0, b = 0;
    Button* left = MakeButton("left", {-200, 0}, {200, 200}, &a);
    MakeButton("right", {200, 0}, {200, 200}, &b);
    InputScript play(engine);
    play.Tap(left->GetNode());
    EXPECT_EQ(a, 1);
    play.PointerDown({-200, 0});
    // A press shows on the button before there is any click; the click waits for the release.
    EXPECT_TRUE(left->IsPressed());
    play.PointerMove({200, 0});
    play.PointerUp({200, 0});  // slid off: no click on either
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(left->IsPressed());
}

// An overlay that holds the input (an ad window) takes the pointer and keys from the game and lets
// taps reach only its own buttons, even where it does not cover the screen; released, all is back.
TEST(Taps, AnOverlayHoldingTheInputTakesItFromTheGame) {
    Engine engine;
    int game = 0, own = 0;
    MakeButton("game", {-200, 0}, {200, 200}, &game);
    Node* overlay = Node::Create("overlay");
    MakeButton("close", {200, 0}, {200, 200}, &own, overlay);
    auto* probe = Node::Create("probe")->AddComponent<PointerProbe>();
    InputScript play(engine);
    engine.input.Hold(overlay);
    play.Tap({-200, 0});
    play.Back();
    EXPECT_EQ(game, 0);
    // Held() keeps the real state for the overlay, while the plain getters that the game uses read
    // as if nothing had happened.
    EXPECT_TRUE(engine.input.Held().backDown) << "the holder sees the press";
    EXPECT_FALSE(engine.input.GetBackDown());
    play.Tap({200, 0});
    EXPECT_EQ(own, 1);
    // Compares with as many empty strings as there were frames, so a single word in any frame
    // fails.
    EXPECT_EQ(probe->frames, (std::vector<std::string>(probe->frames.size(), ""))) << "the game read nothing";

    // The probe's node does not hold the input, so its release changes nothing and the next tap
    // still misses the game.
    engine.input.Release(probe->GetNode());  // only the holder lets go
    play.Tap({-200, 0});
    EXPECT_EQ(game, 0);
    engine.input.Release(overlay);
    play.Tap({-200, 0});
    EXPECT_EQ(game, 1);
}

TEST(Taps, TwoGesturesBetweenTwoFramesAreTakenOneFrameEach) {
    Engine engine;
    auto* probe = Node::Create("probe")->AddComponent<PointerProbe>();
    int a = 0, b = 0;
    Button* left = MakeButton("left", {-200, 0}, {200, 200}, &a);
    Button* right = MakeButton("right", {200, 0}, {200, 200}, &b);
    // The Feed calls take pixels, while the buttons were placed in canvas units.
    Vec2 leftPx = engine.input.CanvasToScreen({-200, 0});
    Vec2 rightPx = engine.input.CanvasToScreen({200, 0});

    // A slow frame: the player lifts off the left button and presses the right one before it ends.
    engine.input.FeedPointerDown(leftPx);
    engine.RunFrame(kFrame);
    engine.input.FeedPointerUp(leftPx);
    engine.input.FeedPointerDown(rightPx);
    engine.RunFrame(kFrame);
    // This frame took the release on the left button and left the press on the right one waiting.
    // Had both gone into one frame, the press might have hidden the release and lost the click.
    EXPECT_EQ(a, 1);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(right->IsPressed());
    engine.input.FeedPointerUp(rightPx);
    engine.RunFrame(kFrame);
    EXPECT_EQ(b, 1);

    // Two quick taps in one frame: each is a tap of its own.
    engine.input.FeedPointerDown(leftPx);
    engine.input.FeedPointerUp(leftPx);
    engine.input.FeedPointerDown(rightPx);
    engine.input.FeedPointerUp(rightPx);
    // Four events are waiting. The first frame takes the left tap whole, press and release
    // together, and stops before the second press, which the next frame takes.
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(left->IsPressed());
    EXPECT_FALSE(right->IsPressed());
    // The last six entries are the six frames of this test in order: press, release, press,
    // release, then one frame for each quick tap.
    const std::vector<std::string> last(probe->frames.end() - 6, probe->frames.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"down held ", "up ", "down held ", "up ", "down up ", "down up "}));
}

TEST(Taps, SwipeMovesThroughThePointsOverItsDuration) {
    Engine engine;
    auto* probe = Node::Create("probe")->AddComponent<PointerProbe>();
    InputScript play(engine);
    double start = Time::Now();
    play.Swipe({{0, 0}, {100, 0}, {100, 100}}, 0.2);
    // At 60 frames a second 0.2 seconds are 12 frames of moves; with the press and the release
    // that makes 14 frames.
    EXPECT_NEAR(Time::Now() - start, 1.0 / 60 + 0.2 + 1.0 / 60, 1e-9);  // down frame, 12 moves, up frame
    // The press frame and the 12 moves are held; the release frame is not, so it adds no position.
    ASSERT_GE(probe->held.size(), 13u);
    EXPECT_NEAR(probe->held.front().x, 0, 1e-5f);
    // The swipe ends at canvas point (100, 100), which is (1, 1) in world units.
    EXPECT_NEAR(probe->held.back().x, 1, 1e-5f);
    EXPECT_NEAR(probe->held.back().y, 1, 1e-5f);
    EXPECT_EQ(probe->frames.back(), "up ");
}

// A field drawn smaller (in a dialog shrunk to a short window) opens a list as wide as it is drawn,
// just below it, whose items take the taps where they are drawn.
TEST(DropdownList, TheListTakesTheScaleOfItsField) {
    Engine engine;
    Node* holder = Node::Create("dialog");
    holder->SetLocalScale(0.6f);
    Node* node = Node::Create("age", holder);
    node->size = {400, 90};
    node->localPosition = {100, 200, 0};
    Dropdown* dropdown = nullptr;
    {
        Engine::BuildScope scope(engine);
        dropdown = node->AddComponent<Dropdown>();
        dropdown->options = {"13", "14", "15", "16+"};
        dropdown->optionHeight = 80;
    }
    InputScript play(engine);
    play.Tap(node);
    ASSERT_TRUE(dropdown->IsExpanded());
    Node* options = engine.GetSceneRoot()->FindDescendant("Options");
    ASSERT_NE(options, nullptr);
    // The list does not sit under the shrunken dialog's scale by itself, so its drawn width is its
    // size times its whole scale: 400 * 0.6 = 240.
    EXPECT_FLOAT_EQ(options->size.x * options->GetLossyScale().x, 400 * 0.6f) << "as wide as the field";
    const Vec2 field = InputScript::CanvasPointOf(node), list = InputScript::CanvasPointOf(options);
    EXPECT_FLOAT_EQ(list.x, field.x);
    // The points are centres. Four options of 80 at 0.6 make a list 192 tall, half of it 96; half
    // the field is 27. With the field's centre at y 120 its foot is at 93, so the list's centre
    // belongs at -3.
    EXPECT_NEAR(list.y + 4 * 80 * 0.6f / 2, field.y - 90 * 0.6f / 2, 0.01f) << "its top at the field's foot";
    // Items are numbered from 0, so this is the fourth option, "16+", and the value is 3.
    play.Tap(engine.GetSceneRoot()->FindDescendant("Item 3"));
    EXPECT_EQ(dropdown->GetValue(), 3);
}

TEST(DropdownList, TapOpensPickChangesValue) {
    Engine engine;
    Node* node = Node::Create("age");
    node->size = {400, 90};
    Dropdown* dropdown = nullptr;
    {
        Engine::BuildScope scope(engine);
        dropdown = node->AddComponent<Dropdown>();
        dropdown->options = {"13", "14", "15", "16+"};
    }
    std::vector<int> changes;
    dropdown->onValueChanged.Add([&](int v) { changes.push_back(v); });
    InputScript play(engine);
    play.Tap(node);
    ASSERT_TRUE(dropdown->IsExpanded());
    Node* item = engine.GetSceneRoot()->FindDescendant("Item 2");
    ASSERT_NE(item, nullptr);
    play.Tap(item);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->GetValue(), 2);
    // One pick reports one change, although it took two taps to make.
    EXPECT_EQ(changes, (std::vector<int>{2}));
    // The closed list may stay in the tree until a further frame has run, so its absence is
    // checked after one. The item found above must not be used from here on.
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.GetSceneRoot()->FindDescendant("Dropdown List"), nullptr);

    play.Tap(node);
    play.Tap(Vec2{0, -900});  // outside the list: closes, no change
    EXPECT_FALSE(dropdown->IsExpanded());
    // Still the one change from the pick: closing without a choice reports nothing.
    EXPECT_EQ(changes.size(), 1u);
    // Four options give 3 as the last index, and a larger value ends there.
    dropdown->SetValue(99);  // clamped
    EXPECT_EQ(dropdown->GetValue(), 3);
}
