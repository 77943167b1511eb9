/*
 * Plays gestures on the engine by feeding one input event at a time and running one frame of 1/60
 * s after it. Tap, Type and Swipe are built from those single steps, so each of their events is
 * seen by a frame of its own. Points stay in canvas units until just before they are fed, when
 * ToScreen converts them.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace engine {
namespace {
constexpr double kFrame = 1.0 / 60.0;
}

Vec2 InputScript::ToScreen(Vec2 canvas) const {
    return _engine.input.CanvasToScreen(canvas);
}

Vec2 InputScript::CanvasPointOf(const Node* node) {
    Vec3 w = node->GetWorldPosition();
    return {w.x * kCanvasUnitsPerWorldUnit, w.y * kCanvasUnitsPerWorldUnit};
}

void InputScript::PointerDown(Vec2 canvas) {
    _engine.input.FeedPointerDown(ToScreen(canvas));
    _engine.RunFrame(kFrame);
}

void InputScript::PointerMove(Vec2 canvas) {
    _engine.input.FeedPointerMove(ToScreen(canvas));
    _engine.RunFrame(kFrame);
}

void InputScript::PointerUp(Vec2 canvas) {
    _engine.input.FeedPointerUp(ToScreen(canvas));
    _engine.RunFrame(kFrame);
}

void InputScript::Back() {
    _engine.input.FeedBack();
    _engine.RunFrame(kFrame);
}

void InputScript::Key(int key) {
    _engine.input.FeedKeyDown(key);
    _engine.RunFrame(kFrame);
}

void InputScript::Type(std::string_view letters) {
    // tolower is undefined for a negative char, hence the cast.
    for (char c : letters)
        Key(std::tolower(static_cast<unsigned char>(c)));
}

void InputScript::Tap(Vec2 canvas) {
    PointerDown(canvas);
    PointerUp(canvas);
}

void InputScript::Tap(const Node* node) {
    // A null node is skipped without running a frame.
    if (node)
        Tap(CanvasPointOf(node));
}

void InputScript::Swipe(const std::vector<Vec2>& points, double seconds) {
    if (points.empty())
        return;
    PointerDown(points.front());
    // Where the pointer is at fraction f of the path's length.
    std::vector<float> lengths{0};
    // Running length at each point: (0,0), (3,0), (3,4) give 0, 3, 7. At f = 0.5 the target is
    // 3.5, an eighth along the second segment, so the pointer is at (3, 0.5).
    for (std::size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + (points[i] - points[i - 1]).Length());
    auto at = [&](float f) {
        float target = f * lengths.back();
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The last segment also takes a target that rounding has pushed past its end; the
            // clamp then holds it on the last point.
            if (target <= lengths[i] || i + 1 == points.size()) {
                float span = lengths[i] - lengths[i - 1];
                float t = span > 0 ? std::clamp((target - lengths[i - 1]) / span, 0.f, 1.f) : 1.f;
                return points[i - 1] + (points[i] - points[i - 1]) * t;
            }
        }
        return points.back();
    };
    // The small subtraction keeps a rounding error from adding a frame: 0.3 s is 18 frames, even
    // if the division gives slightly more than 18. A time of zero still moves once.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / kFrame - 1e-9)));
    for (int k = 1; k <= frames; ++k)
        PointerMove(points.size() > 1 ? at(static_cast<float>(k) / static_cast<float>(frames))
                                      : points.front());
    PointerUp(points.back());
}

}  // namespace engine
