/*
 * Builds small scenes and checks the list of draw commands the engine makes from them, without
 * drawing anything. BuildDrawList walks the node tree and writes a command for what is visible,
 * carrying down position, scale, group alpha and mask from parent to child. The list belongs to
 * the caller and can be passed in again, so its storage and old contents matter from one frame to
 * the next. The last tests follow subclasses of engine components through drawing and taps, and
 * particles from their seed to their end.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Particles.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"

using namespace engine;

namespace {
// Returns the image so that a test can set further fields, such as a second colour or a corner
// radius, on the same line.
Image* AddImage(Node* n, ImageShape shape, Color color) {
    auto* image = n->AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    return image;
}
}  // namespace

TEST(DrawListBuild, TreeOrderWithTrailOnTop) {
    Engine engine;
    Node* background = Node::Create("background");
    background->size = {1080, 1920};
    AddImage(background, ImageShape::Gradient, Color::Hex(0x223344))->color2 = Color::Black();
    // Made before the panel, so tree order alone would draw it under the panel; its sorting layer
    // is what moves it to the end.
    Node* trailNode = Node::Create("trail");
    auto* trail = trailNode->AddComponent<LineRenderer>();
    trail->sortingLayerName = kLineRendererLayer;
    trail->positions = {{0, 0, 90}, {1, 1, 90}};
    Node* panel = Node::Create("panel");
    panel->size = {400, 300};
    AddImage(panel, ImageShape::RoundedRect, Color::White())->cornerRadius = 24;
    Node* label = Node::Create("label", panel);
    label->AddComponent<Text>()->text = "SARUMPA";
    auto* plainLine = Node::Create("plain", panel)->AddComponent<LineRenderer>();
    // Points in the node's own space are canvas units already, unlike the trail's, which are world
    // units.
    plainLine->useWorldSpace = false;
    plainLine->positions = {{0, 0, 0}, {10, 0, 0}};
    Node* hidden = Node::Create("hidden");
    AddImage(hidden, ImageShape::Circle, Color::White());
    hidden->SetActive(false);

    DrawList list;
    engine.BuildDrawList(list);
    // Background, panel, label, plain line and trail. The inactive circle leaves no command.
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Rect);
    EXPECT_TRUE(list.commands[0].gradient);
    EXPECT_EQ(list.commands[1].kind, DrawKind::Rect);
    EXPECT_FLOAT_EQ(list.commands[1].cornerRadius, 24);
    EXPECT_EQ(list.commands[2].kind, DrawKind::Text);
    EXPECT_EQ(list.commands[2].text, "SARUMPA");
    EXPECT_EQ(list.commands[3].kind, DrawKind::Polyline);         // an ordinary line stays in tree order
    EXPECT_EQ(list.commands[4].kind, DrawKind::Polyline);         // the trail comes after all the UI
    EXPECT_EQ(list.commands[4].points.back(), (Vec2{100, 100}));  // world units -> canvas
    EXPECT_FLOAT_EQ(list.canvasWidth, 1080);
}

TEST(DrawListBuild, TransformsAlphaAndTintMultiply) {
    Engine engine;
    Node* parent = Node::Create("parent");
    parent->localPosition = {10, 0, 0};
    parent->SetLocalScale(2);
    parent->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* child = Node::Create("child", parent);
    child->localPosition = {100, 0, 0};
    child->size = {50, 50};
    child->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(child, ImageShape::Rect, Color{1, 0.5f, 0, 0.8f});
    Node* invisible = Node::Create("invisible", parent);
    // Fully faded out, so it is left out of the list instead of being drawn with alpha 0.
    invisible->AddComponent<CanvasGroup>()->alpha = 0;
    AddImage(invisible, ImageShape::Rect, Color::White());

    DrawList list;
    engine.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    Vec2 origin = c.transform.Apply({0, 0});
    // The child's offset of 100 is doubled by the parent's scale and then moved by the parent's
    // own 10: 2 * 100 + 10 = 210. The point 25 to its right lands at 210 + 50 = 260.
    EXPECT_FLOAT_EQ(origin.x, 210);
    EXPECT_FLOAT_EQ(origin.y, 0);
    EXPECT_FLOAT_EQ(c.transform.Apply({25, 0}).x, 260);  // scale 2 carried down
    // Both groups multiply into the image's own alpha: 0.8 * 0.5 * 0.5 = 0.2. The colour channels
    // are not touched by the fading.
    EXPECT_FLOAT_EQ(c.color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(c.color.g, 0.5f);
}

TEST(DrawListBuild, MaskClipsDescendantsOnly) {
    Engine engine;
    Node* view = Node::Create("view");
    view->localPosition = {0, 100, 0};
    view->size = {300, 200};
    view->AddComponent<RectMask>();
    AddImage(view, ImageShape::Rect, Color::White());
    AddImage(Node::Create("row", view), ImageShape::Rect, Color::White());
    DrawList list;
    engine.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    // The image on the masking node itself is not cut; the mask starts with its children.
    EXPECT_FALSE(list.commands[0].clipped);
    EXPECT_TRUE(list.commands[1].clipped);
    // The mask's rectangle in canvas units: 300 by 200 around (0, 100) gives x from -150 to 150
    // and y from 0 to 200.
    EXPECT_EQ(list.commands[1].clipMin, (Vec2{-150, 0}));
    EXPECT_EQ(list.commands[1].clipMax, (Vec2{150, 200}));
}

// A list is rebuilt in the storage of an older frame: what that frame drew in a slot (a masked row)
// leaves nothing behind, so a still screen builds the list it showed and is not drawn again.
TEST(DrawListBuild, AReusedListEqualsAFreshOne) {
    Engine engine;
    Node* view = Node::Create("view");
    view->size = {300, 200};
    view->AddComponent<RectMask>();
    Node* row = Node::Create("row", view);
    AddImage(row, ImageShape::Rect, Color::White());
    DrawList used;
    engine.BuildDrawList(used);
    // Makes sure the old list really has a clip in its first slot. Otherwise the comparison at the
    // end would prove nothing.
    ASSERT_TRUE(used.commands[0].clipped);
    // Takes the row out from under the mask, so the same slot now needs a command without a clip.
    row->SetParent(nullptr);
    DrawList fresh;
    engine.BuildDrawList(fresh);
    // The same scene goes into a new list and into the used one. A clip field left over in the
    // used one would make the two differ.
    engine.BuildDrawList(used);
    EXPECT_TRUE(used == fresh);
}

namespace {
// Game classes built on the engine's: the frame's walks go by the engine class's tag, so these must
// be drawn, faded, masked and tapped exactly as their bases are.
class Badge : public Image {};
// These add nothing of their own, so any difference in behaviour can come only from how the engine
// recognises the type.
class Caption : public Text {};
class Fader : public CanvasGroup {};
class Viewport : public RectMask {};
class BigButton : public Button {};
}  // namespace

TEST(DrawListBuild, GameClassesOnEngineComponentsAreDrawnFadedMaskedAndTapped) {
    Engine engine;
    Node* panel = Node::Create("panel");
    panel->size = {400, 400};
    panel->AddComponent<Fader>()->alpha = 0.5f;
    panel->AddComponent<Viewport>();
    auto* badge = Node::Create("badge", panel)->AddComponent<Badge>();
    badge->shape = ImageShape::Circle;
    badge->GetNode()->size = {100, 100};
    Node::Create("caption", panel)->AddComponent<Caption>()->text = "KATA";
    Node* target = Node::Create("target");
    // Well outside the panel, whose mask reaches 200 from the centre, so neither the mask nor the
    // panel's fading plays a part in the tap.
    target->localPosition = {0, -600, 0};
    target->size = {200, 200};
    int taps = 0;
    target->AddComponent<BigButton>()->onClick.Add([&] { ++taps; });

    DrawList list;
    engine.BuildDrawList(list);
    // The badge and the caption. The target has a button but no image or text, and so draws
    // nothing.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Circle);
    EXPECT_EQ(list.commands[1].kind, DrawKind::Text);
    EXPECT_EQ(list.commands[1].text, "KATA");
    for (const DrawCommand& c : list.commands) {
        EXPECT_FLOAT_EQ(c.color.a, 0.5f) << "faded by the group";
        EXPECT_TRUE(c.clipped) << "cut by the mask";
    }
    InputScript play(engine);
    play.Tap(target);
    EXPECT_EQ(taps, 1);
}

TEST(DrawListBuild, StorageIsReusedBetweenFrames) {
    Engine engine;
    for (int i = 0; i < 50; ++i) {
        Node* n = Node::Create("n");
        AddImage(n, ImageShape::Rect, Color::White());
        // Too long for the string's inner buffer, so its characters live on the heap and their
        // address shows whether that buffer was kept.
        n->AddComponent<Text>()->text = "A fairly long label that will not fit in SSO";
    }
    DrawList list;
    engine.BuildDrawList(list);
    const DrawCommand* storage = list.commands.data();
    // The first node gives an image and then a text, so slot 1 is the first text.
    const char* firstText = list.commands[1].text.data();
    engine.BuildDrawList(list);
    // Same addresses after the second build: neither the commands nor the text were allocated
    // again.
    EXPECT_EQ(list.commands.data(), storage);
    EXPECT_EQ(list.commands[1].text.data(), firstText);
    EXPECT_EQ(list.commands.size(), 100u);
}

TEST(ConfettiBurst, SameSeedSameBurstAndItEnds) {
    Engine engine;
    auto* a = Node::Create("a")->AddComponent<Particles>();
    auto* b = Node::Create("b")->AddComponent<Particles>();
    // Set before Play, since the burst already has its 60 particles when Play returns.
    a->seed = b->seed = 7;
    a->Play();
    b->Play();
    ASSERT_EQ(a->GetParticles().size(), 60u);
    engine.Advance(0.5);
    for (std::size_t i = 0; i < a->GetParticles().size(); ++i)
        EXPECT_EQ(a->GetParticles()[i].position, b->GetParticles()[i].position);
    DrawList list;
    engine.BuildDrawList(list);
    // Half a second in, both bursts still have their 60 particles, with one command for each.
    EXPECT_EQ(list.commands.size(), 120u);
    // Brings the time to 2.5 seconds, by which the burst must have ended by itself.
    engine.Advance(2);
    EXPECT_FALSE(a->IsPlaying());
}
