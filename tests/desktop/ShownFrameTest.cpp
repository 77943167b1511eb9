/*
 * Checks how a frame is judged new against the last one reported as shown. Each test builds a
 * small draw list, hands it to Shown, then asks IsNew about a list built afresh with equal or
 * altered content. Invalidate makes even an equal picture count as new until Shown is called
 * again.
 */
#include "desktop/ShownFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace desktop {
namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;

// The order matters: the changes below reach the box, text and trail as commands 0, 1 and 2.
DrawList Picture() {
    DrawList list;
    DrawCommand& box = list.commands.emplace_back();
    box.kind = DrawKind::Rect;
    box.size = {200, 100};
    DrawCommand& text = list.commands.emplace_back();
    text.kind = DrawKind::Text;
    text.text = "Waktu 10";
    DrawCommand& trail = list.commands.emplace_back();
    trail.kind = DrawKind::Polyline;
    trail.points = {{0, 0}, {100, 50}};
    return list;
}

struct Change {
    const char* name;
    std::function<void(DrawList&)> apply;
};

// Any change a player could see makes the next frame new; the same picture again does not.
TEST(ShownFrameTest, OnlyAChangedPictureIsNew) {
    const Change changes[] = {
        {"a box moved by a hair", [](DrawList& l) { l.commands[0].transform.tx += 0.001f; }},
        {"a box turned", [](DrawList& l) { l.commands[0].transform = engine::Affine2D::RotateDegrees(1); }},
        {"a fade", [](DrawList& l) { l.commands[0].color.a = 0.99f; }},
        {"a timer's text", [](DrawList& l) { l.commands[1].text = "Waktu 9"; }},
        {"a trail grew",
         [](DrawList& l) {
             // The trail goes from two points to three while the number of commands stays the
             // same.
             l.commands[2].points.push_back({120, 60});
         }},
        {"a node appeared", [](DrawList& l) { l.commands.emplace_back(); }},
        {"the window's aspect", [](DrawList& l) { l.canvasHeight = 2340; }},
        {"the background", [](DrawList& l) { l.clearColor = engine::Color::White(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A new tracker for each case, so no earlier picture affects the first check.
        ShownFrame shown;
        DrawList list = Picture();
        EXPECT_TRUE(shown.IsNew(list)) << "nothing is on screen yet";
        shown.Shown(list);
        // Rebuilt, so equality rests on content rather than on reusing the same list object.
        list = Picture();
        EXPECT_FALSE(shown.IsNew(list));
        change.apply(list);
        EXPECT_TRUE(shown.IsNew(list));
    }
}

TEST(ShownFrameTest, AnExposedWindowDrawsItsPictureAgain) {
    ShownFrame shown;
    DrawList list = Picture();
    shown.Shown(list);
    list = Picture();
    shown.Invalidate();
    EXPECT_TRUE(shown.IsNew(list));
    shown.Shown(list);
    list = Picture();
    EXPECT_FALSE(shown.IsNew(list));
    // Two calls to Shown count as two; IsNew and Invalidate add nothing.
    EXPECT_EQ(shown.Presents(), 2);
}

}  // namespace
}  // namespace desktop
