#pragma once
// Where a recorded pointer line aimed in the game's terms lands on the screen as it is drawn now, so
// that a session written as "tap this button, swipe these letters" survives a screen that moved.
#include <optional>
#include <string>

#include "platform/Math.h"

namespace desktop {

// "letter:B": the first free slot of the current wheel or tray showing B; "slot:1.5": halfway from its
// slot 1 to slot 2 whatever they hold (past the last slot it goes round again); any other text: the topmost
// active node of that name (a path of names joined by "/" picks a child of it). The canvas point of its
// centre, or nothing when it is not on screen.
std::optional<engine::Vec2> FindReplayTarget(const std::string& target);

}  // namespace desktop
