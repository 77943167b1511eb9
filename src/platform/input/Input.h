#pragma once
// The pointer and keys, sampled once per frame. The front end (or a test) feeds events between
// frames in window pixels (origin top-left, y down); the game reads this frame's state.
//
// Pixels map to canvas units by the canvas width (1080 across the window), origin at the centre,
// y up; canvas units map to world units by 1/100 on the plane z = 90.
#include <vector>

#include "platform/Math.h"

namespace engine {

inline constexpr int kKeyBack = 27;  // Escape on the desktop, the back button on a phone
inline constexpr float kCanvasWidth = 1080;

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
    void FeedBack() { FeedKeyDown(kKeyBack); }

    // This frame.
    bool GetPointerDown() const { return _wentDown; }      // went down this frame
    bool GetPointer() const { return _held; }              // is held now
    bool GetPointerUp() const { return _wentUp; }          // went up this frame
    Vec2 GetPointerPosition() const { return _position; }  // pixels
    Vec2 GetPointerCanvas() const { return ScreenToCanvas(_position); }
    Vec3 GetPointerWorld() const { return ScreenToWorld(_position); }
    // Where it went down / up this frame (both may happen in one frame).
    Vec2 GetPressPosition() const { return _pressPosition; }
    Vec2 GetReleasePosition() const { return _releasePosition; }
    // Every position (pixels) the pressed pointer passed this frame, in order: the press, each move,
    // the release. A fast finger crosses several of them within one frame.
    const std::vector<Vec2>& GetPointerPath() const { return _path; }
    bool GetKeyDown(int key) const;
    bool GetBackDown() const { return GetKeyDown(kKeyBack); }

    // Conversions.
    float ScreenWidth() const { return _screenWidth; }
    float ScreenHeight() const { return _screenHeight; }
    float CanvasHeight() const { return kCanvasWidth * _screenHeight / _screenWidth; }
    Vec2 ScreenToCanvas(Vec2 px) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec3 ScreenToWorld(Vec2 px) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // Engine side: folds the queued events into this frame's state. A frame takes at most one
    // gesture's release: a press that follows it is left for the next frame.
    void BeginFrame();

  private:
    struct Event {
        enum class Kind { Down, Move, Up, Key } kind;
        Vec2 px;
        int key = 0;
    };
    std::vector<Event> _queue;
    std::vector<int> _keysDown;
    std::vector<Vec2> _path;
    float _screenWidth = 1080;
    float _screenHeight = 1920;
    bool _wentDown = false, _wentUp = false, _held = false;
    Vec2 _position, _pressPosition, _releasePosition;
};

}  // namespace engine
