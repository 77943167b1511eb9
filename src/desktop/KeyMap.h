#pragma once
// SDL's key presses as the game's keys, and the window's own keys (fullscreen), apart from the game.
// Pure functions of the event, so the mapping is tested without a window.
#include <SDL.h>

#include <optional>

namespace desktop {

// The game's key (engine::kKey..., 'a' to 'z', '0' to '9') for a press, or nullopt for a key the
// game does not read. Key repeats type again, as in any text field; Escape and the back button do
// not repeat.
std::optional<int> GameKeyOf(const SDL_KeyboardEvent& key);

// F11 and Alt+Enter switch between the window and fullscreen.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

}  // namespace desktop
