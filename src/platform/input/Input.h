#pragma once
// The pointer and keys, sampled once per frame. The front end (or a test) feeds events between
// frames in window pixels (origin top-left, y down); the game reads this frame's state.
//
// Pixels map to canvas units by the canvas width, origin at the centre, y up; canvas units map to
// world units by 1/100 on the plane z = 90. The canvas is 1080 units wide on a portrait or square
// screen; a screen wider than kWideAspect keeps it kWideCanvasHeight tall instead, and the screens lay
// out side by side in the width that gives.
#include <vector>

#include "platform/Math.h"

namespace engine {

class Node;

// Keys as the game reads them. Letters are their lower-case ASCII codes ('a' to 'z') and digits
// theirs; the rest are named here. A front end maps its own key codes onto these.
inline constexpr int kKeyBack = 27;  // Escape on the desktop, the back button on a phone
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyBackTab = 0x101;  // Shift+Tab
inline constexpr int kKeyLeft = 0x102;
inline constexpr int kKeyRight = 0x103;
inline constexpr int kKeyUp = 0x104;
inline constexpr int kKeyDown = 0x105;
inline constexpr int kKeyPageUp = 0x106;
inline constexpr int kKeyPageDown = 0x107;
// The mouse wheel, one notch a key press.
inline constexpr int kKeyWheelUp = 0x108;
inline constexpr int kKeyWheelDown = 0x109;
inline constexpr bool IsLetterKey(int key) {
    return key >= 'a' && key <= 'z';
}
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kWideAspect = 1.2f;
inline constexpr float kWideCanvasHeight = 1350;

class Input {
  public:
    // The input of the current engine.
    static Input& Get();

    // Front end side.
    void SetScreenSize(float widthPx, float heightPx);
    void FeedPointerDown(Vec2 px);
    void FeedPointerMove(Vec2 px);
    void FeedPointerUp(Vec2 px);
    void FeedKeyDown(int key);
    // The pointer moved without a press (a mouse over the window) or left the window.
    void FeedHover(Vec2 px);
    void FeedHoverLeft();
    void FeedBack() { FeedKeyDown(kKeyBack); }

    // An overlay that stands for a window of its own (an ad over the game, as on a phone) holds the
    // pointer and the back key while it lives: the game's reads below then see no pointer and no keys,
    // and taps reach only the holder's own buttons. The holder reads them through Held().
    void Hold(const Node* holder) { _holder = holder; }
    void Release(const Node* holder);
    const Node* Holder() const { return _holder; }

    // This frame, as the game sees it (nothing while an overlay holds the input).
    bool GetPointerDown() const { return !_holder && _wentDown; }  // went down this frame
    bool GetPointer() const { return !_holder && _held; }          // is held now
    bool GetPointerUp() const { return !_holder && _wentUp; }      // went up this frame
    Vec2 GetPointerPosition() const { return _position; }          // pixels
    Vec2 GetPointerCanvas() const { return ScreenToCanvas(_position); }
    Vec3 GetPointerWorld() const { return ScreenToWorld(_position); }
    // Where it went down / up this frame (both may happen in one frame).
    Vec2 GetPressPosition() const { return _pressPosition; }
    Vec2 GetReleasePosition() const { return _releasePosition; }
    // Every position (pixels) the pressed pointer passed this frame, in order: the press, each move,
    // the release. A fast finger crosses several of them within one frame.
    const std::vector<Vec2>& GetPointerPath() const { return _holder ? _noPath : _path; }
    bool GetKeyDown(int key) const { return !_holder && KeyWentDown(key); }
    bool GetBackDown() const { return GetKeyDown(kKeyBack); }
    // This frame's key presses in the order they came (typed letters keep their order).
    const std::vector<int>& GetKeysDown() const { return _holder ? _noKeys : _keysDown; }
    // The handler of a key press takes it, so that a later reader in the same frame does not act
    // on it again (Escape that cleared a typed word does not also pause).
    void UseKey(int key);
    // Anything came this frame (a press, a move, a key, the mouse over the window), whoever holds it:
    // what wakes an animation that went still.
    bool Stirred() const { return _stirred; }
    // Where a mouse rests over the window (pixels). Kept apart from the pointer, which only presses
    // move: hovering changes how things look, never what the game does.
    bool HasHover() const { return !_holder && _hover; }
    Vec2 GetHoverPosition() const { return _hoverPosition; }
    // Something under the resting mouse can be clicked (set by the game during the frame, read by the
    // front end after it).
    void ShowHandCursor() { _handCursor = true; }
    bool WantsHandCursor() const { return _handCursor; }

    // This frame as it came, whoever holds it: for the holder and the engine's tap delivery.
    struct Raw {
        bool pointerDown, pointerUp;
        bool backDown;
        bool enterDown;
    };
    Raw Held() const { return {_wentDown, _wentUp, KeyWentDown(kKeyBack), KeyWentDown(kKeyEnter)}; }

    // Conversions.
    float ScreenWidth() const { return _screenWidth; }
    float ScreenHeight() const { return _screenHeight; }
    bool IsWide() const { return _screenWidth > kWideAspect * _screenHeight; }
    float CanvasWidth() const {
        return IsWide() ? kWideCanvasHeight * _screenWidth / _screenHeight : kCanvasWidth;
    }
    float CanvasHeight() const {
        return IsWide() ? kWideCanvasHeight : kCanvasWidth * _screenHeight / _screenWidth;
    }
    Vec2 ScreenToCanvas(Vec2 px) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec3 ScreenToWorld(Vec2 px) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // Engine side: folds the queued events into this frame's state. A frame takes at most one
    // gesture's release: a press that follows it is left for the next frame.
    void BeginFrame();

  private:
    bool KeyWentDown(int key) const;
    struct Event {
        enum class Kind { Down, Move, Up, Key, Hover, HoverLeft } kind;
        Vec2 px;
        int key = 0;
    };
    std::vector<Event> _queue;
    std::vector<int> _keysDown;
    std::vector<Vec2> _path;
    const std::vector<Vec2> _noPath{};
    const std::vector<int> _noKeys{};
    const Node* _holder = nullptr;
    float _screenWidth = 1080;
    float _screenHeight = 1920;
    bool _wentDown = false, _wentUp = false, _held = false, _hover = false, _handCursor = false;
    bool _stirred = false;
    Vec2 _position, _pressPosition, _releasePosition, _hoverPosition;
};

}  // namespace engine
