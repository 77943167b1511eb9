/*
 * Splits the canvas into board and letters columns, measured from a centre origin; the engine
 * overload feeds the live canvas into the arithmetic one.
 */
#include "board/ScreenSplit.h"

#include <algorithm>

#include "platform/scene/Engine.h"

ScreenSplit ScreenSplit::Of(float canvasWidth, float canvasHeight, bool wide) {
    ScreenSplit split;
    split.wide = wide;
    split.width = canvasWidth;
    split.height = canvasHeight;
    split.boardWidth = split.footWidth = canvasWidth;
    if (!wide)
        return split;
    // Canvas 2400 wide: letters 1000, board 1400, centres at 700 and -500.
    split.footWidth = std::min(canvasWidth / 2, kFootWidth);
    split.boardWidth = canvasWidth - split.footWidth;
    split.boardX = -canvasWidth / 2 + split.boardWidth / 2;
    split.footX = canvasWidth / 2 - split.footWidth / 2;
    return split;
}

ScreenSplit ScreenSplit::Of(const engine::Engine& engine) {
    return Of(engine.CanvasWidth(), engine.CanvasHeight(), engine.IsWide());
}
