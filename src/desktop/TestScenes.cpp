#include "desktop/TestScenes.h"

#include "desktop/EngineSource.h"

#include <cmath>
#include <string>

namespace desktop {

using engine::Affine2D;
using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;
using engine::Vec2;

const char* const ShapesScene::kImageName = "images/test_pattern";

namespace {

constexpr float kPi = 3.14159265358979f;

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

// A button as the game draws one: a rounded, shaded plate with a label.
void AddButton(DrawList& list, const std::string& label, Vec2 at, Vec2 size, Color top, Color bottom) {
    DrawCommand& shadow = Add(list, DrawKind::Rect, at + Vec2{0, -8}, size, Color::Black().WithAlpha(0.25f));
    shadow.cornerRadius = size.y / 2;
    DrawCommand& plate = Add(list, DrawKind::Rect, at, size, top);
    plate.gradient = true;
    plate.color2 = bottom;
    plate.cornerRadius = size.y / 2;
    AddText(list, label, at, size.y * 0.45f, Color::White()).style.bold = true;
}

// A few pieces of confetti falling and turning, as the win effect throws them.
void AddConfetti(DrawList& list, float time, int count, float height) {
    const unsigned palette[] = {0xff6b6b, 0xffd93d, 0x6bcB77, 0x4d96ff, 0xc77dff};
    for (int i = 0; i < count; ++i) {
        float seed = i * 12.9898f;
        float x = std::fmod(std::fabs(std::sin(seed) * 43758.5f), 1.f) * 1000 - 500;
        float speed = 120 + 80 * std::fmod(std::fabs(std::cos(seed) * 9631.3f), 1.f);
        float y = height / 2 - std::fmod(time * speed + i * 97.f, height);
        Vec2 at{x + 30 * std::sin(time * 2 + i), y};
        DrawCommand& piece =
            Add(list, DrawKind::Rect, at, {18, 10}, Color::Hex(palette[i % 5]), time * 180 + i * 40);
        piece.cornerRadius = 2;
    }
}

std::vector<Vec2> Wave(float y, float phase, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        float t = static_cast<float>(i) / (points - 1);
        out.push_back({-400 + 800 * t, y + 60 * std::sin(t * 2 * kPi + phase)});
    }
    return out;
}

}  // namespace

std::unique_ptr<FrameSource> MakeScene(int index, const SceneRegistry& registerScenes) {
    if (index < kShapesScene && registerScenes) {
        auto source = std::make_unique<EngineSource>();
        registerScenes(source->GetEngine());
        engine::SceneManager& scenes = source->GetEngine().scenes;
        int first = -1;
        for (int i = 0; i < kShapesScene && first < 0; ++i)
            first = scenes.HasScene(i) ? i : -1;
        if (first >= 0) {
            scenes.LoadScene(scenes.HasScene(index) ? index : first);
            return source;
        }
    }
    if (index == kBusyScene)
        return std::make_unique<BusyScene>();
    return std::make_unique<ShapesScene>();
}

void ShapesScene::OnPointer(const PointerEvent& event) {
    if (event.type == PointerEvent::Type::Down) {
        _swipe.clear();
        _swiping = true;
    }
    if (_swiping)
        _swipe.push_back(event.canvas);
    if (event.type == PointerEvent::Type::Up)
        _swiping = false;
}

ShapesScene::Layout ShapesScene::LayoutFor(float height) {
    return {{0, 0.36f * height},
            {-300, 0.2f * height},
            {300, 0.2f * height},
            {0, -0.33f * height},
            -0.17f * height};
}

