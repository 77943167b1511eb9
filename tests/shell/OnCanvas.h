#pragma once
// Whether a node is drawn wholly on the screen: its rect (or `height` high, for a text's wrapped
// lines) within the canvas, after its parents' scale.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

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
