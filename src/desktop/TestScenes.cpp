/*
 * Supplies frame sources to draw: a laid-out scene of shapes and text, a busy moving board, or a
 * scene from the caller's registry, with MakeScene choosing among them. The Shapes scene is a node
 * tree whose behaviours re-place its parts for the canvas height, refill the trail and restart the
 * confetti as they update. BusyScene uses no nodes and writes draw commands straight into the
 * list. Add and AddText serve those commands, Child, Shape and Label serve the nodes, and Wave
 * gives both their trail.
 */
#include "desktop/TestScenes.h"

#include "desktop/EngineSource.h"

#include <cmath>
#include <string>

#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Particles.h"
#include "platform/scene/Text.h"

namespace desktop {

using engine::Affine2D;
using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;
using engine::ImageShape;
using engine::kPi;
using engine::Node;
using engine::Vec2;

const char* const ShapesScene::kImageName = "images/test_pattern";

namespace {

// The reference points into the list's vector, so finish with it before the next Add, which may
// move the commands. The transform turns the shape about its own centre first and then moves it to
// `at`.
DrawCommand& Add(DrawList& list, DrawKind kind, Vec2 at, Vec2 size, Color color, float degrees = 0) {
    DrawCommand& c = list.commands.emplace_back();
    c.kind = kind;
    c.transform = Affine2D::Translate(at.x, at.y) * Affine2D::RotateDegrees(degrees);
    c.size = size;
    c.color = color;
    return c;
}

DrawCommand& AddText(DrawList& list, const std::string& text, Vec2 at, float size, Color color,
                     engine::TextAlign align = engine::TextAlign::Center, float boxWidth = 0) {
    DrawCommand& c = Add(list, DrawKind::Text, at, {boxWidth, 0}, color);
    c.text = text;
    c.style.size = size;
    c.style.align = align;
    return c;
}

// One full sine period from x = -400 to 400, swinging 60 either side of `y`. `points` must be at
// least 2, since the step divides by points - 1; with 30, the last index 29 gives t = 1 and lands
// exactly on 400.
std::vector<Vec2> Wave(float y, float phase, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        float t = static_cast<float>(i) / (points - 1);
        out.push_back({-400 + 800 * t, y + 60 * std::sin(t * 2 * kPi + phase)});
    }
    return out;
}

Node* Child(Node* parent, const char* name, Vec2 at, Vec2 size = {}, float degrees = 0) {
    Node* n = Node::Create(name, parent);
    n->localPosition = {at.x, at.y, 0};
    n->size = size;
    n->localRotation = degrees;
    return n;
}

engine::Image* Shape(Node* n, ImageShape shape, Color color, float cornerRadius = 0) {
    auto* image = n->AddComponent<engine::Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Text* Label(Node* n, const std::string& text, float size, Color color, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center) {
    auto* label = n->AddComponent<engine::Text>();
    label->text = text;
    label->style.size = size;
    label->style.bold = bold;
    label->style.align = align;
    label->color = color;
    return label;
}

// Keeps the scene's parts at their places for the canvas height of the moment, so that any window
// aspect shows the layout the tests expect.
class ShapesLayout final : public engine::Behaviour {
  public:
    // Update uses these unchecked, so Build must set them all before it first runs.
    Node *sky = nullptr, *title = nullptr, *redBox = nullptr, *image = nullptr, *wheel = nullptr;
    void Update() override {
        float h = engine::Engine::Current().CanvasHeight();
        ShapesScene::Layout at = ShapesScene::LayoutFor(h);
        // The sky covers the whole canvas, so it is resized; the other parts keep their size and
        // turn and are just moved.
        sky->size = {engine::Engine::Current().CanvasWidth(), h};
        title->localPosition = {at.title.x, at.title.y, 0};
        redBox->localPosition = {at.redBox.x, at.redBox.y, 0};
        image->localPosition = {at.image.x, at.image.y, 0};
        wheel->localPosition = {at.wheel.x, at.wheel.y, 0};
    }
};

// The swipe trail: follows the pointer while it is held, else waves across the screen.
class TrailFollower final : public engine::Behaviour {
  public:
    void Update() override {
        engine::Input& input = engine::Engine::Current().input;
        auto* line = GetComponent<engine::LineRenderer>();
        // Cleared on a new press and not on release, so a finished swipe stays drawn until the
        // next one starts.
        if (input.GetPointerDown())
            _swipe.clear();
        // The frame of the release counts too, so the trail reaches the point where the pointer
        // was let go.
        if (input.GetPointer() || input.GetPointerUp())
            _swipe.push_back(input.GetPointerCanvas());
        // A single point makes no line, so the wave stays until the swipe has two.
        std::vector<Vec2> points =
            _swipe.size() > 1
                ? _swipe
                : Wave(ShapesScene::LayoutFor(engine::Engine::Current().CanvasHeight()).trailY, 0, 30);
        line->positions.clear();
        for (Vec2 p : points)
            line->positions.push_back({p.x, p.y, 0});
    }

  private:
    std::vector<Vec2> _swipe;
};

// Throws the confetti again whenever the last piece has landed.
class ConfettiLoop final : public engine::Behaviour {
  public:
    void Update() override {
        // Needs a Particles component on the same node; Build adds it before this behaviour.
        auto* particles = GetComponent<engine::Particles>();
        if (!particles->IsPlaying())
            particles->Play();
    }
};

// A button as the game draws one: a shadow, a shaded plate and a label.
void AddButton(Node* parent, const std::string& label, Vec2 at, Vec2 size) {
    // The radius of half the height gives round ends: a button 84 high gets 42. The shadow has the
    // same outline, 8 lower, and is a sibling of the button rather than its child.
    Shape(Child(parent, "Shadow", at + Vec2{0, -8}, size), ImageShape::RoundedRect,
          Color::Black().WithAlpha(0.25f), size.y / 2);
    Node* button = Child(parent, "Button", at, size);
    engine::Image* plate = Shape(button, ImageShape::Gradient, Color::Hex(0x7bd88f), size.y / 2);
    plate->color2 = Color::Hex(0x2a9d8f);
    button->AddComponent<engine::Button>();
    Label(Child(button, "Label", {0, 0}), label, size.y * 0.45f, Color::White(), true);
}

}  // namespace

// Indices below kShapesScene belong to the caller's registry. If that registers none of them, or
// there is no registry, the built-in scenes serve instead: the busy one for kBusyScene, Shapes for
// any other index.
std::unique_ptr<FrameSource> MakeScene(int index, const SceneRegistry& registerScenes) {
    if (index < kShapesScene && registerScenes) {
        auto source = std::make_unique<EngineSource>();
        registerScenes(source->GetEngine());
        engine::SceneManager& scenes = source->GetEngine().scenes;
        int first = -1;
        // Finds the lowest registered index, the fallback for a missing one: with 1 alone
        // registered, a request for 2 loads 1. If `first` stays -1 this engine is dropped and a
        // new one is made below.
        for (int i = 0; i < kShapesScene && first < 0; ++i)
            first = scenes.HasScene(i) ? i : -1;
        if (first >= 0) {
            scenes.LoadScene(scenes.HasScene(index) ? index : first);
            return source;
        }
    }
    if (index == kBusyScene)
        return std::make_unique<BusyScene>();
    auto source = std::make_unique<EngineSource>();
    engine::SceneManager& scenes = source->GetEngine().scenes;
    scenes.Register(kShapesScene, "Shapes", ShapesScene::Build);
    scenes.LoadScene(kShapesScene);
    return source;
}

// Heights are shares of the canvas measured from its centre, y up, while the x places are fixed.
// At 1920 the title is at 691.2, the red box and image at 384, the trail at -326.4 and the wheel
// at -633.6.
ShapesScene::Layout ShapesScene::LayoutFor(float height) {
    return {{0, 0.36f * height},
            {-300, 0.2f * height},
            {300, 0.2f * height},
            {0, -0.33f * height},
            -0.17f * height};
}

// Sky, title, red box, image and wheel are created at the origin and get their places from
// ShapesLayout at the end; the panel and confetti keep the fixed places given here.
void ShapesScene::Build(Node* root) {
    Node* sky = Child(root, "Sky", {0, 0});
    Shape(sky, ImageShape::Gradient, Color::Hex(0x3a86ff))->color2 = Color::Hex(0x1d3557);

    Node* title = Child(root, "Title", {0, 0});
    Label(title, "Sarumpa", kTitleSize, Color::White(), true);
    // A child of the title, so it moves along with it; the gap is a fixed 115.2 at any canvas
    // height.
    Label(Child(title, "Subtitle", {0, -0.06f * 1920}), "Teka-teki kata", 52, Color::Hex(0xffd93d));

    Node* redBox = Child(root, "RedBox", {0, 0}, {kRedBoxSize, kRedBoxSize});
    Shape(redBox, ImageShape::Rect, Color::Hex(0xe63946));
    Node* image = Child(root, "Pattern", {0, 0}, {kImageSize, kImageSize}, kImageDegrees);
    Shape(image, ImageShape::Sprite, Color::White())->SetSprite(kImageName);

    // A panel with a drop-down and a button, as the consent form has them, seen through a group.
    Node* panel = Child(root, "Panel", {0, 0}, {860, 300});
    panel->AddComponent<engine::CanvasGroup>()->alpha = kPanelAlpha;
    Shape(panel, ImageShape::RoundedRect, Color::White(), 36);
    Label(Child(panel, "Question", {0, 100}, {760, 0}), "Usia kamu", 44, Color::Hex(0x1d3557), false,
          engine::TextAlign::Left);
    Node* field = Child(panel, "Field", {0, 20}, {760, 84});
    Shape(field, ImageShape::RoundedRect, Color::Hex(0xf1f1f1), 20);
    Label(Child(field, "Value", {-30, 0}, {660, 0}), "18 tahun atau lebih", 42, Color::Hex(0x333333), false,
          engine::TextAlign::Left);
    auto* arrow = Child(field, "Arrow", {330, 0})->AddComponent<engine::LineRenderer>();
    // The points are then relative to the arrow's node, so the arrow follows the field. They run
    // down to the middle and up again, a V 32 wide and 16 high.
    arrow->useWorldSpace = false;
    arrow->width = 8;
    arrow->color = Color::Hex(0x555555);
    arrow->SetPositions({{-16, 8, 0}, {0, -8, 0}, {16, 8, 0}});
    AddButton(panel, "MAIN", {0, -90}, {300, 84});

    // Letter wheel: a ring of letter discs on a plate.
    Node* wheel = Child(root, "Wheel", {0, 0}, {360, 360});
    Shape(wheel, ImageShape::Circle, Color::White().WithAlpha(0.9f));
    // Ring and plate meet without a gap: 380 less a band of 10 on both sides leaves 360, the
    // plate's diameter.
    Node* ring = Child(wheel, "Ring", {0, 0}, {380, 380});
    Shape(ring, ImageShape::Ring, Color::Hex(0xffd93d))->thickness = 10;
    const char* letters[] = {"K", "A", "T", "A", "S"};
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and goes anticlockwise in steps of 72 degrees; the second letter is at
        // 162 degrees, about (-109, 36). The discs reach 115 + 45 = 160 from the centre, inside
        // the plate's radius of 180.
        float angle = kPi / 2 + i * 2 * kPi / 5;
        Node* letter = Child(wheel, "Letter", Vec2{std::cos(angle), std::sin(angle)} * 115, {90, 90});
        Shape(letter, ImageShape::Circle, Color::Hex(0xff8c42));
        Label(letter, letters[i], 54, Color::White(), true);
    }