void ShapesScene::Frame(float dt, DrawList& list) {
    _time += dt;
    list.commands.clear();
    list.clearColor = Color::Hex(0x1d3557);
    float h = list.canvasHeight;
    Layout at = LayoutFor(h);

    DrawCommand& sky = Add(list, DrawKind::Rect, {0, 0}, {list.canvasWidth, h}, Color::Hex(0x3a86ff));
    sky.gradient = true;
    sky.color2 = Color::Hex(0x1d3557);

    AddText(list, "Sarumpa", at.title, kTitleSize, Color::White()).style.bold = true;
    AddText(list, "Teka-teki kata", at.title + Vec2{0, -0.06f * h}, 52, Color::Hex(0xffd93d));

    Add(list, DrawKind::Rect, at.redBox, {kRedBoxSize, kRedBoxSize}, Color::Hex(0xe63946));
    DrawCommand& image =
        Add(list, DrawKind::Image, at.image, {kImageSize, kImageSize}, Color::White(), kImageDegrees);
    image.image = kImageName;

    // A panel with a drop-down and a button, as the consent form has them.
    DrawCommand& panel = Add(list, DrawKind::Rect, {0, 0}, {860, 300}, Color::White().WithAlpha(0.95f));
    panel.cornerRadius = 36;
    AddText(list, "Usia kamu", {0, 100}, 44, Color::Hex(0x1d3557), engine::TextAlign::Left, 760);
    DrawCommand& field = Add(list, DrawKind::Rect, {0, 20}, {760, 84}, Color::Hex(0xf1f1f1));
    field.cornerRadius = 20;
    AddText(list, "18 tahun atau lebih", {-30, 20}, 42, Color::Hex(0x333333), engine::TextAlign::Left, 660);
    DrawCommand& arrow = Add(list, DrawKind::Polyline, {330, 20}, {0, 0}, Color::Hex(0x555555));
    arrow.thickness = 8;
    arrow.points = {{-16, 8}, {0, -8}, {16, 8}};
    AddButton(list, "MAIN", {0, -90}, {300, 84}, Color::Hex(0x7bd88f), Color::Hex(0x2a9d8f));

    // Letter wheel: a ring of letter discs on a plate.
    Add(list, DrawKind::Circle, at.wheel, {360, 360}, Color::White().WithAlpha(0.9f));
    DrawCommand& ring = Add(list, DrawKind::Ring, at.wheel, {380, 380}, Color::Hex(0xffd93d));
    ring.thickness = 10;
    const char* letters[] = {"K", "A", "T", "A", "S"};
    for (int i = 0; i < 5; ++i) {
        float angle = kPi / 2 + i * 2 * kPi / 5;
        Vec2 letter = at.wheel + Vec2{std::cos(angle), std::sin(angle)} * 115;
        Add(list, DrawKind::Circle, letter, {90, 90}, Color::Hex(0xff8c42));
        AddText(list, letters[i], letter, 54, Color::White()).style.bold = true;
    }

    AddConfetti(list, _time, 40, h);
    // The swipe trail is drawn above everything: the player's own, or a wave when nobody swipes.
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color::Hex(0xffd93d, 0.95f));
    trail.thickness = kTrailThickness;
    trail.points = _swipe.size() > 1 ? _swipe : Wave(at.trailY, 0, 30);
}

void BusyScene::Frame(float dt, DrawList& list) {
    _time += dt;
    list.commands.clear();
    list.clearColor = Color::Hex(0x22223b);
    // A 10 x 16 board of letter boxes with shadows: 160 + 40 shapes.
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 10; ++col) {
            Vec2 at{-450 + col * 100.f, 800 - row * 100.f};
            DrawCommand& box = Add(list, DrawKind::Rect, at, {88, 88}, Color::Hex(0xf2e9e4));
            box.cornerRadius = 14;
        }
    }
    for (int i = 0; i < 40; ++i) {
        float angle = i * 2 * kPi / 40 + _time;
        Add(list, DrawKind::Circle, Vec2{std::cos(angle), std::sin(angle)} * 420 + Vec2{0, -500}, {60, 60},
            Color::Hex(0xc9ada7, 0.8f));
    }
    // 40 texts; one of them changes every frame-second, like a countdown.
    for (int i = 0; i < 39; ++i) {
        Vec2 at{-450 + (i % 10) * 100.f, 800 - (i / 10) * 100.f};
        AddText(list, std::string(1, static_cast<char>('A' + i % 26)), at, 60, Color::Hex(0x4a4e69))
            .style.bold = true;
    }
    AddText(list, "Waktu " + std::to_string(static_cast<int>(_time)), {0, 900}, 64, Color::White());
    DrawCommand& trail = Add(list, DrawKind::Polyline, {0, 0}, {0, 0}, Color::Hex(0xffd93d, 0.9f));
    trail.thickness = 30;
    trail.points = Wave(-300, _time * 3, 30);
}

}  // namespace desktop
