/*
 * Collects pointer, hover and key events in a queue and folds them into one frame's state, and
 * converts between pixels, canvas units and world units. The Feed methods only append; nothing the
 * game reads changes until BeginFrame consumes the queue in order. Presses, releases, keys and the
 * path last one frame, while positions, the held state and hover carry over.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace engine {

Input& Input::Get() {
    return Engine::Current().input;
}

void Input::SetScreenSize(float widthPx, float heightPx) {
    // Other sizes are ignored and the last good one stays, since the conversions divide by the
    // width and height.
    if (widthPx > 0 && heightPx > 0) {
        _screenWidth = widthPx;
        _screenHeight = heightPx;
    }
}

void Input::FeedPointerDown(Vec2 px) {
    _queue.push_back({Event::Kind::Down, px});
}
void Input::FeedPointerMove(Vec2 px) {
    _queue.push_back({Event::Kind::Move, px});
}
void Input::FeedPointerUp(Vec2 px) {
    _queue.push_back({Event::Kind::Up, px});
}
void Input::FeedKeyDown(int key) {
    _queue.push_back({Event::Kind::Key, {}, key});
}

void Input::FeedHover(Vec2 px) {
    _queue.push_back({Event::Kind::Hover, px});
}
void Input::FeedHoverLeft() {
    _queue.push_back({Event::Kind::HoverLeft, {}});
}

void Input::UseKey(int key) {
    // Removes one press only; if the key came twice this frame, the second press remains.
    auto found = std::find(_keysDown.begin(), _keysDown.end(), key);
    if (found != _keysDown.end())
        _keysDown.erase(found);
}

void Input::Release(const Node* holder) {
    // A node that is no longer the holder changes nothing, so a late release cannot end the hold
    // of a newer overlay.
    if (_holder == holder)
        _holder = nullptr;
}

bool Input::KeyWentDown(int key) const {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

void Input::BeginFrame() {
    _wentDown = _wentUp = _handCursor = false;
    _keysDown.clear();
    _path.clear();
    size_t taken = 0;
    for (; taken < _queue.size(); ++taken) {
        const Event& e = _queue[taken];
        // A press after this frame's release starts a new gesture: it waits for the next frame, so
        // the release still ends the earlier press where it happened.
        if (e.kind == Event::Kind::Down && _wentUp)
            break;
        switch (e.kind) {
            case Event::Kind::Down:
                _wentDown = true;
                _held = true;
                _position = _pressPosition = e.px;
                _path.push_back(e.px);
                break;
            case Event::Kind::Move:
                _position = e.px;
                // Moves without a press update the position but stay out of the path.
                if (_held)
                    _path.push_back(e.px);
                break;
            case Event::Kind::Up:
                // A release without a press (focus came back mid-drag) is not a release.
                if (_held || _wentDown) {
                    _wentUp = true;
                    _held = false;
                    _path.push_back(e.px);
                }
                // The position is taken even from a release that was not counted.
                _position = _releasePosition = e.px;
                break;
            case Event::Kind::Key:
                _keysDown.push_back(e.key);
                break;
            case Event::Kind::Hover:
                _hoverPosition = e.px;
                _hover = true;
                break;
            case Event::Kind::HoverLeft:
                _hover = false;
                break;
        }
    }
    // True for any event consumed, even one that changed nothing else.
    _stirred = taken > 0;
    // Events behind a postponed press stay queued with it, so order is kept: down, up, down, up
    // takes two frames, one press and release in each.
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(taken));
}

Vec2 Input::ScreenToCanvas(Vec2 px) const {
    // One scale serves both axes, and y is flipped. On a 540 by 960 screen the scale is 2, so
    // pixel (0, 0) maps to (-540, 960). A 1920 by 1080 screen is wide: its canvas is 2400 units
    // across and the scale 1.25.
    float scale = CanvasWidth() / _screenWidth;
    return {(px.x - _screenWidth / 2) * scale, (_screenHeight / 2 - px.y) * scale};
}

// The exact inverse of ScreenToCanvas; a change to one needs the same change in the other.
Vec2 Input::CanvasToScreen(Vec2 canvas) const {
    float scale = _screenWidth / CanvasWidth();
    return {canvas.x * scale + _screenWidth / 2, _screenHeight / 2 - canvas.y * scale};
}

Vec3 Input::ScreenToWorld(Vec2 px) const {
    Vec2 c = ScreenToCanvas(px);
    return {c.x / kCanvasUnitsPerWorldUnit, c.y / kCanvasUnitsPerWorldUnit, kCanvasPlaneZ};
}

// The depth is ignored: points that differ only in z land on the same pixel.
Vec2 Input::WorldToScreen(Vec3 world) const {
    return CanvasToScreen({world.x * kCanvasUnitsPerWorldUnit, world.y * kCanvasUnitsPerWorldUnit});
}

}  // namespace engine
