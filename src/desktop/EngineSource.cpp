/*
 * Turns canvas positions into engine screen positions and runs one engine step per frame, both
 * using the canvas size kept from the latest frame.
 */
#include "desktop/EngineSource.h"

namespace desktop {

void EngineSource::OnPointer(const PointerEvent& event) {
    // At 1080 by 1920, canvas (0, 0) becomes (540, 960) and (-540, 960) becomes (0, 0), since y
    // flips.
    engine::Vec2 px = ToScreen(event.canvas);
    switch (event.type) {
        case PointerEvent::Type::Down:
            _engine.input.FeedPointerDown(px);
            break;
        case PointerEvent::Type::Move:
            _engine.input.FeedPointerMove(px);
            break;
        case PointerEvent::Type::Up:
            _engine.input.FeedPointerUp(px);
            break;
    }
}

void EngineSource::OnHover(std::optional<engine::Vec2> canvas) {
    if (canvas)
        _engine.input.FeedHover(ToScreen(*canvas));
    else
        _engine.input.FeedHoverLeft();
}

void EngineSource::Frame(float dt, engine::DrawList& list) {
    _canvasWidth = list.canvasWidth;
    _canvasHeight = list.canvasHeight;
    _engine.SetScreenSize(_canvasWidth, _canvasHeight);
    _engine.RunFrame(dt);
    _engine.BuildDrawList(list);
    // Restores the caller's size, whatever building the list left there.
    list.canvasWidth = _canvasWidth;
    list.canvasHeight = _canvasHeight;
}

}  // namespace desktop
