#pragma once
// SIGINT and SIGTERM as a request to quit, for every loop of the front end (SDL turns them into a quit
// event only while its event loop runs, which the screenshot and bench loops do not have).
namespace desktop::QuitSignal {

// Catches both signals from now on (DesktopApp keeps SDL from installing its own). The game installs
// them first thing, so a signal during start-up also ends the run through the loop, with a save.
void Install();
// The signal that asked to quit, 0 while none did.
int Received();
// Forgets a received signal (tests).
void Reset();

}  // namespace desktop::QuitSignal
