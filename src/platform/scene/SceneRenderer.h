#pragma once
// Turns the scene tree into a DrawList: tree order (parents first, then children in order), each
// node's Image, Text and Particles in component order, transforms applied, CanvasGroup alpha
// multiplied down, buttons held by the pointer tinted. Line renderers on the "MyLineRenderer" layer
// come after all the UI. The list's storage is reused from frame to frame.
#include <vector>

#include "platform/Math.h"
#include "platform/scene/DrawList.h"

namespace engine {

class Engine;
class LineRenderer;
class Node;
class Particles;

class SceneRenderer {
  public:
    struct Clip {
        bool on = false;
        Vec2 min, max;
    };

    void Build(const Engine& engine, DrawList& out);

  private:
    void Walk(const Node* node, const Affine2D& parent, float alpha, Clip clip);
    void EmitParticles(const Particles& particles, const Affine2D& m, float alpha, Clip clip);
    void EmitLine(const LineRenderer& line, const Affine2D& m, float alpha, Clip clip);
    DrawCommand& Next(Clip clip);

    struct DeferredLine {
        const LineRenderer* line;
        Affine2D matrix;
        float alpha;
        Clip clip;
    };
    DrawList* _out = nullptr;
    std::size_t _used = 0;
    std::vector<DeferredLine> _lines;
};

// The node's rect on the canvas as an axis-aligned box, cut to `clip`.
SceneRenderer::Clip ClipToNode(const Node& node, const Affine2D& m, SceneRenderer::Clip clip);

}  // namespace engine
