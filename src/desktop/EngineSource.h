#pragma once
// Runs the engine's frame loop for the window: pointer and back key go to its input, each frame runs
// RunFrame and draws the scene tree's draw list.
#include <functional>

#include "desktop/FrameSource.h"
#include "platform/scene/Engine.h"

namespace desktop {

class EngineSource final : public FrameSource {
  public:
    EngineSource() = default;
    engine::Engine& GetEngine() { return _engine; }

    void OnPointer(const PointerEvent& event) override;
    void OnBackKey() override { _engine.input.FeedBack(); }
    void OnKey(int key) override { _engine.input.FeedKeyDown(key); }
    void OnHover(std::optional<engine::Vec2> canvas) override;
    void OnPause(bool paused) override { _engine.SetApplicationPaused(paused); }
    void Frame(float dt, engine::DrawList& list) override;
    bool WantsToQuit() const override { return _engine.IsQuitRequested(); }
    bool WantsHandCursor() const override { return _engine.input.WantsHandCursor(); }

  private:
    // The engine's screen is the canvas itself: one "pixel" per canvas unit, so that its pointer
    // mapping agrees with the window's, bars and HiDPI included.
    engine::Vec2 ToScreen(engine::Vec2 canvas) const {
        return {canvas.x + _canvasWidth / 2, _canvasHeight / 2 - canvas.y};
    }

    engine::Engine _engine;
    float _canvasWidth = 1080, _canvasHeight = 1920;
};

}  // namespace desktop
