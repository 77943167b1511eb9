// SDL's events as what the game and the window are asked to do, without a window.
#include "desktop/WindowInput.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace desktop {
namespace {

using Kind = WindowInput::Kind;
using Type = PointerEvent::Type;

// SDL_Event is a union, so only the member that belongs to the type is filled. For a motion,
// `button` means what is held down: the left button sets its mask, and another value such as 0
// makes it a mouse moving with nothing held.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.which = which;
        event.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.which = which;
    }
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1. The finger's id stays 0 in these
// events, so a second finger is told apart just by coming down while the first is still followed.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Keeps the order of the inputs, so a comparison with the result checks their sequence as well as
// their kinds.
std::vector<Kind> KindsOf(const std::vector<WindowInput>& inputs) {
    std::vector<Kind> kinds;
    for (const WindowInput& input : inputs)
        kinds.push_back(input.kind);
    return kinds;
}

TEST(WindowInput, TheMouseButtonPlaysThePointerAndAMouseAtRestHovers) {
    bool touching = false;
    struct Case {
        SDL_Event event;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), {Kind::Pointer}},
        {Mouse(SDL_MOUSEBUTTONUP, 10, 20), {Kind::Pointer}},
        {Mouse(SDL_MOUSEMOTION, 10, 20), {Kind::Pointer}},
        {Mouse(SDL_MOUSEMOTION, 10, 20, 0), {Kind::Hover}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), {}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},  // a touch's copy
        {Mouse(SDL_MOUSEMOTION, 10, 20, 0, SDL_TOUCH_MOUSEID), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindsOf(ReadEvent(c.event, 540, 960, touching)), c.kinds) << c.event.type;
    // The table compares kinds alone; this press also checks the pointer type and that mouse
    // coordinates pass through unscaled.
    std::vector<WindowInput> down = ReadEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), 540, 960, touching);
    EXPECT_EQ(down[0].pointer, Type::Down);
    EXPECT_EQ(down[0].at.x, 10);
    EXPECT_EQ(down[0].at.y, 20);
}

TEST(WindowInput, OneFingerPlaysThePointerInWindowPoints) {
    // Carries the state from one event to the next: ReadEvent takes it by reference, and the same
    // variable has to serve the whole gesture.
    bool touching = false;
    auto read = [&](Uint32 type, float x, float y) {
        return ReadEvent(Finger(type, x, y), 500, 1000, touching);
    };
    EXPECT_TRUE(read(SDL_FINGERMOTION, 0.5f, 0.5f).empty()) << "no finger down yet";
    std::vector<WindowInput> down = read(SDL_FINGERDOWN, 0.5f, 0.25f);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].pointer, Type::Down);
    // 0.5 of the width 500 and 0.25 of the height 1000 both give 250, so exchanged sides would
    // show up as 500 and 125.
    EXPECT_EQ(down[0].at.x, 250);
    EXPECT_EQ(down[0].at.y, 250);
    EXPECT_TRUE(read(SDL_FINGERDOWN, 0.1f, 0.1f).empty()) << "a second finger is not followed";
    EXPECT_EQ(read(SDL_FINGERMOTION, 0.5f, 0.5f)[0].pointer, Type::Move);
    EXPECT_EQ(read(SDL_FINGERUP, 0.5f, 0.5f)[0].pointer, Type::Up);
    EXPECT_FALSE(touching);
    // The finger was already lifted, so a second release must not end a press twice.
    EXPECT_TRUE(read(SDL_FINGERUP, 0.5f, 0.5f).empty());
}

TEST(WindowInput, TheWindowsEventsRedrawAndPauseKeepThePlaceOrLoseTheHover) {
    bool touching = false;
    struct Case {
        SDL_Event event;
        std::vector<Kind> kinds;
    };
    SDL_Event quit{}, background{}, foreground{}, wheelUp{}, wheelFlipped{};
    quit.type = SDL_QUIT;
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    wheelUp.type = wheelFlipped.type = SDL_MOUSEWHEEL;
    // A wheel event gives one key per step, so y = 2 is expected as two keys. With the flipped
    // direction the sign is reversed, and y = 1 therefore reads as the wheel turning down.
    wheelUp.wheel.y = 2;
    wheelFlipped.wheel.y = 1;
    wheelFlipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // The window events here report WindowChanged first and their own meaning second; an exposed
    // window has nothing to add. The app's background and foreground events carry no
    // WindowChanged.
    const Case cases[] = {
        {quit, {Kind::Quit}},
        {Window(SDL_WINDOWEVENT_MINIMIZED), {Kind::WindowChanged, Kind::Pause}},
        {Window(SDL_WINDOWEVENT_RESTORED), {Kind::WindowChanged, Kind::Resume}},
        {Window(SDL_WINDOWEVENT_LEAVE), {Kind::WindowChanged, Kind::HoverGone}},
        {Window(SDL_WINDOWEVENT_HIDDEN), {Kind::WindowChanged, Kind::Hidden}},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED), {Kind::WindowChanged, Kind::WindowPlaced}},
        {Window(SDL_WINDOWEVENT_MOVED), {Kind::WindowChanged, Kind::WindowPlaced}},
        {Window(SDL_WINDOWEVENT_EXPOSED), {Kind::WindowChanged}},
        {background, {Kind::Pause}},
        {foreground, {Kind::Resume}},
        {wheelUp, {Kind::Key, Kind::Key}},
        {wheelFlipped, {Kind::Key}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindsOf(ReadEvent(c.event, 540, 960, touching)), c.kinds) << c.event.type;
    EXPECT_EQ(ReadEvent(wheelUp, 540, 960, touching)[0].key, engine::kKeyWheelUp);
    EXPECT_EQ(ReadEvent(wheelFlipped, 540, 960, touching)[0].key, engine::kKeyWheelDown);
}

TEST(WindowInput, EscapeIsTheBackKeyAndF11TheWindowsOwn) {
    bool touching = false;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_EQ(KindsOf(ReadEvent(key, 540, 960, touching)), std::vector<Kind>{Kind::Back});
    // The same event is used again, so both the symbol and the scancode are replaced; otherwise it
    // would describe two keys at once.
    key.key.keysym.sym = SDLK_F11;
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    EXPECT_EQ(KindsOf(ReadEvent(key, 540, 960, touching)), std::vector<Kind>{Kind::ToggleFullscreen});
}

}  // namespace
}  // namespace desktop
