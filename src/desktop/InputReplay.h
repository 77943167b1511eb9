#pragma once
// Record and replay of the player's input around any frame source. Recording writes every pointer
// event, key press and pause with the frame's time step and canvas; replay feeds them back frame by frame
// with those steps, ignoring live input until the recording ends, so the game reaches the same state
// on every frame (given the same store and the seed the recording carries).
#include <functional>
#include <memory>

#include "desktop/FrameSource.h"
#include "platform/input/InputRecording.h"

namespace desktop {

class RecordingSource final : public FrameSource {
  public:
    RecordingSource(std::unique_ptr<FrameSource> inner, std::unique_ptr<engine::InputRecorder> recorder)
        : _inner(std::move(inner)), _recorder(std::move(recorder)) {}

    void OnPointer(const PointerEvent& event) override;
    void OnBackKey() override;
    void OnKey(int key) override;
    // Hovering changes only looks: it passes through unrecorded.
    void OnHover(std::optional<engine::Vec2> canvas) override { _inner->OnHover(canvas); }
    void OnPause(bool paused) override;
    void Frame(float dt, engine::DrawList& list) override;
    bool WantsToQuit() const override { return _inner->WantsToQuit(); }
    bool WantsHandCursor() const override { return _inner->WantsHandCursor(); }

  private:
    std::unique_ptr<FrameSource> _inner;
    std::unique_ptr<engine::InputRecorder> _recorder;
};

class ReplaySource final : public FrameSource {
  public:
    // `pause` takes a recorded pause the way the front end takes a real one (it also saves).
    ReplaySource(std::unique_ptr<FrameSource> inner, engine::InputRecording recording,
                 std::function<void(FrameSource&, bool)> pause)
        : _inner(std::move(inner)), _recording(std::move(recording)), _pause(std::move(pause)) {}

    bool Finished() const { return _next >= _recording.frames.size(); }
    size_t FramesPlayed() const { return _next; }
    size_t FramesLeft() const { return _recording.frames.size() - _next; }

    // Live input counts only once the recording has played out.
    void OnPointer(const PointerEvent& event) override;
    void OnBackKey() override;
    void OnKey(int key) override;
    void OnHover(std::optional<engine::Vec2> canvas) override;
    void OnPause(bool paused) override;
    // Plays the next recorded frame with its own step and canvas (the caller's `dt` is not used); after
    // the end, runs live.
    void Frame(float dt, engine::DrawList& list) override;
    bool WantsToQuit() const override { return _inner->WantsToQuit(); }
    bool WantsHandCursor() const override { return _inner->WantsHandCursor(); }

  private:
    void Feed(const engine::RecordedEvent& event);

    std::unique_ptr<FrameSource> _inner;
    engine::InputRecording _recording;
    std::function<void(FrameSource&, bool)> _pause;
    size_t _next = 0;
};

}  // namespace desktop
