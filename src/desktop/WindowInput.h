#pragma once
// What one SDL event asks of the game and of the window, as plain values: the window loop applies
// them, and the mapping is tested without a window.
#include <SDL.h>

#include <vector>

#include "desktop/FrameSource.h"
#include "platform/Math.h"

namespace desktop {

struct WindowInput {
    enum class Kind {
        Quit,
        Pause,             // minimised, or the application went to the background
        Resume,            // restored, or back in the foreground
        Pointer,           // `pointer` at `at`
        Hover,             // the mouse rests at `at`
        HoverGone,         // the mouse left the window
        Key,               // the game's `key` (engine::kKey..., letters)
        Back,              // the back key
        ToggleFullscreen,  // F11, Alt+Enter
        WindowChanged,     // anything of the window: the picture on screen must be drawn again
        WindowPlaced,      // resized or moved: the window's place is kept
        Hidden,            // no longer on screen (another desktop, say): what was saved is written
    };
    Kind kind = Kind::Quit;
    PointerEvent::Type pointer = PointerEvent::Type::Down;
    engine::Vec2 at;  // window points, for Pointer and Hover
    int key = 0;
};

// The mouse's left button and one finger play the pointer (SDL's mouse copies of touches are
// skipped); a finger's place is scaled by the window's size in points. `touching` carries whether a
// finger is down from one event to the next; a second finger is not followed.
std::vector<WindowInput> ReadEvent(const SDL_Event& event, int windowWidth, int windowHeight, bool& touching);

}  // namespace desktop