    Node* confetti = Child(root, "Confetti", {0, 250});
    auto* particles = confetti->AddComponent<engine::Particles>();
    particles->count = 40;
    particles->pieceSize = {18, 10};
    particles->colors = {Color::Hex(0xff6b6b), Color::Hex(0xffd93d), Color::Hex(0x6bcb77),
                         Color::Hex(0x4d96ff), Color::Hex(0xc77dff)};
    confetti->AddComponent<ConfettiLoop>();

    // The swipe trail is drawn above everything, on the line renderers' own layer.
    Node* trail = Child(root, "Trail", {0, 0});
    auto* line = trail->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->width = kTrailThickness;
    line->color = Color::Hex(0xffd93d, 0.95f);
    line->sortingLayerName = engine::kLineRendererLayer;
    trail->AddComponent<TrailFollower>();

    auto* layout = root->AddComponent<ShapesLayout>();
    layout->sky = sky, layout->title = title, layout->redBox = redBox, layout->image = image;
    layout->wheel = wheel;
    // Run once by hand, after the pointers are set, so the parts are in place before the first
    // regular update.
    layout->Update();
}

void BusyScene::Frame(float dt, DrawList& list) {
    _time += dt;
    // The list may still hold an earlier frame's commands, so it is emptied before being refilled.
    list.commands.clear();
    list.clearColor = Color::Hex(0x22223b);
    // A 10 x 16 board of letter boxes with shadows: 160 + 40 shapes.
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Columns run from x = -450 to 450 and rows from y = 800 down to -700. Boxes of 88 at
            // a pitch of 100 leave gaps of 12.
            Vec2 at{-450 + col * 100.f, 800 - row * 100.f};
            DrawCommand& box = Add(list, DrawKind::Rect, at, {88, 88}, Color::Hex(0xf2e9e4));
            box.cornerRadius = 14;
        }
    }
    for (int i = 0; i < 40; ++i) {
        // Circles 9 degrees apart on a ring of radius 420 around (0, -500), turning one radian a
        // second.
        float angle = i * 2 * kPi / 40 + _time;
        Add(list, DrawKind::Circle, Vec2{std::cos(angle), std::sin(angle)} * 420 + Vec2{0, -500}, {60, 60},
            Color::Hex(0xc9ada7, 0.8f));
    }
    // 40 texts; one of them changes every frame-second, like a countdown.
    for (int i = 0; i < 39; ++i) {
        // The same grid as the boxes, so a letter sits in the middle of its box; i / 10 is a
        // whole-number row. The last, i = 38, is an M at (350, 500).
        Vec2 at{-450 + (i % 10) * 100.f, 800 - (i / 10) * 100.f};
        AddText(list, std::string(1, static_cast<char>('A' + i % 26)), at, 60, Color::Hex(0x4a4e69))
            .style.bold = true;
    }
    // The cast drops the fraction, so the text changes once a second: 2.9 still reads 2. This is
    // the fortieth text.
    AddText(list, "Waktu " + std::to_string(static_cast<int>(_time)), {0, 900}, 64, Color::White());
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color::Hex(0xffd93d, 0.9f));
    trail.thickness = 30;
    // The phase grows by 3 a second, so the wave repeats about every 2.1 seconds. Its points move
    // whenever time does, so successive lists differ even while the texts stay the same.
    trail.points = Wave(-300, _time * 3, 30);
}

}  // namespace desktop
