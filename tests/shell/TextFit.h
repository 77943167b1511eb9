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
// Upright or a quarter turn: a box around its points is where it is drawn.
inline bool SquareTurned(const engine::Affine2D& m) {
    return Upright(m) || (std::abs(m.a) < 1e-3f * std::abs(m.b) && std::abs(m.d) < 1e-3f * std::abs(m.c));
}

// A command's rect on the canvas.
inline Box RectOf(const engine::DrawCommand& c, engine::Vec2 size) {
    const engine::Vec2 a = c.transform.Apply({-size.x / 2, -size.y / 2}),
                       b = c.transform.Apply({size.x / 2, size.y / 2});
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// The letters of a text command on the canvas, as a window of `pixelsPerUnit` draws them: at a whole
// pixel size, broken into lines at the box's width in whole pixels, placed by its alignment, from the
// top of its capitals to the foot of its descenders.
inline Box InkOf(const engine::DrawCommand& c, float pixelsPerUnit) {
    engine::TextMetrics& metrics = engine::TextMetrics::Current();
    const float scale = pixelsPerUnit * std::hypot(c.transform.a, c.transform.b);
    engine::TextStyle drawn = c.style;
    drawn.size = std::max(1.f, std::round(c.style.size * scale));
    const float wrap = c.size.x > 0 ? std::round(c.size.x * scale) : 0;
    const engine::Vec2 block = metrics.MeasureWrapped(c.text, drawn, wrap) * (1 / scale);
    const float lineHeight = metrics.Measure("Ag", drawn).y / scale;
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

// A stroke the size of an icon is one (or part of one); a larger one outlines a shape, and a box
// around its points says little about where it passes.
inline bool IsOutline(const engine::DrawCommand& c) {
    return c.kind == engine::DrawKind::Polyline;
}
inline bool IsIcon(const Box& box) {
    return box.right - box.left <= 200 && box.top - box.bottom <= 200;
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

// The faults of `list` as a window of `pixelsPerUnit` draws it, one line each; empty when every text
// fits.
inline std::vector<std::string> Faults(const engine::DrawList& list, float pixelsPerUnit) {
    const float slack = 2;
    const Box canvas{-list.canvasWidth / 2, list.canvasWidth / 2, -list.canvasHeight / 2,
                     list.canvasHeight / 2};
    // A stroke is looked at upright or a quarter turned (a chevron); the rest upright only.
    const auto shown = [](const engine::DrawCommand& c) {
        return c.color.a > 0.2f &&
               (c.kind == engine::DrawKind::Polyline ? SquareTurned(c.transform) : Upright(c.transform));
    };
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
        Box box = c.kind == engine::DrawKind::Text       ? InkOf(c, pixelsPerUnit)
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
        else if (isMark(c) && c.color.a >= 0.5f && !box.Contains(canvas, 0) &&
                 !(IsOutline(c) && !IsIcon(box)))
            shapes.push_back({&c, box, i});
    }
    std::vector<std::string> faults;
    const auto add = [&faults](const std::string& fault) {
        if (std::find(faults.begin(), faults.end(), fault) == faults.end())
            faults.push_back(fault);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Drawn& t = texts[i];
        const engine::DrawCommand& c = *t.command;
        const Box own = RectOf(c, c.size);
        if (c.size.x > 0 && (t.box.right - t.box.left) > (own.right - own.left) + slack)
            add(Describe(c) + " is wider than its box");
        if (c.size.y > 0 && (t.box.top - t.box.bottom) > (own.top - own.bottom) + slack)
            add(Describe(c) + " is taller than its box");
        if (!canvas.Contains(t.box, slack))
            add(Describe(c) + " leaves the screen");
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (t.box.Overlaps(texts[j].box, slack))
                add(Describe(c) + " runs into " + Describe(*texts[j].command));
        }
        std::size_t plate = 0;
        for (const Drawn& s : shapes) {
            if (s.index < t.index && isShape(*s.command) && s.box.Contains(t.box, slack))
                plate = s.index;
        }
        for (const Drawn& s : shapes) {
            if (s.index > plate && t.box.Overlaps(s.box, slack) && !s.box.Contains(t.box, slack))
                add(Describe(c) + " is half on " + Describe(*s.command));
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
