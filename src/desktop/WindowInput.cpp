/*
 * Translates one SDL event into a list of plain requests, which may be empty or hold several.
 * ReadEvent picks a helper by event type, and the helpers build their values through Of, Pointer
 * and Key, leaving the fields a kind does not use at their defaults. The only state carried
 * between events is the caller's `touching` flag, so the same variable has to be passed each time.
 */
#include "desktop/WindowInput.h"

#include "desktop/KeyMap.h"
#include "platform/input/Input.h"

namespace desktop {
namespace {

using Kind = WindowInput::Kind;
using Type = PointerEvent::Type;

WindowInput Of(Kind kind) {
    WindowInput input;
    input.kind = kind;
    return input;
}

WindowInput Pointer(Type type, float x, float y) {
    WindowInput input = Of(Kind::Pointer);
    input.pointer = type;
    input.at = {x, y};
    return input;
}

// The back key gets a kind of its own, so callers need not compare key codes; `key` is filled in
// either way.
WindowInput Key(int key) {
    WindowInput input = Of(key == engine::kKeyBack ? Kind::Back : Kind::Key);
    input.key = key;
    return input;
}

std::vector<WindowInput> OfWindowEvent(const SDL_WindowEvent& window) {
    // Every window event asks for a redraw first, and at most one further request follows:
    // minimising gives WindowChanged, then Pause.
    std::vector<WindowInput> inputs{Of(Kind::WindowChanged)};
    if (window.event == SDL_WINDOWEVENT_MINIMIZED)
        inputs.push_back(Of(Kind::Pause));
    else if (window.event == SDL_WINDOWEVENT_RESTORED)
        inputs.push_back(Of(Kind::Resume));
    else if (window.event == SDL_WINDOWEVENT_HIDDEN)
        inputs.push_back(Of(Kind::Hidden));
    else if (window.event == SDL_WINDOWEVENT_LEAVE)
        inputs.push_back(Of(Kind::HoverGone));
    else if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED || window.event == SDL_WINDOWEVENT_MOVED)
        inputs.push_back(Of(Kind::WindowPlaced));
    return inputs;
}

// A notch a key: scrolled texts and the map's chapters read them.
std::vector<WindowInput> OfWheel(const SDL_MouseWheelEvent& wheel) {
    // A flipped wheel reports the opposite sign, so y = 2 becomes -2 and gives two wheel-down
    // keys. Only one of the loops runs, as the first stops at 0; a y of 0 gives nothing.
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    std::vector<WindowInput> inputs;
    for (; notches > 0; --notches)
        inputs.push_back(Key(engine::kKeyWheelUp));
    for (; notches < 0; ++notches)
        inputs.push_back(Key(engine::kKeyWheelDown));
    return inputs;
}

std::vector<WindowInput> OfKey(const SDL_KeyboardEvent& key) {
    // Tested before the game's keys, so that a key press that toggles fullscreen does not reach
    // the game as well.
    if (IsFullscreenToggle(key))
        return {Of(Kind::ToggleFullscreen)};
    if (std::optional<int> game = GameKeyOf(key))
        return {Key(*game)};
    return {};
}

std::vector<WindowInput> OfMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; letting it through would press the
            // pointer twice for one tap. Buttons other than the left are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return {};
            return {Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up,
                            static_cast<float>(event.button.x), static_cast<float>(event.button.y))};
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return {};
            const float x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
            // The same motion event is a drag while the left button is held and a hover otherwise.
            if (event.motion.state & SDL_BUTTON_LMASK)
                return {Pointer(Type::Move, x, y)};
            WindowInput hover = Of(Kind::Hover);
            hover.at = {x, y};
            return {hover};
        }
        default:
            return {};
    }
}

std::vector<WindowInput> OfFinger(const SDL_TouchFingerEvent& finger, Uint32 type, int windowWidth,
                                  int windowHeight, bool& touching) {
    // SDL gives finger places as fractions of the window: 0.25 across a window 800 points wide is
    // x = 200. Mouse places come in window points and need no scaling.
    const float x = finger.x * static_cast<float>(windowWidth),
                y = finger.y * static_cast<float>(windowHeight);
    // A finger that lands while `touching` is set gives nothing, so a second Down cannot start
    // before an Up. Motion and lifting count only after a Down was passed on.
    if (type == SDL_FINGERDOWN && !touching) {
        touching = true;
        return {Pointer(Type::Down, x, y)};
    }
    if (type == SDL_FINGERMOTION && touching)
        return {Pointer(Type::Move, x, y)};
    if (type == SDL_FINGERUP && touching) {
        touching = false;
        return {Pointer(Type::Up, x, y)};
    }
    return {};
}

}  // namespace

std::vector<WindowInput> ReadEvent(const SDL_Event& event, int windowWidth, int windowHeight,
                                   bool& touching) {
    switch (event.type) {
        case SDL_QUIT:
            return {Of(Kind::Quit)};
        case SDL_WINDOWEVENT:
            return OfWindowEvent(event.window);
        case SDL_MOUSEWHEEL:
            return OfWheel(event.wheel);
        case SDL_APP_WILLENTERBACKGROUND:
            return {Of(Kind::Pause)};
        case SDL_APP_DIDENTERFOREGROUND:
            return {Of(Kind::Resume)};
        case SDL_KEYDOWN:
            return OfKey(event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return OfMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return OfFinger(event.tfinger, event.type, windowWidth, windowHeight, touching);
        default:
            return {};
    }
}

}  // namespace desktop
