#pragma once
// The command line of the `sarumpa` program.
#include <string>
#include <vector>

#include "platform/Result.h"

namespace desktop {

struct Options {
    std::string screenshot;         // --screenshot FILE: render without a display and write the last frame
    int width = 540, height = 960;  // --size WxH: window size in points, or the PNG's pixels
    bool sizeGiven = false;         // --size was given: it wins over the window's stored size
    int scene = 0;                  // --scene N: build index of the first scene
    int frames = 1;                 // --frames K: frames to run before the screenshot
    int benchFrames = 0;            // --bench-frames N: time N frames without vsync and print them
    std::string benchShot;          // --bench-shot FILE: the window's last bench frame as PNG
    std::string record;             // --record FILE: write the session's input for a later replay
    std::string replay;             // --replay FILE: play a recorded session back
    bool headless = false;          // --headless: the offscreen renderer without a screenshot
    bool traceFrames = false;       // --trace-frames: print "frame N" to stdout after every frame
    std::string referrer;           // --referrer TEXT: the install referrer to report (else the setting)
    bool noServices = false;        // --no-services: no ads, analytics or remote configuration
    std::string exportSave;         // --export-save FILE: write the player's progress to FILE and exit
    std::string importSave;         // --import-save FILE: replace the player's progress with FILE and exit
    // Screens to look at (screenshots, reviews):
    int dialog = -1;      // --dialog N: open dialog type N over the first screen
    int level = -1;       // --level N: the level screen on level N as the player sees it (1 = the first)
    bool swipe = false;   // --swipe: a finger part-way through a word on the wheel
    bool praise = false;  // --praise: the praise banner
    int textSize = 0;     // --text-size N: the text size to look at (100, 125 or 150; 0 = the player's)
    bool highContrast = false;  // --high-contrast: the high-contrast theme
    bool help = false;
};

engine::Result<Options> ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace desktop
