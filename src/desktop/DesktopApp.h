#pragma once
// The `sarumpa` program: a portrait window (or an offscreen target for screenshots), the frame loop at
// 60 frames a second, the pointer and back key, sound and the browser. Closing the window pauses the
// game and saves before quitting.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "desktop/FrameSource.h"
#include "desktop/Options.h"

namespace desktop {

class DesktopApp {
  public:
    // Saves the player's preferences; called when the game pauses and when it quits. Start-up sets it.
    std::function<void()> onSaveRequested;
    // Called once the first frame is on screen (or drawn, offscreen).
    std::function<void()> onFirstFrameShown;
    // A replay's recorded start (seconds since 1970), so that the game's dates are the session's.
    std::function<void(std::int64_t)> onReplayClock;
    // Registers the game's scenes with the engine (by build index); start-up sets it.
    SceneRegistry registerScenes;

    // Returns the process exit code. SIGINT and SIGTERM end any run (window, screenshot, frame bench)
    // as closing the window does: the game pauses and saves, then the process returns 130 or 143
    // when the signal cut a screenshot or a bench short.
    int Run(const Options& options);
    // A message box for the player before any window exists (nothing when there is no display).
    static void ShowMessage(const std::string& title, const std::string& text);

  private:
    // The scene to run, wrapped for recording or replay as the options ask; seeds the shared random
    // generator for both.
    engine::Result<std::unique_ptr<FrameSource>> MakeSource(const Options& options);
    int RunWindow(const Options& options);
    int RunOffscreen(const Options& options);
    void Pause(FrameSource& source, bool paused);

    bool _paused = false;
    class ReplaySource* _replay = nullptr;  // the source, when it replays
};

}  // namespace desktop
