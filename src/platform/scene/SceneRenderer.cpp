/*
 * Draws the scene tree and finds what a tap lands on, as two walks that must agree. Build walks
 * the scene root and then the persistent root, passing matrix, alpha and clip down by value and
 * filling reused commands through Next; deferred lines are emitted last. Engine::HitTest goes
 * through the same trees backwards, so that what is drawn on top is asked first. Both walks
 * compute the matrix and the mask clip in the same way, so a change to one usually needs the same
 * change in the other.
 */
#include "platform/scene/SceneRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Particles.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"

namespace engine {
namespace {

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Commands are reused from frame to frame; clearing the strings and points in place lets them keep
// their capacity.
void Reset(DrawCommand& c) {
    c.kind = DrawKind::Rect;
    c.transform = {};
    c.size = {};
    c.color = Color::White();
    c.color2 = Color::White();
    c.gradient = false;
    c.cornerRadius = 0;
    c.thickness = 0;
    c.image.clear();
    c.text.clear();
    c.style.font = "default";
    c.style.size = 48;
    c.style.bold = false;
    c.style.align = TextAlign::Center;
    c.points.clear();
    // Every field, the unused ones too: a list equal to the one on screen is not drawn again, and a
    // clip left over from an earlier frame would make a still screen differ from itself for ever.
    c.clipped = false;
    c.clipMin = {};
    c.clipMax = {};
}

// Sets only what the shape needs and relies on Next having just reset the rest, such as the corner
// radius of a plain Rect.
void FillImage(DrawCommand& c, const Image& image, const Node& node, const Affine2D& m, Color tint) {
    c.transform = m;
    c.size = node.size;
    c.color = tint;
    switch (image.shape) {
        case ImageShape::Sprite:
            c.kind = DrawKind::Image;
            c.image = image.sprite;
            break;
        case ImageShape::Rect:
            c.kind = DrawKind::Rect;
            break;
        case ImageShape::RoundedRect:
            c.kind = DrawKind::Rect;
            c.cornerRadius = image.cornerRadius;
            break;
        case ImageShape::Gradient:
            c.kind = DrawKind::Rect;
            c.cornerRadius = image.cornerRadius;
            c.gradient = true;
            break;
        case ImageShape::Circle:
            c.kind = DrawKind::Circle;
            break;
        case ImageShape::Ring:
            c.kind = DrawKind::Ring;
            c.thickness = image.thickness;
            break;
    }
}

}  // namespace

// Takes the box around the four transformed corners, so a rotated mask clips to its bounds and not
// to its slanted edges: a 200 by 100 node turned by 90 degrees about the canvas origin gives
// -50..50 by -100..100.
SceneRenderer::Clip ClipToNode(const Node& node, const Affine2D& m, SceneRenderer::Clip clip) {
    Vec2 h = node.size * 0.5f;
    Vec2 corners[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                       m.Apply({-h.x, h.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (clip.on) {
        lo = {std::max(lo.x, clip.min.x), std::max(lo.y, clip.min.y)};
        hi = {std::min(hi.x, clip.max.x), std::min(hi.y, clip.max.y)};
        // Boxes that do not overlap collapse to zero size instead of turning inside out: a node at
        // x 150..200 under a clip of 0..100 gives lo 150 and hi 100, and hi is raised to 150.
        hi = {std::max(hi.x, lo.x), std::max(hi.y, lo.y)};
    }
    return {true, lo, hi};
}

void SceneRenderer::Build(const Engine& engine, DrawList& out) {
    _out = &out;
    _used = 0;
    _lines.clear();
    out.canvasWidth = engine.CanvasWidth();
    out.canvasHeight = engine.CanvasHeight();
    out.clearColor = engine.backgroundColor;
    // The persistent tree is walked second, so it draws over the scene.
    Walk(engine.GetSceneRoot(), {}, 1, {});
    Walk(engine.GetPersistentRoot(), {}, 1, {});
    for (const DeferredLine& d : _lines)
        EmitLine(*d.line, d.matrix, d.alpha, d.clip);
    // Drops commands left from a longer frame: 40 used out of 60 leaves 40.
    out.commands.resize(_used);
    _out = nullptr;
}

// The returned reference holds only until the next call, since growing the list may move its
// commands.
DrawCommand& SceneRenderer::Next(Clip clip) {
    if (_used == _out->commands.size())
        _out->commands.emplace_back();
    DrawCommand& c = _out->commands[_used++];
    Reset(c);
    if (clip.on) {
        c.clipped = true;
        c.clipMin = clip.min;
        c.clipMax = clip.max;
    }
    return c;
}

// The alpha and clip parameters are copies, so changing them here affects this node and its
// descendants but not its siblings.
void SceneRenderer::Walk(const Node* node, const Affine2D& parent, float alpha, Clip clip) {
    if (!node || !node->IsActiveSelf())
        return;
    Affine2D m = parent * node->GetLocalMatrix();
    const Button* button = nullptr;
    bool masks = false;
    // A pass of its own before anything is emitted, so that a group or button counts for the
    // node's graphics even when it comes after them in component order.
    for (const auto& c : node->GetComponents()) {
        switch (c->GetKind()) {
            case ComponentKind::CanvasGroup:
                alpha *= static_cast<const CanvasGroup*>(c.get())->alpha;
                break;
            case ComponentKind::Button:
                button = static_cast<const Button*>(c.get());
                break;
            case ComponentKind::RectMask:
                masks = true;
                break;
            default:
                break;
        }
    }
    // Skips the whole subtree, its deferred lines included.
    if (alpha <= 0)
        return;
    for (const auto& c : node->GetComponents()) {
        Component* comp = c.get();
        if (!comp->IsEnabled())
            continue;
        switch (comp->GetKind()) {
            case ComponentKind::Image: {
                auto* image = static_cast<const Image*>(comp);
                Color tint = Faded(image->color, alpha);
                if (button && button->IsPressed() && button->interactable)
                    tint = tint * button->pressedTint;
                DrawCommand& d = Next(clip);
                FillImage(d, *image, *node, m, tint);
                d.color2 = Faded(image->color2, alpha);
                break;
            }
            case ComponentKind::Text: {
                auto* text = static_cast<const Text*>(comp);
                if (text->text.empty())
                    break;
                DrawCommand& d = Next(clip);
                d.kind = DrawKind::Text;
                d.transform = m;
                d.size = node->size;
                d.color = Faded(text->color, alpha);
                d.text = text->text;
                d.style = text->DrawnStyle();
                break;
            }
            case ComponentKind::Particles:
                EmitParticles(*static_cast<const Particles*>(comp), m, alpha, clip);
                break;
            case ComponentKind::LineRenderer: {
                auto* line = static_cast<const LineRenderer*>(comp);
                // The matrix, alpha and clip are stored as they are now, because the walk has
                // moved on by the time the line is emitted. The raw pointer is used only within
                // the same Build.
                if (line->sortingLayerName == kLineRendererLayer)
                    _lines.push_back({line, m, alpha, clip});
                else
                    EmitLine(*line, m, alpha, clip);
                break;
            }
            default:
                break;
        }
    }
    // Narrowed only after the node's own components are emitted: a mask cuts its descendants, not
    // its own graphics.
    if (masks)
        clip = ClipToNode(*node, m, clip);
    for (const auto& child : node->GetChildren())
        Walk(child.get(), m, alpha, clip);
}

void SceneRenderer::EmitParticles(const Particles& particles, const Affine2D& m, float alpha, Clip clip) {
    for (const Particles::Particle& p : particles.GetParticles()) {
        // Full strength for the first 70 % of the life, then linear to zero: with life 1.6 the
        // fade starts at age 1.12 and is 0.5 at age 1.36.
        float fade = p.age > 0.7f * p.life ? std::max(0.f, (p.life - p.age) / (0.3f * p.life)) : 1.f;
        DrawCommand& d = Next(clip);
        d.kind = particles.sprite.empty() ? DrawKind::Rect : DrawKind::Image;
        d.image = particles.sprite;
        // Read from right to left: the piece turns about its own centre, moves to its place in the
        // burst, then follows the node.
        d.transform =
            m * Affine2D::Translate(p.position.x, p.position.y) * Affine2D::RotateDegrees(p.rotation);
        d.size = particles.pieceSize;
        d.color = Faded(p.color, alpha * fade);
    }
}

void SceneRenderer::EmitLine(const LineRenderer& line, const Affine2D& m, float alpha, Clip clip) {
    // Checked before Next, so a line too short to draw takes up no command.
    if (line.positions.size() < 2)
        return;
    DrawCommand& d = Next(clip);
    d.kind = DrawKind::Polyline;
    d.thickness = line.width;
    d.color = Faded(line.color, alpha);
    // World-space points ignore the node's matrix and are only scaled to canvas units; the others
    // are left in local units for the transform to place.
    if (line.useWorldSpace) {
        d.transform = {};
        for (Vec3 p : line.positions)
            d.points.push_back({p.x * kCanvasUnitsPerWorldUnit, p.y * kCanvasUnitsPerWorldUnit});
    } else {
        d.transform = m;
        for (Vec3 p : line.positions)
            d.points.push_back({p.x, p.y});
    }
}

// --- hit testing, in reverse draw order ---

namespace {

// Found with a null button means that something took the tap without being clickable, which ends
// the search; not found lets it go on to what lies beneath.
struct Hit {
    bool found = false;
    Button* button = nullptr;
};

Hit HitNode(Node* node, const Affine2D& parent, Vec2 point, bool interactable, SceneRenderer::Clip clip) {
    if (!node->IsActiveSelf() || node->IsDestroying())
        return {};
    Affine2D m = parent * node->GetLocalMatrix();
    Button* button = nullptr;
    bool target = false, masks = false;
    for (const auto& c : node->GetComponents()) {
        Component* comp = c.get();
        switch (comp->GetKind()) {
            case ComponentKind::CanvasGroup: {
                auto* group = static_cast<CanvasGroup*>(comp);
                // Returning here lets taps pass through the whole subtree, not just this node.
                if (!group->blocksRaycasts)
                    return {};
                // Can only be switched off on the way down: a group inside a non-interactable one
                // cannot turn its buttons back on.
                interactable = interactable && group->interactable;
                break;
            }
            case ComponentKind::Button:
                if (comp->IsEnabled()) {
                    button = static_cast<Button*>(comp);
                    target = true;
                }
                break;
            case ComponentKind::Image:
                target = target || (comp->IsEnabled() && static_cast<Image*>(comp)->raycastTarget);
                break;
            case ComponentKind::RectMask:
                masks = true;
                break;
            default:
                break;
        }
    }
    // The node itself is tested below against the inherited clip, and only its children against
    // its own mask, as in Walk.
    SceneRenderer::Clip childClip = masks ? ClipToNode(*node, m, clip) : clip;
    const auto& children = node->GetChildren();
    // Last child first, and children before the node itself, because later children draw over
    // earlier ones and over their parent.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Hit hit = HitNode(it->get(), m, point, interactable, childClip);
        if (hit.found)
            return hit;
    }
    if (!target)
        return {};
    // Point and clip are both in canvas space, so this comes before the point is made local; the
    // edges count as inside.
    if (clip.on &&
        (point.x < clip.min.x || point.y < clip.min.y || point.x > clip.max.x || point.y > clip.max.y))
        return {};
    // Undoing the transform lets rotated and scaled nodes be tested as plain rects centred on
    // zero: for an unrotated, unscaled 200 by 100 node at (300, 0), the point (390, 20) becomes
    // (90, 20), within the limits of 100 and 50.
    Vec2 local = Inverse(m).Apply(point);
    if (std::fabs(local.x) > node->size.x / 2 || std::fabs(local.y) > node->size.y / 2)
        return {};
    // A button that cannot be clicked still counts as hit, so the tap does not reach what is
    // behind it.
    bool clickable = button && button->interactable && interactable;
    return {true, clickable ? button : nullptr};
}

}  // namespace

Button* Engine::HitTest(Vec2 canvas) const {
    // The reverse of the order in Build: the persistent tree is on top, so it gets the tap first.
    for (Node* root : {GetPersistentRoot(), GetSceneRoot()}) {
        if (!root)
            continue;
        Hit hit = HitNode(root, {}, canvas, true, {});
        if (hit.found)
            return hit.button;
    }
    return nullptr;
}

}  // namespace engine
