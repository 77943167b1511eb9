#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace engine {

Input& Input::Get() {
    return Engine::Current().input;
}

void Input::SetScreenSize(float widthPx, float heightPx) {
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

bool Input::GetKeyDown(int key) const {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

void Input::BeginFrame() {
    _wentDown = _wentUp = false;
    _keysDown.clear();
    _path.clear();
    for (const Event& e : _queue) {
        switch (e.kind) {
            case Event::Kind::Down:
                _wentDown = true;
                _held = true;
                _position = _pressPosition = e.px;
                _path.push_back(e.px);
                break;
            case Event::Kind::Move:
                _position = e.px;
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
                _position = _releasePosition = e.px;
                break;
            case Event::Kind::Key:
                _keysDown.push_back(e.key);
                break;
        }
    }
    _queue.clear();
}

Vec2 Input::ScreenToCanvas(Vec2 px) const {
    float scale = kCanvasWidth / _screenWidth;
    return {(px.x - _screenWidth / 2) * scale, (_screenHeight / 2 - px.y) * scale};
}

Vec2 Input::CanvasToScreen(Vec2 canvas) const {
    float scale = _screenWidth / kCanvasWidth;
    return {canvas.x * scale + _screenWidth / 2, _screenHeight / 2 - canvas.y * scale};
}

Vec3 Input::ScreenToWorld(Vec2 px) const {
    Vec2 c = ScreenToCanvas(px);
    return {c.x / kCanvasUnitsPerWorldUnit, c.y / kCanvasUnitsPerWorldUnit, kCanvasPlaneZ};
}

Vec2 Input::WorldToScreen(Vec3 world) const {
    return CanvasToScreen({world.x * kCanvasUnitsPerWorldUnit, world.y * kCanvasUnitsPerWorldUnit});
}

}  // namespace engine
