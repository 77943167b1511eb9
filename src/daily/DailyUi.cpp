/*
 * Draws the shared pieces of the daily screens from plain UiKit shapes and lines, sized from the
 * caller's measurements. Later children cover earlier ones, so rims, hubs and pins come last to
 * hide the ends of strokes. FitBelowHeader recomputes its layout on every update, and Header
 * passes its back action through ScreenAction.
 */
#include "daily/DailyUi.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/DialogController.h"
#include "shell/UiKit.h"
#include "wordwheel/MainController.h"

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;

namespace DailyUi {

void FitBelowHeader::Fit() {
    const float H = engine::Engine::Current().CanvasHeight();
    const float top = H / 2 - kHeaderHeight - gap, bottom = -H / 2 + kBannerRoom;
    // On a canvas 1920 high with a gap of 20, the room runs from 760 down to -790: content 1700
    // high is scaled to about 0.91 and centred at -15. Shorter content is never enlarged. While
    // contentHeight is still 0 the division gives infinity, so the scale stays 1.
    GetNode()->SetLocalScale(std::min(1.f, (top - bottom) / contentHeight));
    GetNode()->localPosition = {0, (top + bottom) / 2, 0};
}

Node* Header(Node* root, const std::string& title, std::function<void()> onBack) {
    const float W = root->size.x > 0 ? root->size.x : 1080;
    Node* header = UiKit::MakeShape(root, "Header", ImageShape::Rect, {0, -kHeaderHeight / 2},
                                    {W, kHeaderHeight}, Color::Black().WithAlpha(0.16f))
                       ->GetNode();
    header->anchor = engine::EdgeAnchor::Top;
    header->AddComponent<UiKit::StretchWidth>();
    // ScreenAction wraps the click sound too, so a press behind a dialog neither sounds nor goes
    // back.
    UiKit::PinToSide(UiKit::MakeIconButton(header, UiKit::Icon::Back, 112, UiKit::ButtonStyle::Light,
                                           ScreenAction(UiKit::WithClickSound(std::move(onBack))), "Back"),
                     engine::SideAnchor::Left, 86);
    UiKit::SetHoverLabel(header->Find("Back"), "Kembali (Esc)");
    engine::Text* text = UiKit::MakeText(header, title, 60, UiKit::Palette::OnDark, true, {-30, 2}, 520);
    text->GetNode()->name = "Title";
    UiKit::PinToSide(UiKit::MakeCoinBadge(header), engine::SideAnchor::Right, 150)->tag = "RubyBalance";
    return header;
}

Node* ClockPicture(Node* parent, float size, Color color) {
    Node* n = Node::Create("Clock", parent);
    n->size = {size, size};
    UiKit::MakeShape(n, "Face", ImageShape::Circle, {}, {size, size}, Color::White());
    UiKit::MakeShape(n, "Rim", ImageShape::Ring, {}, {size, size}, color)->thickness = size * 0.1f;
    float r = size / 2;
    UiKit::MakeLine(n, {{0, 0}, {0, r * 0.62f}}, size * 0.08f, UiKit::Palette::Ink, "Stroke");
    UiKit::MakeLine(n, {{0, 0}, {r * 0.45f, -r * 0.2f}}, size * 0.08f, UiKit::Palette::Ink, "Stroke");
    UiKit::MakeShape(n, "Pin", ImageShape::Circle, {}, {size * 0.14f, size * 0.14f}, color);
    return n;
}

Node* WheelPicture(Node* parent, float size) {
    static const Color kSlices[] = {Color::Hex(0xff6b6b), Color::Hex(0xffcd3c), Color::Hex(0x35b7a6),
                                    Color::Hex(0x5b6ee1)};
    Node* n = Node::Create("Wheel", parent);
    n->size = {size, size};
    float r = size / 2;
    // Eight slices of 45 degrees share four colours, so slices of one colour lie opposite each
    // other.
    for (int i = 0; i < 8; ++i)
        Slice(n, r * 0.2f, r * 0.95f, i * 45.f, (i + 1) * 45.f, kSlices[i % 4]);
    UiKit::MakeShape(n, "Rim", ImageShape::Ring, {}, {size, size}, UiKit::Palette::CoinDark)->thickness =
        size * 0.08f;
    UiKit::MakeShape(n, "Hub", ImageShape::Circle, {}, {size * 0.22f, size * 0.22f}, Color::White());
    return n;
}

Node* Slice(Node* parent, float inner, float outer, float fromDeg, float toDeg, Color color) {
    Node* n = Node::Create("Slice", parent);
    // Strokes close enough that they join at the outer edge.
    const float spanDeg = toDeg - fromDeg;
    const float arc = outer * spanDeg * engine::kPi / 180;
    // For outer 95 and 45 degrees the arc is about 75, which gives 6 strokes some 14.3 wide. The
    // factor 1.15 makes neighbours overlap, and even a narrow slice gets two strokes. toDeg must
    // exceed fromDeg, or the width is not positive.
    const int strokes = std::max(2, static_cast<int>(std::ceil(arc / 14)));
    const float width = arc / static_cast<float>(strokes) * 1.15f;
    for (int k = 0; k < strokes; ++k) {
        float a = (fromDeg + spanDeg * (static_cast<float>(k) + 0.5f) / static_cast<float>(strokes)) *
                  engine::kPi / 180;
        Vec2 dir{std::cos(a), std::sin(a)};
        // Stopping half a width short lets the round end just reach the outer radius.
        UiKit::MakeLine(n, {dir * inner, dir * (outer - width / 2)}, width, color, "Stroke");
    }
    return n;
}

std::function<void()> ScreenAction(std::function<void()> action) {
    // The dialog check runs at each press, not when the button is built.
    return [action = std::move(action)] {
        if (!DialogController::IsDialogOnScreen() && action)
            action();
    };
}

}  // namespace DailyUi
