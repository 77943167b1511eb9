/*
 * Turns the command line into an Options value, or into a message saying what is wrong with it.
 * ParseOptions walks the arguments once: flags are settled first, anything else takes the next
 * argument as its value, with ParseInt and ParseSize checking the numbers. Rules between options
 * are checked after the walk, so the order on the command line does not matter to them.
 */
#include "desktop/Options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "data/Const.h"
#include "shell/DialogType.h"
#include "shell/Settings.h"

namespace desktop {
namespace {

// Accepts a whole decimal number from low to high, both included. `out` is written only on
// success, so a refused value leaves the default in place.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end must be checked too:
    // "12x" gives 12 but ends one short and is refused. Empty text and numbers too big for an int
    // come back as an error, and a leading plus or space is not accepted.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// "540x960" splits at index 3 into "540" and "960". Only the first x splits, so "540x960x2" leaves
// "960x2", which ParseInt refuses.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    // The width is stored before the height is checked, so on false it may already have changed;
    // ParseOptions then returns a failure without the options.
    return ParseInt(text.substr(0, x), 16, 8192, width) && ParseInt(text.substr(x + 1), 16, 8192, height);
}

}  // namespace

// One string literal, valid for the whole run and not to be freed. Its defaults and ranges are
// typed by hand, so a change to Options or to the limits in ParseOptions has to be made here as
// well.
const char* Usage() {
    return "Usage: sarumpa [--size WxH] [--scene N] [--screenshot FILE [--frames K]] [--bench-frames N]\n"
           "               [--record FILE | --replay FILE [--headless]] [--trace-frames]\n"
           "  --size WxH         window size (default: as the window was left, else 540x960), or the\n"
           "                     screenshot's pixels\n"
           "  --scene N          start with scene N\n"
           "  --screenshot FILE  run K frames without a display and write the last one as PNG\n"
           "  --frames K         frames before the screenshot (default 1)\n"
           "  --bench-frames N   run N frames without vsync and print the CPU time per frame; with\n"
           "                     --replay offscreen, the recording's last N frames are timed\n"
           "  --bench-shot FILE  with --bench-frames in a window: write its last frame as PNG, as the\n"
           "                     window's renderer drew it\n"
           "  --record FILE      write the pointer, back key and frame times to FILE\n"
           "  --replay FILE      play FILE back (same seed, same frame times; no input until it ends);\n"
           "                     offscreen it runs the recorded frames and ends without a quit save\n"
           "  --headless         run without a display or screenshot (with --replay)\n"
           "  --trace-frames     print \"frame N\" after every frame; in a window \"present K\" after\n"
           "                     each one put on screen (a frame at rest is not)\n"
           "  --referrer TEXT    the install referrer to report (default: the setting)\n"
           "  --no-services      start without ads, analytics, consent or remote configuration\n"
           "  --export-save FILE write the player's progress to FILE (to move it to another computer)\n"
           "  --import-save FILE replace the player's progress with the one saved in FILE (the game\n"
           "                     must be closed; the progress replaced is kept beside the store)\n"
           "  --dialog N         open dialog type N over the first screen\n"
           "  --level N          open the level screen on level N, 1 to 900 (progress kept in memory);\n"
           "                     with --scene 5 the TTS screen on TTS level N, 1 to 300\n"
           "  --swipe            show a finger part-way through a word on the wheel (or the TTS tray)\n"
           "  --praise           show the praise banner\n"
           "  --text-size N      look at the screens with text size N (100, 125 or 150)\n"
           "  --high-contrast    look at the screens in the high-contrast theme\n"
           "                     (both in a store of their own: the player's settings stay)\n";
}

// Stops at the first bad argument. An option given twice keeps its last value, since each one
// simply overwrites its field.
engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument elsewhere still makes the result a
            // failure.
            options.help = true;
            continue;
        }
        if (arg == "--no-services") {
            options.noServices = true;
            continue;
        }
        // The conditional picks one of two bool members and the assignment goes to the member
        // itself.
        if (arg == "--headless" || arg == "--trace-frames") {
            (arg == "--headless" ? options.headless : options.traceFrames) = true;
            continue;
        }
        if (arg == "--high-contrast") {
            options.highContrast = true;
            continue;
        }
        if (arg == "--swipe" || arg == "--praise") {
            (arg == "--swipe" ? options.swipe : options.praise) = true;
            continue;
        }
        // Everything that reaches this point needs a value, so a new flag without one belongs
        // above; below, it would swallow the next argument. An unknown word in last place ends
        // here too, hence the double wording.
        if (i + 1 >= args.size())
            return engine::Result<Options>::Fail("unknown option or missing value: " + arg);
        // Steps over the value, so the loop does not read it as an option. It is taken as it
        // stands, even when it starts with dashes.
        const std::string& value = args[++i];
        // Stays true for --referrer, whose text may be empty. The file options use a comma to
        // store the value and test it in one statement, which keeps the else-if chain intact.
        bool ok = true;
        if (arg == "--screenshot")
            options.screenshot = value, ok = !value.empty();
        else if (arg == "--size")
            ok = options.sizeGiven = ParseSize(value, options.width, options.height);
        else if (arg == "--scene")
            ok = ParseInt(value, 0, 1000, options.scene);
        else if (arg == "--frames")
            ok = ParseInt(value, 1, 100000, options.frames);
        else if (arg == "--referrer")
            options.referrer = value;
        else if (arg == "--bench-frames")
            ok = ParseInt(value, 1, 1000000, options.benchFrames);
        else if (arg == "--bench-shot")
            options.benchShot = value, ok = !value.empty();
        else if (arg == "--record")
            options.record = value, ok = !value.empty();
        else if (arg == "--replay")
            options.replay = value, ok = !value.empty();
        else if (arg == "--export-save")
            options.exportSave = value, ok = !value.empty();
        else if (arg == "--import-save")
            options.importSave = value, ok = !value.empty();
        else if (arg == "--dialog")
            ok = ParseInt(value, 0, static_cast<int>(DialogType::ClassicClues), options.dialog);
        else if (arg == "--level")
            ok = ParseInt(value, 1, Const::TOTAL_LEVEL, options.level);
        else if (arg == "--text-size")
            ok = ParseInt(value, 100, 150, options.textSize) &&
                 std::ranges::find(Settings::kTextSizes, options.textSize) != std::end(Settings::kTextSizes);
        else
            return engine::Result<Options>::Fail("unknown option: " + arg);
        // Reached with false by an empty file name, a number out of range or a malformed size. A
        // text size must also be in Settings::kTextSizes, not just between 100 and 150.
        if (!ok)
            return engine::Result<Options>::Fail("bad value for " + arg + ": " + value);
    }
    // An empty string stands for an option not given, which works because the loop refuses empty
    // file names.
    if (!options.record.empty() && !options.replay.empty())
        return engine::Result<Options>::Fail("--record and --replay cannot be used together");
    if (!options.exportSave.empty() && !options.importSave.empty())
        return engine::Result<Options>::Fail("--export-save and --import-save cannot be used together");
    // Zero means --bench-frames was not given, as the smallest value it accepts is 1.
    if (!options.benchShot.empty() && (options.benchFrames == 0 || !options.screenshot.empty()))
        return engine::Result<Options>::Fail("--bench-shot needs --bench-frames in a window");
    // Checked here and not at the flag, because --replay may come after --headless.
    if (options.headless && options.replay.empty())
        return engine::Result<Options>::Fail("--headless needs --replay");
    return engine::Result<Options>::Ok(options);
}

}  // namespace desktop
