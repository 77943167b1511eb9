#pragma once
// The `sarumpa` program: a portrait window (or an offscreen target for screenshots), the frame loop at
// 60 frames a second, the pointer and back key, sound and the browser. Closing the window pauses the
// game and saves before quitting.
#include <functional>
#include <memory>

#include "desktop/FrameSource.h"
#include "desktop/Options.h"

namespace desktop {

class DesktopApp {
  public:
    // Saves the player's preferences; called when the game pauses and when it quits. Start-up sets it.
    std::function<void()> onSaveRequested;
    // Registers the game's scenes with the engine (by build index); start-up sets it.
    SceneRegistry registerScenes;

    // Returns the process exit code.
    int Run(const Options& options);

  private:
    int RunWindow(const Options& options);
    int RunOffscreen(const Options& options);
    void Pause(FrameSource& source, bool paused);

    bool _paused = false;
};

}  // namespace desktop
