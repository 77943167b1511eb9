/*
 * Builds the game's widgets out of nodes, rounded shapes, lines and texts, and gives them the
 * behaviours that keep them in form. The Make functions put plates, labels and icons together from
 * MakeShape, MakeLine and MakeText; children made later are drawn over earlier ones. AddButton
 * gives a button its PressScale, which then shows press, hover and keyboard focus frame by frame.
 * Child names matter: PressScale looks for "Shadow" and "Gloss", and ButtonLabel for "Label", so
 * renaming a part changes what these find.
 */
#include "shell/UiKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "data/CurrencyController.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Text.h"
#include "platform/time/Time.h"
#include "shell/Sound.h"

using engine::Color;
using engine::Image;
using engine::ImageShape;
using engine::kPi;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace UiKit {
namespace {

// Points along a circle, both ends included, with 0 degrees to the right and growing angles
// turning anticlockwise. From 0 to 180 in 12 steps gives 13 points 15 degrees apart. steps
// divides, so it must be at least 1.
std::vector<Vec2> Arc(Vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

struct Colors {
    Color top, bottom, label;
};

Colors StyleColors(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return {Palette::Primary, Palette::PrimaryDark, Palette::OnDark};
        case ButtonStyle::Secondary:
            return {Palette::Secondary, Palette::SecondaryDark, Palette::OnDark};
        case ButtonStyle::Neutral:
            return {Palette::Neutral, Palette::NeutralDark, Palette::OnDark};
        case ButtonStyle::Light:
            return {Palette::Panel, Palette::PanelEdge, Palette::Ink};
    }
    // Reached only by a value outside the enum, which then looks like Primary.
    return {Palette::Primary, Palette::PrimaryDark, Palette::OnDark};
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The plate of a button: a darker lip below, the gradient face and a soft highlight on top.
void AddPlate(Node* button, Vec2 size, float corner, ButtonStyle style) {
    Colors c = StyleColors(style);
    // Built from the bottom up. Shadow and lip have the size of the face and show only by the 10
    // and 6 units they stand lower.
    MakeShape(button, "Shadow", ImageShape::RoundedRect, {0, -10}, size, Palette::Shadow, corner);
    MakeShape(button, "Lip", ImageShape::RoundedRect, {0, -6}, size, Darker(c.bottom, 0.82f), corner);
    Image* face = MakeShape(button, "Face", ImageShape::Gradient, {0, 0}, size, c.top, corner);
    face->color2 = c.bottom;
    // A pill of 400 by 120 with corner 60 gets a highlight of 346 by 26.4, raised by 31.2, so it
    // stays clear of the round ends.
    Vec2 gloss{size.x - corner * 0.9f, size.y * 0.22f};
    MakeShape(button, "Gloss", ImageShape::RoundedRect, {0, size.y * 0.26f}, gloss,
              Color::White().WithAlpha(style == ButtonStyle::Light ? 0.5f : 0.18f), gloss.y / 2);
}

engine::Button* AddButton(Node* node, std::function<void()> onClick) {
    auto* button = node->AddComponent<engine::Button>();
    button->pressedTint = Color::White();  // the press shows by scale
    // Without a callback no listener is added; the owner adds its own, as for MakeToggle.
    if (onClick)
        button->onClick.Add(std::move(onClick));
    node->AddComponent<PressScale>();
    return button;
}

}  // namespace

engine::LineRenderer* MakeLine(Node* parent, const std::vector<Vec2>& points, float width, Color color,
                               const std::string& name) {
    Node* n = Node::Create(name, parent);
    auto* line = n->AddComponent<engine::LineRenderer>();
    // The points are in the node's own space, so the line follows its parent when that moves or
    // scales.
    line->useWorldSpace = false;
    line->width = width;
    line->color = color;
    line->positions.reserve(points.size());
    for (Vec2 p : points)
        line->positions.push_back({p.x, p.y, 0});
    return line;
}

engine::Image* MakeShape(Node* parent, const std::string& name, ImageShape shape, Vec2 at, Vec2 size,
                         Color color, float corner) {
    Node* n = Node::Create(name, parent);
    n->localPosition = {at.x, at.y, 0};
    n->size = size;
    auto* image = n->AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = corner;
    return image;
}

void StretchToParent::Fit() {
    Node* node = GetNode();
    if (node && node->GetParent())
        node->size = node->GetParent()->size;
}

void StretchWidth::Fit() {
    Node* node = GetNode();
    // The height is left alone, unlike in StretchToParent.
    if (node && node->GetParent())
        node->size.x = node->GetParent()->size.x;
}

Node* PinToSide(Node* node, engine::SideAnchor side, float inset) {
    node->sideAnchor = side;
    // The inset is measured inwards from the chosen side: 60 gives x = -60 on the right and 60 on
    // the left.
    node->localPosition.x = side == engine::SideAnchor::Right ? -inset : inset;
    return node;
}

// Shrinks a label to maxWidth by its font size. _fullSize is the size it would have with enough
// room and _appliedSize is what the last fit set; a style size that differs from the latter was
// changed by someone else. A maxWidth of 0 or less turns the fitting off.
void ShrinkToWidth::Fit() {
    auto* text = GetComponent<engine::Text>();
    if (!text || maxWidth <= 0)
        return;
    // A size set from outside since the last fit (a screen's bigger label) is the new full size.
    const bool resized = text->style.size != _appliedSize;
    // Measuring is skipped while the text, the font size and the global text scale are those of
    // the last fit.
    if (text->text == _fitted && _fullSize > 0 && !resized && _fittedScale == engine::Text::sizeScale)
        return;
    if (_fullSize <= 0 || resized)
        _fullSize = text->style.size;
    _fitted = text->text;
    _fittedScale = engine::Text::sizeScale;
    // Measured at full size each time, so a label whose text got shorter grows again.
    text->style.size = _fullSize;
    // A little under the limit: the drawn letters round to whole pixels.
    const float room = maxWidth * 0.95f, wants = text->GetPreferredWidth();
    if (wants > room)
        text->style.size = _fullSize * room / wants;
    _appliedSize = text->style.size;
}

void PressScale::Update() {
    auto* button = GetComponent<engine::Button>();
    if (!button)
        return;
    // Ring and hover come before the early return below, as they can change while the scale is at
    // rest.
    ShowRing();
    ShowHover(engine::Engine::Current().HoveredButton() == button, button->interactable);
    float target = button->IsPressed() && button->interactable ? pressedScale : 1.f;
    if (_current == target)
        return;
    // Quick ease towards the target: pressed in 0.05 s, released with a small spring.
    float step = std::min(1.f, engine::Time::UnscaledDeltaTime() * 25);
    // Each frame covers a share of what is left: about 0.42 of it at 60 frames a second. The cap
    // at 1 keeps a frame longer than 40 ms from overshooting the target.
    _current += (target - _current) * step;
    // The ease alone only comes nearer; the snap makes the two equal, and the early return above
    // then ends the work.
    if (std::fabs(_current - target) < 0.002f)
        _current = target;
    GetNode()->SetLocalScale(_current);
}

void PressScale::ShowHover(bool hovered, bool pressable) {
    // A frame with no time passed still counts a little, so a hovered button has a value above 0.
    _hoverSeconds = hovered ? _hoverSeconds + std::max(engine::Time::UnscaledDeltaTime(), 1e-4f) : 0;
    // A press says the player knows what the button does: its label stays away until the mouse
    // leaves, else it stands over what the press brought up (the box pick's toast).
    // A quick click goes down and up inside one frame: the button is never seen held.
    const bool pressed = GetComponent<engine::Button>()->IsPressed() ||
                         (hovered && engine::Engine::Current().input.GetPointerDown());
    // The dismissal is kept after the release, while the mouse stays on the button; leaving it
    // clears the flag for the next visit.
    if (pressed)
        _labelDismissed = true;
    else if (!hovered)
        _labelDismissed = false;
    const bool glows = hovered && pressable;
    // Veil and label are built at the first need and only switched on and off from then on.
    if (glows && !_glow) {
        // A light veil over the plate, rounded as the plate is, under the label or icon.
        Vec2 size = GetNode()->size;
        Image* glow = MakeShape(GetNode(), "HoverGlow", ImageShape::RoundedRect, {}, size,
                                Color::White().WithAlpha(0.2f), PlateCorner(0));
        // The veil lies over the plate and must not take the pointer from the button.
        glow->raycastTarget = false;
        _glow = glow->GetNode();
        // Right above the gloss means below whatever was built after the plate. A button without a
        // gloss keeps the veil as its topmost child.
        if (Node* gloss = GetNode()->Find("Gloss"))
            _glow->SetSiblingIndex(gloss->GetSiblingIndex() + 1);
    }
    if (_glow && _glow->IsActiveSelf() != glows)
        _glow->SetActive(glows);
    const bool labelShown = !hoverLabel.empty() && _hoverSeconds >= kLabelDelay && !_labelDismissed;
    if (labelShown && !_label) {
        // The text is made first because its width gives the pill's: 200 wide makes a pill of 248
        // by 72. It is then moved into the pill, so that both are placed and hidden as one.
        engine::Text* text = MakeText(GetNode(), hoverLabel, FontSize::Small, Palette::OnDark, true);
        Vec2 pill{text->GetPreferredWidth() + 48, 72};
        Image* back = MakeShape(GetNode(), "HoverLabel", ImageShape::RoundedRect,
                                {0, GetNode()->size.y / 2 + 56}, pill, Palette::ToastBack, pill.y / 2);
        back->raycastTarget = false;
        text->GetNode()->SetParent(back->GetNode());
        text->GetNode()->localPosition = {0, 2, 0};
        _label = back->GetNode();
        KeepLabelOnScreen();
    }
    if (_label && _label->IsActiveSelf() != labelShown) {
        // Placed again at each showing, as the button or the canvas may have changed since the
        // last one.
        _label->SetActive(labelShown);
        if (labelShown)
            KeepLabelOnScreen();
    }
}

void PressScale::KeepLabelOnScreen() {
    // A button at the screen's edge has its label moved in, whole on the canvas; one whose label
    // would stand above the top edge (a header's) has it below instead.
    const float above = GetNode()->size.y / 2 + 56;
    const float top =
        GetNode()->GetWorldPosition().y * engine::kCanvasUnitsPerWorldUnit + above + _label->size.y / 2;
    // Heights count from the middle of the canvas. On one 1920 high the limit is 948: a button 120
    // high has its label 116 above its centre, so at y = 820 the top would be 820 + 116 + 36 = 972
    // and the label goes below, while at y = 780 it is 932 and stays above.
    _label->localPosition.y = top > engine::Engine::Current().CanvasHeight() / 2 - 12 ? -above : above;
    // Centred before the position is read; otherwise the shift of the last showing would be
    // counted in.
    _label->localPosition.x = 0;
    const float half = engine::Engine::Current().CanvasWidth() / 2 - 12;
    const float x = _label->GetWorldPosition().x * engine::kCanvasUnitsPerWorldUnit;
    const float reach = _label->size.x / 2;
    float shift = 0;
    // On a canvas 1080 wide half is 528: a label centred at 450 with a reach of 124 would end at
    // 574, so it moves 46 to the left.
    if (x + reach > half)
        shift = half - (x + reach);
    else if (x - reach < -half)
        shift = -half - (x - reach);
    _label->localPosition.x = shift;
}

void SetHoverLabel(Node* button, const std::string& label) {
    // A null button, or one without a PressScale, is passed over. The label is built from this
    // text at its first showing, so it has to be set before that.
    if (auto* scale = button ? button->GetComponent<PressScale>() : nullptr)
        scale->hoverLabel = label;
}

void SetHoverLabels(Node* root, std::initializer_list<std::pair<const char*, const char*>> labels) {
    // root must not be null. The names are looked for at any depth below it.
    for (const auto& [name, label] : labels)
        SetHoverLabel(root->FindDescendant(name), label);
}

// The corner radius for an outline that is pad units larger than the plate in both directions.
float PressScale::PlateCorner(float pad) const {
    // The button's shadow has the plate's outline: a pill, a round button or a card alike.
    Node* shadow = GetNode()->Find("Shadow");
    Image* plate = shadow ? shadow->GetComponent<Image>() : nullptr;
    // Half the pad lies on each side, so adding it keeps the outline parallel to the plate: corner
    // 60 with pad 26 gives 73.
    if (plate && plate->shape == ImageShape::RoundedRect)
        return plate->cornerRadius + pad / 2;
    const Vec2 size = GetNode()->size;
    // With no such shadow to copy, the ends are fully round: 100 by 100 with pad 26 gives 63.
    return (std::min(size.x, size.y) + pad) / 2;
}

void PressScale::ShowRing() {
    // A button that has never had the focus gets no ring node at all.
    if (!_ring && !focused)
        return;
    if (!_ring) {
        Vec2 size = GetNode()->size;
        float pad = 26;
        // A halo under the plate, round it the way the plate is rounded: a ring round a pill, a
        // round button or a card alike. It goes under the button's shadow, but over anything drawn
        // behind the button (the map's halo round the current level), so that it shows.
        Node* shadow = GetNode()->Find("Shadow");
        Image* ring = MakeShape(GetNode(), "FocusRing", ImageShape::RoundedRect, {0, -3},
                                {size.x + pad, size.y + pad}, Palette::Focus, PlateCorner(pad));
        ring->raycastTarget = false;
        _ring = ring->GetNode();
        // Taking the shadow's own place in the order pushes the shadow and all after it one up,
        // which leaves the ring directly beneath.
        _ring->SetSiblingIndex(shadow ? shadow->GetSiblingIndex() : 0);
    }
    if (_ring->IsActiveSelf() != focused)
        _ring->SetActive(focused);
}

Node* MakeBackground(Node* parent) {
    Node* bg = Node::Create("Background", parent);
    // The size given here is the starting one; StretchToParent takes the parent's size when it
    // fits. Without a parent the fixed size stays.
    bg->size = parent ? parent->size : Vec2{1080, 1920};
    bg->AddComponent<StretchToParent>();
    auto* image = bg->AddComponent<Image>();
    image->shape = ImageShape::Gradient;
    image->color = Palette::BackgroundTop;
    image->color2 = Palette::BackgroundBottom;
    // Soft light spots, so the backdrop is not flat.
    const struct {
        Vec2 at;
        // The diameter and the opacity of a spot.
        float d, a;
    } spots[] = {{{-380, 700}, 520, 0.06f},
                 {{420, 300}, 380, 0.05f},
                 {{-300, -600}, 640, 0.05f},
                 {{460, -900}, 420, 0.035f}};
    for (const auto& s : spots)
        MakeShape(bg, "Spot", ImageShape::Circle, s.at, {s.d, s.d}, Color::White().WithAlpha(s.a));
    return bg;
}

Image* MakeBackdrop(Node* parent, const std::string& name) {
    Node* node = Node::Create(name, parent);
    // The parent is required here, unlike in MakeBackground.
    node->size = parent->size;
    node->AddComponent<StretchToParent>();
    auto* image = node->AddComponent<Image>();
    image->color = Palette::Backdrop;
    // Takes the taps over its whole area, so they do not reach what lies behind it.
    image->raycastTarget = true;
    return image;
}

engine::Text* MakeText(Node* parent, const std::string& text, float size, Color color, bool bold, Vec2 at,
                       float boxWidth, engine::TextAlign align) {
    Node* n = Node::Create("Text", parent);
    n->localPosition = {at.x, at.y, 0};
    // A width above 0 is the box the text is laid out in; at 0 it stays on one line, as the toast
    // uses it.
    n->size = {boxWidth, 0};
    auto* t = n->AddComponent<engine::Text>();
    t->text = text;
    t->style.size = size;
    t->style.bold = bold;
    t->style.align = align;
    t->color = color;
    return t;
}

engine::Text* MakeTitle(Node* parent, const std::string& text, Vec2 at, Color color) {
    engine::Text* t = MakeText(parent, text, FontSize::Title, color, true, at);
    t->GetNode()->name = "Title";
    return t;
}

Node* MakePanel(Node* parent, Vec2 size, const std::string& name) {
    Node* panel = Node::Create(name, parent);
    panel->size = size;
    float corner = 56;
    // Three plates of one size, each higher than the last: 8 units of the edge show under the
    // body, and 10 of the shadow under the edge.
    MakeShape(panel, "Shadow", ImageShape::RoundedRect, {0, -18}, size, Palette::Shadow, corner);
    MakeShape(panel, "Edge", ImageShape::RoundedRect, {0, -8}, size, Palette::PanelEdge, corner);
    MakeShape(panel, "Body", ImageShape::RoundedRect, {0, 0}, size, Palette::Panel, corner);
    return panel;
}

Node* MakeButton(Node* parent, const std::string& label, Vec2 size, ButtonStyle style,
                 std::function<void()> onClick, const std::string& name) {
    // Raised before anything is built, since the node, the plate, the font size and the label's
    // limit are all taken from it.
    size.y = std::max(size.y, kMinTapSize);
    size.x = std::max(size.x, kMinTapSize);
    Node* node = Node::Create(name, parent);
    node->size = size;
    // A corner of half the height makes the plate a pill.
    AddPlate(node, size, size.y / 2, style);
    // One line that shrinks to the plate rather than a second line that would spill out of it.
    engine::Text* text = MakeText(node, label, std::min(FontSize::Button, size.y * 0.44f),
                                  StyleColors(style).label, true, {0, 2});
    text->GetNode()->name = "Label";
    // Leaves 20 units free at each end; MakeLabelIcon counts on the same 20 at the right and may
    // lower the limit further.
    text->GetNode()->AddComponent<ShrinkToWidth>()->maxWidth = size.x - 40;
    AddButton(node, std::move(onClick));
    // Must follow AddButton, which adds the PressScale.
    node->GetComponent<PressScale>()->isDefault = style == ButtonStyle::Primary;
    return node;
}

Node* MakeIconButton(Node* parent, Icon icon, float diameter, ButtonStyle style,
                     std::function<void()> onClick, const std::string& name) {
    // A small diameter is raised to the least tap size, and the glyph grows with it, as it is 0.52
    // of the final diameter.
    diameter = std::max(diameter, kMinTapSize);
    Node* node = Node::Create(name, parent);
    node->size = {diameter, diameter};
    AddPlate(node, node->size, diameter / 2, style);
    MakeIcon(node, icon, diameter * 0.52f, StyleColors(style).label)->name = "Icon";
    AddButton(node, std::move(onClick));
    return node;
}

Node* MakeToggle(Node* parent, Icon icon, float diameter, const std::string& name) {
    diameter = std::max(diameter, kMinTapSize);
    Node* node = Node::Create(name, parent);
    node->size = {diameter, diameter};
    // Both looks are complete plates under a node of their own, and both are left active. The
    // owner has to show one and hide the other, as TButton::UpdateSprite does with its pair.
    for (bool on : {true, false}) {
        Node* state = Node::Create(on ? "On" : "Off", node);
        ButtonStyle style = on ? ButtonStyle::Secondary : ButtonStyle::Neutral;
        AddPlate(state, node->size, diameter / 2, style);
        Node* glyph = MakeIcon(state, icon, diameter * 0.52f, Palette::OnDark);
        if (!on) {
            glyph->AddComponent<engine::CanvasGroup>()->alpha = 0.7f;
            float r = diameter * 0.3f;
            // A wide dark stroke with a narrower light one on it gives the strike an outline
            // against the glyph.
            MakeLine(state, {{-r, r}, {r, -r}}, diameter * 0.1f, Palette::NeutralDark, "Strike");
            MakeLine(state, {{-r, r}, {r, -r}}, diameter * 0.055f, Palette::OnDark, "Strike");
        }
    }
    AddButton(node, nullptr);
    return node;
}

// Draws an icon from basic shapes within a square node. Measures are fractions of s or w, so an
// icon keeps its proportions at any size: size 100 gives s = 50 and a line width of 14. y grows
// upwards. The caller may move or rename the returned node.
Node* MakeIcon(Node* parent, Icon icon, float size, Color color) {
    Node* n = Node::Create("Icon", parent);
    n->size = {size, size};
    float s = size / 2;  // half size: the icon spans -s..s
    float w = size * 0.14f;
    switch (icon) {
        case Icon::Pause:
            MakeShape(n, "Bar", ImageShape::RoundedRect, {-s * 0.38f, 0}, {s * 0.42f, s * 1.5f}, color,
                      s * 0.14f);
            MakeShape(n, "Bar", ImageShape::RoundedRect, {s * 0.38f, 0}, {s * 0.42f, s * 1.5f}, color,
                      s * 0.14f);
            break;
        case Icon::Play:
            // The first point comes again at the end to close the triangle.
            MakeLine(n,
                     {{-s * 0.35f, s * 0.6f}, {s * 0.6f, 0}, {-s * 0.35f, -s * 0.6f}, {-s * 0.35f, s * 0.6f}},
                     s * 0.5f, color);
            break;
        case Icon::Close:
            MakeLine(n, {{-s * 0.6f, s * 0.6f}, {s * 0.6f, -s * 0.6f}}, w * 1.2f, color);
            MakeLine(n, {{-s * 0.6f, -s * 0.6f}, {s * 0.6f, s * 0.6f}}, w * 1.2f, color);
            break;
        case Icon::Back:
            MakeLine(n, {{s * 0.25f, s * 0.7f}, {-s * 0.45f, 0}, {s * 0.25f, -s * 0.7f}}, w * 1.3f, color);
            break;
        case Icon::Forward:
            MakeLine(n, {{-s * 0.25f, s * 0.7f}, {s * 0.45f, 0}, {-s * 0.25f, -s * 0.7f}}, w * 1.3f, color);
            break;
        case Icon::Lock:
            // A padlock: the shackle's arch over a body with a keyhole.
            MakeLine(n, Arc({0, s * 0.12f}, s * 0.42f, 0, 180, 12), w * 1.1f, color);
            // The legs start where the arch ends, at 0.42 s to either side, and run down into the
            // body, whose top is at 0.08 s.
            MakeLine(n, {{-s * 0.42f, s * 0.12f}, {-s * 0.42f, -s * 0.1f}}, w * 1.1f, color);
            MakeLine(n, {{s * 0.42f, s * 0.12f}, {s * 0.42f, -s * 0.1f}}, w * 1.1f, color);
            MakeShape(n, "Body", ImageShape::RoundedRect, {0, -s * 0.42f}, {s * 1.3f, s * 1.0f}, color,
                      s * 0.18f);
            MakeShape(n, "Keyhole", ImageShape::Circle, {0, -s * 0.36f}, {s * 0.28f, s * 0.28f},
                      Color::Black().WithAlpha(0.35f));
            break;
        case Icon::Hint: {
            // A light bulb: glass, neck bands and three rays.
            MakeShape(n, "Glass", ImageShape::Circle, {0, s * 0.22f}, {s * 1.15f, s * 1.15f}, color);
            MakeShape(n, "Neck", ImageShape::RoundedRect, {0, -s * 0.45f}, {s * 0.6f, s * 0.42f}, color,
                      s * 0.1f);
            MakeShape(n, "Base", ImageShape::RoundedRect, {0, -s * 0.78f}, {s * 0.4f, s * 0.2f}, color,
                      s * 0.1f);
            MakeShape(n, "Shine", ImageShape::Circle, {-s * 0.2f, s * 0.42f}, {s * 0.3f, s * 0.3f},
                      Color::White().WithAlpha(0.55f));
            MakeLine(n, {{-s * 0.95f, s * 0.75f}, {-s * 0.8f, s * 0.62f}}, w * 0.7f, color);
            MakeLine(n, {{s * 0.95f, s * 0.75f}, {s * 0.8f, s * 0.62f}}, w * 0.7f, color);
            MakeLine(n, {{0, s * 1.02f}, {0, s * 0.95f}}, w * 0.7f, color);
            break;
        }
        case Icon::Levels:
            for (int i = 0; i < 4; ++i) {
                // i % 2 picks the column and i < 2 the row: 0 and 1 are the upper left and right
                // tiles, 2 and 3 the lower ones.
                Vec2 at{(i % 2 ? 1.f : -1.f) * s * 0.42f, (i < 2 ? 1.f : -1.f) * s * 0.42f};
                MakeShape(n, "Tile", ImageShape::RoundedRect, at, {s * 0.7f, s * 0.7f}, color, s * 0.16f);
            }
            break;
        case Icon::Home:
            MakeLine(n, {{-s * 0.85f, 0}, {0, s * 0.8f}, {s * 0.85f, 0}}, w * 1.2f, color);
            MakeShape(n, "House", ImageShape::RoundedRect, {0, -s * 0.38f}, {s * 1.1f, s * 0.85f}, color,
                      s * 0.1f);
            break;
        case Icon::Music:
            MakeShape(n, "Head", ImageShape::Circle, {-s * 0.3f, -s * 0.5f}, {s * 0.62f, s * 0.62f}, color);
            MakeShape(n, "Head", ImageShape::Circle, {s * 0.55f, -s * 0.3f}, {s * 0.62f, s * 0.62f}, color);
            // One stroke draws the left stem, the rising beam and the right stem. Its ends lie
            // within the heads, so no gap shows.
            MakeLine(n,
                     {{-s * 0.03f, -s * 0.5f},
                      {-s * 0.03f, s * 0.75f},
                      {s * 0.82f, s * 0.95f},
                      {s * 0.82f, -s * 0.3f}},
                     w * 0.9f, color);
            break;
        case Icon::Sound:
            MakeShape(n, "Box", ImageShape::RoundedRect, {-s * 0.6f, 0}, {s * 0.45f, s * 0.65f}, color,
                      s * 0.08f);
            // The cone's outline is left open on its left side, where the box covers it.
            MakeLine(n, {{-s * 0.45f, s * 0.3f}, {0, s * 0.7f}, {0, -s * 0.7f}, {-s * 0.45f, -s * 0.3f}}, w,
                     color);
            MakeLine(n, Arc({0.1f * s, 0}, s * 0.45f, -45, 45, 8), w * 0.8f, color);
            MakeLine(n, Arc({0.1f * s, 0}, s * 0.8f, -45, 45, 10), w * 0.8f, color);
            break;
        case Icon::Shuffle: {
            // Two arrows chasing each other round a circle.
            MakeLine(n, Arc({0, 0}, s * 0.7f, 20, 160, 12), w, color);
            MakeLine(n, Arc({0, 0}, s * 0.7f, 200, 340, 12), w, color);
            // Draws an arrowhead with its tip on the circle at deg. dir 1 points it anticlockwise
            // and -1 clockwise; the two barbs go back along the tangent and out to either side
            // along the normal.
            auto head = [&](float deg, float dir) {
                float a = deg * kPi / 180;
                Vec2 tip{s * 0.7f * std::cos(a), s * 0.7f * std::sin(a)};
                Vec2 tangent{-std::sin(a) * dir, std::cos(a) * dir};
                Vec2 normal{std::cos(a), std::sin(a)};
                float l = s * 0.32f;
                MakeLine(n, {tip + normal * l - tangent * l, tip, tip - normal * l - tangent * l}, w, color);
            };
            // 160 and 340 are the ends of the two arcs, which both run anticlockwise, hence dir 1
            // for both.
            head(160, 1);
            head(340, 1);
            break;
        }
        case Icon::Coin:
            // The coin is drawn in its own palette colours and does not use the color passed in.
            MakeShape(n, "Rim", ImageShape::Circle, {0, -s * 0.06f}, {s * 2, s * 2}, Palette::CoinDark);
            MakeShape(n, "Face", ImageShape::Circle, {0, 0}, {s * 1.9f, s * 1.9f}, Palette::Coin);
            MakeShape(n, "Inner", ImageShape::Ring, {0, 0}, {s * 1.35f, s * 1.35f}, Palette::CoinDark)
                ->thickness = s * 0.12f;
            MakeShape(n, "Shine", ImageShape::Circle, {-s * 0.38f, s * 0.38f}, {s * 0.36f, s * 0.36f},
                      Color::White().WithAlpha(0.6f));
            break;
        case Icon::Question:
            MakeText(n, "?", size * 1.05f, color, true);
            break;
        case Icon::Star: {
            std::vector<Vec2> star;
            // Eleven points 36 degrees apart, starting at the top: even ones at radius s, odd ones
            // at 0.45 s, and the last falls on the first to close the outline.
            for (int i = 0; i <= 10; ++i) {
                float a = (90 + i * 36) * kPi / 180;
                float r = i % 2 ? s * 0.45f : s;
                star.push_back({r * std::cos(a), r * std::sin(a)});
            }
            MakeLine(n, star, w * 1.3f, color);
            // Fills the middle that the outline leaves open.
            MakeShape(n, "Fill", ImageShape::Circle, {0, 0}, {s * 1.0f, s * 1.0f}, color);
            break;
        }
        case Icon::Check:
            MakeLine(n, {{-s * 0.7f, 0}, {-s * 0.2f, -s * 0.55f}, {s * 0.75f, s * 0.6f}}, w * 1.4f, color);
            break;
        case Icon::Share:
            MakeLine(n, {{s * 0.55f, s * 0.6f}, {-s * 0.5f, 0}, {s * 0.55f, -s * 0.6f}}, w * 0.8f, color);
            for (Vec2 at : {Vec2{s * 0.55f, s * 0.6f}, Vec2{-s * 0.5f, 0}, Vec2{s * 0.55f, -s * 0.6f}})
                MakeShape(n, "Dot", ImageShape::Circle, at, {s * 0.62f, s * 0.62f}, color);
            break;
        case Icon::Video:
            MakeShape(n, "Body", ImageShape::RoundedRect, {-s * 0.2f, 0}, {s * 1.25f, s * 1.05f}, color,
                      s * 0.2f);
            MakeLine(n, {{s * 0.5f, 0}, {s * 0.95f, s * 0.4f}, {s * 0.95f, -s * 0.4f}, {s * 0.5f, 0}}, w,
                     color);
            break;
        case Icon::Flag:
            MakeLine(n, {{-s * 0.6f, -s * 0.9f}, {-s * 0.6f, s * 0.85f}}, w, color);
            MakeShape(n, "Cloth", ImageShape::RoundedRect, {s * 0.1f, s * 0.4f}, {s * 1.25f, s * 0.85f},
                      color, s * 0.1f);
            break;
        case Icon::List:
            // Rows at -0.62 s, 0 and 0.62 s, each with its dot on the left.
            for (int i = -1; i <= 1; ++i) {
                MakeShape(n, "Dot", ImageShape::Circle, {-s * 0.72f, s * 0.62f * i}, {w * 1.6f, w * 1.6f},
                          color);
                MakeShape(n, "Row", ImageShape::RoundedRect, {s * 0.18f, s * 0.62f * i}, {s * 1.3f, w * 1.3f},
                          color, w * 0.6f);
            }
            break;
        case Icon::Gear:
            for (int i = 0; i < 8; ++i) {
                const float turn = i * 45.f, rad = turn * kPi / 180;
                // Placed on a circle and turned by the same angle, so each tooth points outwards.
                // It reaches from 0.51 s to 0.93 s and so overlaps the wheel, whose radius is 0.6
                // s.
                Node* tooth = MakeShape(n, "Tooth", ImageShape::RoundedRect,
                                        {s * 0.72f * std::cos(rad), s * 0.72f * std::sin(rad)},
                                        {s * 0.42f, s * 0.36f}, color, s * 0.06f)
                                  ->GetNode();
                tooth->localRotation = turn;
            }
            MakeShape(n, "Wheel", ImageShape::Ring, {0, 0}, {s * 1.2f, s * 1.2f}, color)->thickness =
                s * 0.36f;
            break;
        case Icon::Target:
            MakeShape(n, "Ring", ImageShape::Ring, {0, 0}, {s * 1.5f, s * 1.5f}, color)->thickness = w;
            MakeShape(n, "Dot", ImageShape::Circle, {0, 0}, {s * 0.4f, s * 0.4f}, color);
            // The four ticks run inwards from s to 0.55 s and so cross the ring, whose outer
            // radius is 0.75 s.
            MakeLine(n, {{0, s}, {0, s * 0.55f}}, w, color);
            MakeLine(n, {{0, -s}, {0, -s * 0.55f}}, w, color);
            MakeLine(n, {{s, 0}, {s * 0.55f, 0}}, w, color);
            MakeLine(n, {{-s, 0}, {-s * 0.55f, 0}}, w, color);
            break;
    }
    return n;
}

namespace {

// Keeps a badge's number on the balance.
class CoinCounter : public engine::Behaviour {
  public:
    engine::Text* label = nullptr;
    void Awake() override { Refresh(); }
    void OnEnable() override {
        // The listener holds this object's pointer, so it must be removed when the object is
        // disabled. The Refresh after it catches up on changes made while nothing was listening.
        _id = CurrencyController::onBalanceChanged.Add([this] { Refresh(); });
        Refresh();
    }
    void OnDisable() override { CurrencyController::onBalanceChanged.Remove(_id); }
    void Refresh() {
        // MakeCoinBadge sets the label only after the component has been added, so a refresh may
        // come before there is one.
        if (label)
            label->text = std::to_string(CurrencyController::GetBalance());
    }

  private:
    std::uint64_t _id = 0;
};

}  // namespace

Node* MakeCoinBadge(Node* parent, Vec2 at) {
    Node* badge = Node::Create("CoinBadge", parent);
    badge->localPosition = {at.x, at.y, 0};
    badge->size = {250, 88};
    MakeShape(badge, "Pill", ImageShape::RoundedRect, {10, 0}, {230, 72}, Color::Hex(0x0b0f2a, 0.35f), 36);
    // The coin spans -137 to -53 and the pill starts at -105, so the coin stands out over its left
    // end.
    MakeIcon(badge, Icon::Coin, 84, Palette::Coin)->localPosition = {-95, 0, 0};
    engine::Text* label = MakeText(badge, "0", FontSize::Body, Palette::OnDark, true, {30, 2}, 150);
    label->GetNode()->name = "Amount";
    auto* counter = badge->AddComponent<CoinCounter>();
    counter->label = label;
    return badge;
}

void SetPressable(engine::Button* button, bool pressable, float spentAlpha) {
    if (!button)
        return;
    // Stops the presses and also dims the whole button. The group is added at the first call and
    // used again later; its alpha is overwritten here, so a fade on the same group would clash
    // with it.
    button->interactable = pressable;
    Node* node = button->GetNode();
    auto* group = node->GetComponent<engine::CanvasGroup>();
    if (!group)
        group = node->AddComponent<engine::CanvasGroup>();
    group->alpha = pressable ? 1.f : spentAlpha;
}

namespace {

// Replaces some spaces with no-break ones, so that a wrapped line does not part a number from the
// word before it or leave its last word alone. In "Perlu 10 koin lagi" the 10 is bound to "Perlu"
// and "lagi" to "koin", so the line can break only before "koin".
std::string KeepLineTogether(const std::string& line) {
    static constexpr const char* kNoBreakSpace = "\u00A0";
    std::vector<std::string> words;
    // The test with <= gives an empty line one empty word, which words.front() below needs. Two
    // spaces in a row give an empty word between them, so no space is lost.
    for (std::size_t at = 0; at <= line.size();) {
        std::size_t space = line.find(' ', at);
        if (space == std::string::npos)
            space = line.size();
        words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    const auto isNumber = [](const std::string& word) {
        // isdigit is undefined for negative values, and the bytes of UTF-8 letters can be negative
        // as plain char; hence the cast.
        return !word.empty() && std::isdigit(static_cast<unsigned char>(word.front()));
    };
    std::string out = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        // A line of two words is not bound by the last-word rule, or it could not break at all; a
        // number in second place still is.
        const bool bind = isNumber(words[i]) || (i + 1 == words.size() && i >= 2);
        out += bind ? kNoBreakSpace : " ";
        out += words[i];
    }
    return out;
}

}  // namespace

std::string KeepTogether(const std::string& text) {
    // Each line on its own: the last word of a line that a line break ends is its last word too.
    std::string out;
    // As above, <= also visits the empty line after a closing line break, so "a\n" comes back with
    // its break.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (at > 0)
            out += '\n';
        out += KeepLineTogether(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

engine::Text* ButtonLabel(Node* button) {
    if (!button)
        return nullptr;
    // Finds the text by the name MakeButton gives it; a button without such a child gives null.
    Node* label = button->Find("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

Node* MakeLabelIcon(Node* button, Icon icon, float size, engine::Color color, float iconX) {
    Node* node = MakeIcon(button, icon, size, color);
    node->localPosition = {iconX, 0, 0};
    engine::Text* label = ButtonLabel(button);
    // With no label to follow, the icon stays where it was put.
    if (!label)
        return node;
    auto* keep = button->AddComponent<IconBeforeLabel>();
    keep->icon = node;
    keep->label = label;
    keep->iconSize = size;
    // The gap as built, at the label's own size.
    const float labelX = label->GetNode()->localPosition.x;
    const float builtWidth = engine::TextMetrics::Current().Measure(label->text, label->style).x;
    // A label 200 wide centred at 30 begins at -70; an icon of 50 at -110 ends at -85, so the gap
    // is 15.
    keep->gap = labelX - builtWidth / 2 - (iconX + size / 2);
    // Near the plate's edge the icon stops and the gap closes, down to kMinGap; a label longer than
    // that leaves room for shrinks.
    const float edge = button->size.x / 2, margin = std::min(20.f, iconX - size / 2 + edge);
    // The leftmost centre the icon may take. On a button 400 wide the icon above gets -200 + 20 +
    // 25 = -155. An icon built nearer to the edge than 20 keeps its own smaller margin.
    keep->leftmost = -edge + margin + size / 2;
    if (auto* shrink = label->GetNode()->GetComponent<ShrinkToWidth>()) {
        const float left = labelX + edge - margin - size - IconBeforeLabel::kMinGap,
                    right = edge - 20 - labelX;
        // The label grows evenly to both sides of labelX, so the narrower side counts, twice. A
        // limit that is already smaller stays.
        shrink->maxWidth = std::min(shrink->maxWidth, 2 * std::min(left, right));
    }
    return node;
}

// Runs each frame, because the label's text or font size can change at any time and its first
// letter moves with them.
void IconBeforeLabel::Update() {
    if (!icon || !label)
        return;
    const float firstLetter = label->GetNode()->localPosition.x - label->GetPreferredWidth() / 2;
    // With the numbers above, a label grown to 300 begins at -120; the icon would go to -160 but
    // stops at -155, and the gap closes from 15 to 10.
    icon->localPosition.x = std::max(firstLetter - gap - iconSize / 2, leftmost);
}

// Wraps an action so that the click sounds before it runs. A null action gives a button that only
// clicks; the wrapper owns its copy of the action.
std::function<void()> WithClickSound(std::function<void()> action) {
    return [action = std::move(action)] {
        Sound::PlayButton(Sound::Button::Default);
        if (action)
            action();
    };
}

}  // namespace UiKit
