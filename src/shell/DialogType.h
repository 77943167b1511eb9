#pragma once
// Dialog kinds (the value is the index of the kind's template in DialogController::baseDialogs) and
// what a new dialog does to the one already on screen.
#include <cstdint>

enum class DialogType : std::int32_t {
    PromoteQuit = 0,
    PromotePopup = 1,
    QuitGame = 2,
    Pause = 3,
    Settings = 4,
    YesNo = 5,
    Ok = 6,
    InviteFriends = 8,
    HowtoPlay = 9,
    ExtraWord = 10,
    Win = 11,
    RewardedVideo = 12,
    RateGame = 13,
    DailyPause = 14,
    DailyHowTo = 15,
    DailyFailed = 16,
    DailyWin = 17,
    DailyRetryFailed = 18,
    ClassicWin = 19,
    ClassicHowTo = 20,
    ClassicClues = 21,
};

enum class DialogShow : std::int32_t {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,  // a dialog is current: the new one is discarded
    REPLACE_CURRENT = 1,              // the current one closes, the new one takes its place
    STACK = 2,                        // the current one hides and comes back when the new one closes
    SHOW_PREVIOUS = 3,                // the controller's own: brings back the dialog beneath
    OVER_CURRENT = 4,                 // the new one opens on top, the current one stays visible
};
