// SDL's key presses as the game reads them, and the window's fullscreen keys apart from the game's.
#include "desktop/KeyMap.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace desktop {
namespace {

// Builds the event by hand, so no window or event queue is needed. The braces zero the fields that
// are not set here, such as the scancode, so the cases differ only in sym, mod and repeat.
SDL_KeyboardEvent Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.repeat = repeat ? 1 : 0;
    key.keysym.sym = sym;
    key.keysym.mod = mod;
    return key;
}

TEST(KeyMap, PressesBecomeTheGamesKeys) {
    struct Case {
        SDL_KeyboardEvent key;
        // Empty when the press must not reach the game at all.
        std::optional<int> game;
    };
    const Case cases[] = {
        {Press(SDLK_a), 'a'},
        {Press(SDLK_z, KMOD_LSHIFT), 'z'},      // a capital is the same letter
        {Press(SDLK_k, KMOD_NONE, true), 'k'},  // held, it types again
        {Press(SDLK_1), '1'},
        {Press(SDLK_KP_2), '2'},
        {Press(SDLK_ESCAPE), engine::kKeyBack},
        {Press(SDLK_AC_BACK), engine::kKeyBack},
        {Press(SDLK_ESCAPE, KMOD_NONE, true), std::nullopt},  // one back press, not a stream
        {Press(SDLK_BACKSPACE), engine::kKeyBackspace},
        {Press(SDLK_RETURN), engine::kKeyEnter},
        {Press(SDLK_KP_ENTER), engine::kKeyEnter},
        {Press(SDLK_TAB), engine::kKeyTab},
        {Press(SDLK_TAB, KMOD_RSHIFT), engine::kKeyBackTab},
        {Press(SDLK_SPACE), engine::kKeySpace},
        {Press(SDLK_LEFT), engine::kKeyLeft},
        {Press(SDLK_PAGEDOWN), engine::kKeyPageDown},
        {Press(SDLK_c, KMOD_LCTRL), std::nullopt},  // other programs' shortcuts
        {Press(SDLK_F4, KMOD_LALT), std::nullopt},
        {Press(SDLK_F11), std::nullopt},  // the window's
        {Press(SDLK_RETURN, KMOD_LALT), std::nullopt},
        {Press(SDLK_F1), std::nullopt},
    };
    // EXPECT rather than ASSERT, so that one wrong row does not hide the rows after it.
    for (const Case& c : cases)
        EXPECT_EQ(GameKeyOf(c.key), c.game)
            << SDL_GetKeyName(c.key.keysym.sym) << " mod " << c.key.keysym.mod;
    // The same key that gave 'a' above with only its type changed: a release maps to nothing, or
    // each tap would type twice.
    SDL_KeyboardEvent up = Press(SDLK_a);
    up.type = SDL_KEYUP;
    EXPECT_EQ(GameKeyOf(up), std::nullopt);
}

TEST(KeyMap, F11AndAltEnterToggleFullscreenOncePerPress) {
    EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_F11)));
    EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_RETURN, KMOD_RALT)));
    EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_KP_ENTER, KMOD_LALT)));
    // Without Alt, Enter stays the game's key, as the table above expects.
    EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_RETURN)));
    // A held key sends repeats; if they counted, the window would flip back and forth.
    EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_F11, KMOD_NONE, true)));
}

}  // namespace
}  // namespace desktop
