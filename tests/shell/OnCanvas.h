#pragma once
// Where things are drawn, for tests of what fits: a part's span among its siblings, and whether a node
// is wholly on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"

// Where a node is drawn in its parent's units: a text as its lines are broken in its box (one line
// when it has no width), anything else as its rect.
struct DrawnSpan {
    float left, right, bottom, top;
    bool Overlaps(const DrawnSpan& o) const {
        return top > o.bottom && o.top > bottom && right > o.left && o.right > left;
    }
    bool Within(engine::Vec2 size) const {
        return left >= -size.x / 2 && right <= size.x / 2 && bottom >= -size.y / 2 && top <= size.y / 2;
    }
};
inline DrawnSpan SpanOf(const engine::Node* node) {
    const auto* text = node->GetComponent<engine::Text>();
    const bool wraps = text && node->size.x > 0;
    const float w = text && !wraps ? text->GetPreferredWidth() : node->size.x;
    const float h = !text   ? node->size.y
                    : wraps ? engine::TextMetrics::Current()
                                  .MeasureWrapped(text->GetText(), text->DrawnStyle(), node->size.x)
                                  .y
                            : text->GetPreferredHeight();
    const engine::Vec3 at = node->localPosition;
    return {at.x - w / 2, at.x + w / 2, at.y - h / 2, at.y + h / 2};
}

// Whether a node's rect (or `height` high, for a text's wrapped lines) is within the canvas, after its
// parents' scale.
inline testing::AssertionResult OnCanvas(const engine::Engine& engine, const engine::Node* node,
                                         float height = 0) {
    if (!node)
        return testing::AssertionFailure() << "missing";
    const engine::Vec2 at = engine::InputScript::CanvasPointOf(node);
    const engine::Vec3 scale = node->GetLossyScale();
    const float halfW = node->size.x * scale.x / 2,
                halfH = (height > 0 ? height : node->size.y) * scale.y / 2;
    if (std::abs(at.x) + halfW <= engine.CanvasWidth() / 2 + 0.5f &&
        std::abs(at.y) + halfH <= engine.CanvasHeight() / 2 + 0.5f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "at " << at.x << "," << at.y << " half " << halfW << "x" << halfH << " on a canvas of "
           << engine.CanvasWidth() << "x" << engine.CanvasHeight();
}
