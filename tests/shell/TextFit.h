#pragma once
// Whether every text of a drawn frame stays in its box: within the box's width (and height, when it
// has one), on the canvas, clear of every other text, and either wholly on or wholly off each pill
// and icon drawn over its plate (the last shape beneath it that holds it whole, such as a dialog's
// ribbon over the panel's edge). Measured with the installed TextMetrics; only what is drawn from the
// topmost full-canvas veil on counts (a dialog hides the screen beneath it).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/DrawList.h"
#include "platform/scene/Text.h"

namespace textfit {

struct Box {
    float left, right, bottom, top;
    bool Overlaps(const Box& o, float slack) const {
        return std::min(right, o.right) - std::max(left, o.left) > slack &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > slack;
    }
    bool Contains(const Box& o, float slack) const {
        return o.left >= left - slack && o.right <= right + slack && o.bottom >= bottom - slack &&
               o.top <= top + slack;
    }
};

inline bool Upright(const engine::Affine2D& m) {
    return std::abs(m.b) < 1e-3f * std::abs(m.a) && std::abs(m.c) < 1e-3f * std::abs(m.d);
}

// A command's rect on the canvas.
inline Box RectOf(const engine::DrawCommand& c, engine::Vec2 size) {
    const engine::Vec2 a = c.transform.Apply({-size.x / 2, -size.y / 2}),
                       b = c.transform.Apply({size.x / 2, size.y / 2});
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// The letters of a text command on the canvas: its lines as the renderer breaks them (a little
// narrower than the box, as the drawn letters round to whole pixels), placed by its alignment, from
// the top of its capitals to the foot of its descenders.
inline Box InkOf(const engine::DrawCommand& c) {
    engine::TextMetrics& metrics = engine::TextMetrics::Current();
    const float wrap = c.size.x * engine::Text::kWrapSafety;
    const engine::Vec2 block = metrics.MeasureWrapped(c.text, c.style, wrap);
    const float lineHeight = metrics.Measure("Ag", c.style).y;
    const float trim = std::max(0.f, (lineHeight - c.style.size * 0.8f) / 2);
    float left = -block.x / 2;
    if (c.size.x > 0 && c.style.align == engine::TextAlign::Left)
        left = -c.size.x / 2;
    else if (c.size.x > 0 && c.style.align == engine::TextAlign::Right)
        left = c.size.x / 2 - block.x;
    engine::DrawCommand ink = c;
    ink.transform = c.transform * engine::Affine2D::Translate(left + block.x / 2, 0);
    return RectOf(ink, {block.x, block.y - 2 * trim});
}

// A stroke's extent on the canvas: its points, widened by half its width.
inline Box StrokeOf(const engine::DrawCommand& c) {
    Box box{1e9f, -1e9f, 1e9f, -1e9f};
    for (engine::Vec2 p : c.points) {
        const engine::Vec2 at = c.transform.Apply(p);
        box = {std::min(box.left, at.x), std::max(box.right, at.x), std::min(box.bottom, at.y),
               std::max(box.top, at.y)};
    }
    const float half = c.thickness * std::abs(c.transform.a) / 2;
    return {box.left - half, box.right + half, box.bottom - half, box.top + half};
}

inline std::string Describe(const engine::DrawCommand& c) {
    std::ostringstream out;
    if (c.kind == engine::DrawKind::Text)
        out << '"' << c.text << '"';
    else if (c.kind == engine::DrawKind::Image)
        out << "image " << c.image;
    else if (c.kind == engine::DrawKind::Polyline)
        out << "stroke";
    else
        out << (c.kind == engine::DrawKind::Rect ? "rect " : "disc ") << c.size.x << "x" << c.size.y;
    const engine::Vec2 at = c.transform.Apply({0, 0});
    out << " at " << std::lround(at.x) << "," << std::lround(at.y);
    return out.str();
}

// The faults of `list`, one line each; empty when every text fits.
inline std::vector<std::string> Faults(const engine::DrawList& list) {
    const float slack = 2;
    const Box canvas{-list.canvasWidth / 2, list.canvasWidth / 2, -list.canvasHeight / 2,
                     list.canvasHeight / 2};
    const auto shown = [](const engine::DrawCommand& c) { return c.color.a > 0.2f && Upright(c.transform); };
    const auto isShape = [](const engine::DrawCommand& c) {
        return c.kind == engine::DrawKind::Rect || c.kind == engine::DrawKind::Image ||
               c.kind == engine::DrawKind::Circle;
    };
    // Icons are drawn with strokes too; a ring is a shape's outline (a focus ring, a badge's rim).
    const auto isMark = [&isShape](const engine::DrawCommand& c) {
        return isShape(c) || c.kind == engine::DrawKind::Polyline || c.kind == engine::DrawKind::Ring;
    };
    // The topmost veil over the whole canvas: what lies beneath it is not looked at.
    std::size_t from = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const engine::DrawCommand& c = list.commands[i];
        if (isShape(c) && c.color.a > 0.3f && Upright(c.transform) && RectOf(c, c.size).Contains(canvas, 0))
            from = i;
    }
    struct Drawn {
        const engine::DrawCommand* command;
        Box box;
        std::size_t index;
    };
    std::vector<Drawn> texts, shapes;
    for (std::size_t i = from; i < list.commands.size(); ++i) {
        const engine::DrawCommand& c = list.commands[i];
        if (!shown(c))
            continue;
        Box box = c.kind == engine::DrawKind::Text       ? InkOf(c)
                  : c.kind == engine::DrawKind::Polyline ? StrokeOf(c)
                                                         : RectOf(c, c.size);
        if (c.clipped) {
            box = {std::max(box.left, c.clipMin.x), std::min(box.right, c.clipMax.x),
                   std::max(box.bottom, c.clipMin.y), std::min(box.top, c.clipMax.y)};
            if (box.left >= box.right || box.bottom >= box.top)
                continue;
        }
        if (c.kind == engine::DrawKind::Text && !c.text.empty())
            texts.push_back({&c, box, i});
        else if (isMark(c) && !box.Contains(canvas, 0))
            shapes.push_back({&c, box, i});
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Drawn& t = texts[i];
        const engine::DrawCommand& c = *t.command;
        const Box own = RectOf(c, c.size);
        if (c.size.x > 0 && (t.box.right - t.box.left) > (own.right - own.left) + slack)
            faults.push_back(Describe(c) + " is wider than its box");
        if (c.size.y > 0 && (t.box.top - t.box.bottom) > (own.top - own.bottom) + slack)
            faults.push_back(Describe(c) + " is taller than its box");
        if (!canvas.Contains(t.box, slack))
            faults.push_back(Describe(c) + " leaves the screen");
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (t.box.Overlaps(texts[j].box, slack))
                faults.push_back(Describe(c) + " runs into " + Describe(*texts[j].command));
        }
        std::size_t plate = 0;
        for (const Drawn& s : shapes) {
            if (s.index < t.index && isShape(*s.command) && s.box.Contains(t.box, slack))
                plate = s.index;
        }
        for (const Drawn& s : shapes) {
            if (s.index > plate && t.box.Overlaps(s.box, slack) && !s.box.Contains(t.box, slack))
                faults.push_back(Describe(c) + " is half on " + Describe(*s.command));
        }
    }
    return faults;
}

// All the faults as one message for a test's failure.
inline std::string Joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults)
        out += "\n  " + f;
    return out;
}

}  // namespace textfit
