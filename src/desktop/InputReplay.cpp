/*
 * Wraps a frame source to write the player's input to a recorder or to play a recording back.
 * RecordingSource notes each event before passing it on. ReplaySource takes one recorded frame per
 * call of Frame, feeds its events to the inner source and then runs it with the recorded step and
 * canvas. Its _next index decides through Finished whether live input is let through.
 */
#include "desktop/InputReplay.h"

#include "desktop/ReplayTarget.h"
#include "platform/Log.h"

namespace desktop {
namespace {

engine::RecordedEvent FromPointer(const PointerEvent& event) {
    using Kind = engine::RecordedEvent::Kind;
    Kind kind = event.type == PointerEvent::Type::Down   ? Kind::Down
                : event.type == PointerEvent::Type::Move ? Kind::Move
                                                         : Kind::Up;
    return {kind, event.canvas};
}

}  // namespace

// Recorded before it is passed on, so an event whose handling crashes the game has already reached
// the recorder.
void RecordingSource::OnPointer(const PointerEvent& event) {
    _recorder->Add(FromPointer(event));
    _inner->OnPointer(event);
}

void RecordingSource::OnBackKey() {
    _recorder->Add({engine::RecordedEvent::Kind::Back, {}});
    _inner->OnBackKey();
}

void RecordingSource::OnKey(int key) {
    _recorder->Add({engine::RecordedEvent::Kind::Key, {}, key});
    _inner->OnKey(key);
}

void RecordingSource::OnPause(bool paused) {
    _recorder->Add({paused ? engine::RecordedEvent::Kind::Pause : engine::RecordedEvent::Kind::Resume, {}});
    _inner->OnPause(paused);
}

void RecordingSource::Frame(float dt, engine::DrawList& list) {
    // Written first: a frame that crashes the game is the last one in the file.
    _recorder->EndFrame(dt, {list.canvasWidth, list.canvasHeight});
    _inner->Frame(dt, list);
}

void ReplaySource::OnPointer(const PointerEvent& event) {
    if (Finished())
        _inner->OnPointer(event);
}

void ReplaySource::OnBackKey() {
    if (Finished())
        _inner->OnBackKey();
}

void ReplaySource::OnKey(int key) {
    if (Finished())
        _inner->OnKey(key);
}

void ReplaySource::OnHover(std::optional<engine::Vec2> canvas) {
    if (Finished())
        _inner->OnHover(canvas);
}

void ReplaySource::OnPause(bool paused) {
    if (Finished())
        _inner->OnPause(paused);
}

void ReplaySource::Feed(const engine::RecordedEvent& event) {
    using Kind = engine::RecordedEvent::Kind;
    switch (event.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            PointerEvent pointer;
            pointer.type = event.kind == Kind::Down   ? PointerEvent::Type::Down
                           : event.kind == Kind::Move ? PointerEvent::Type::Move
                                                      : PointerEvent::Type::Up;
            pointer.canvas = event.canvas;
            // A named target takes precedence over the recorded position and is looked up only
            // now, as the event plays. If it is not found, this event alone is dropped and the
            // rest of the frame goes on.
            if (!event.target.empty()) {
                const std::optional<engine::Vec2> at = FindReplayTarget(event.target);
                if (!at) {
                    engine::Log::Warning("Replay: nothing to aim at for @" + event.target + " at frame " +
                                         std::to_string(_next));
                    return;
                }
                pointer.canvas = *at;
            }
            _inner->OnPointer(pointer);
            return;
        }
        case Kind::Back:
            _inner->OnBackKey();
            return;
        case Kind::Key:
            _inner->OnKey(event.key);
            return;
        case Kind::Pause:
        case Kind::Resume:
            // Without a pause callback the inner source is told directly; with one, passing the
            // pause on is the callback's task.
            if (_pause)
                _pause(*_inner, event.kind == Kind::Pause);
            else
                _inner->OnPause(event.kind == Kind::Pause);
            return;
    }
}

void ReplaySource::Frame(float dt, engine::DrawList& list) {
    if (Finished()) {
        _inner->Frame(dt, list);
        return;
    }
    // _next moves on before the events are fed, so the warning in Feed counts frames from 1.
    // During the last frame Finished is already true, which does no harm because Feed calls _inner
    // directly.
    const engine::RecordedFrame& frame = _recording.frames[_next++];
    for (const engine::RecordedEvent& event : frame.events)
        Feed(event);
    // Replaces the canvas size set by the caller, so the layout does not depend on the window used
    // for the replay.
    list.canvasWidth = frame.canvasSize.x;
    list.canvasHeight = frame.canvasSize.y;
    _inner->Frame(frame.dt, list);
}

}  // namespace desktop
