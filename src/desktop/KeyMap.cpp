/*
 * Translates SDL key-down events into the game's key codes and singles out the fullscreen toggle.
 * GameKeyOf first gives up the toggle keys, then handles Escape and back, then drops shortcuts,
 * and only then maps what is left.
 */
#include "desktop/KeyMap.h"

#include "platform/input/Input.h"

namespace desktop {

std::optional<int> GameKeyOf(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || IsFullscreenToggle(key))
        return std::nullopt;
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    const bool repeat = key.repeat != 0;
    // Comes before the modifier check, so Escape still means back while Ctrl or Alt is held.
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
        return repeat ? std::nullopt : std::optional<int>(engine::kKeyBack);
    // Shortcuts of other programs (Ctrl+C, Alt+F4) are theirs.
    if ((mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
        return std::nullopt;
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<int>(sym);  // SDL names letters by their lower-case codes, as the game does
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<int>(sym);
    // SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 has its own case below. Keypad 3
    // gives '1' + 2 = '3'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return '1' + static_cast<int>(sym - SDLK_KP_1);
    switch (sym) {
        case SDLK_KP_0:
            return '0';
        case SDLK_BACKSPACE:
            return engine::kKeyBackspace;
        case SDLK_TAB:
            return (mod & KMOD_SHIFT) != 0 ? engine::kKeyBackTab : engine::kKeyTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::kKeyEnter;
        case SDLK_SPACE:
            return engine::kKeySpace;
        case SDLK_LEFT:
            return engine::kKeyLeft;
        case SDLK_RIGHT:
            return engine::kKeyRight;
        case SDLK_UP:
            return engine::kKeyUp;
        case SDLK_DOWN:
            return engine::kKeyDown;
        case SDLK_PAGEUP:
            return engine::kKeyPageUp;
        case SDLK_PAGEDOWN:
            return engine::kKeyPageDown;
        default:
            return std::nullopt;
    }
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    // A held Alt+Enter stops being a toggle once it repeats; GameKeyOf then drops it for its Alt,
    // and a repeated F11 through the default case.
    if (key.type != SDL_KEYDOWN || key.repeat != 0)
        return false;
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 ||
           ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace desktop
