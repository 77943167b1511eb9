#pragma once
// A recorded session of input: the seed of the shared random generator, then frame by frame the canvas
// size, the pointer, back-key and key events fed before the frame, pauses, and the frame's time step. Played
// back on the same store it reaches the same state frame by frame, since game time only moves by these
// steps.
//
// Text form, one item per line:
//   sarumpa-input 1
//   seed <decimal>
//   clock <decimal>              (optional: seconds since 1970 at the start, for the game's dates)
//   canvas <width> <height>      (canvas units; holds until the next canvas line)
//   down|move|up <x> <y>         (canvas units, origin centre, y up)
//   down|move|up @<target>       (what the player aims at, found where it is drawn when the line is
//                                 played: a node's name, or "letter:<A-Z>" for the first free slot of
//                                 the wheel or tray showing that letter, or "slot:<position>" for a
//                                 point along its ring of slots, 1.5 halfway from slot 1 to 2)
//   back
//   key <code>                   (a key press, the game's key code: see Input.h)
//   pause 1|0                    (to the background / back)
//   frame <seconds>              (runs one frame with the events above it)
// Events after the last frame line, and a last line without its newline (a session cut off while it
// was written), are not part of the recording.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Result.h"

namespace engine {

struct RecordedEvent {
    enum class Kind { Down, Move, Up, Back, Pause, Resume, Key };
    Kind kind = Kind::Down;
    Vec2 canvas;              // pointer events only
    int key = 0;              // key events only
    std::string target = {};  // pointer events aimed at a target instead of a point (see above)

    bool operator==(const RecordedEvent& other) const = default;
};

struct RecordedFrame {
    float dt = 0;
    Vec2 canvasSize{1080, 1920};
    std::vector<RecordedEvent> events;  // fed before the frame runs, in order

    bool operator==(const RecordedFrame& other) const = default;
};

struct InputRecording {
    static constexpr int kVersion = 1;

    std::uint64_t seed = 0;
    std::int64_t clock = 0;  // seconds since 1970 when the session started; 0 when not recorded
    std::vector<RecordedFrame> frames;

    // Refuses anything but the text form above, naming the line.
    static Result<InputRecording> Parse(std::string_view text);
    std::string ToText() const;
};

// Writes a recording as it happens, one frame at a time, flushed after every frame so that a session
// that ends in a crash is still on disk up to its last frame. Events after the last frame (the pause of
// a closing window) are closed with a frame of no time, so that they replay too.
class InputRecorder {
  public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    Result<bool> Open(const std::string& path, std::uint64_t seed, std::int64_t clock = 0);
    void Add(const RecordedEvent& event);
    void EndFrame(float dt, Vec2 canvasSize);

  private:
    std::FILE* _file = nullptr;
    Vec2 _canvasSize{-1, -1};
    bool _eventsPending = false;
};

}  // namespace engine
