#pragma once
// The level map (scene 1): the level pagers of both modes, one shown at a time, the mode drop-down,
// the first-visit overlay that asks for a mode, and the back key (home, or the quit question while
// the game has no home screen).
#include "platform/scene/Node.h"
#include "platform/time/Routine.h"
#include "shell/BaseController.h"

namespace engine {
class Dropdown;
}
class LevelSlideController;

class MapController : public BaseController {
  public:
    static constexpr const char* KEY_SELECT_MODE = "MODE_SELECT";
    static inline MapController* instance = nullptr;

    int CurrentMode = 1;
    LevelSlideController* classicLevelContainer = nullptr;
    LevelSlideController* normalLevelContainer = nullptr;
    engine::Node* overlayInfoSwitchGameMode = nullptr;
    engine::Dropdown* LevelSelectDropdown = nullptr;
    // Stays hidden until the mode's pager is chosen, so the two never show at once.
    engine::Node* pagers = nullptr;

    MapController();
    ~MapController() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeMode();
    void SelectModeSarumpaFromDialog();
    void SelectModeTTSFromDialog();
    // The back key and the header's back button.
    void GoBack();
    // The pager of the shown mode.
    LevelSlideController* CurrentPager() const;
    // Nothing covers the pagers: no dialog, overlay or open drop-down list.
    bool IsMapFree() const;

  private:
    engine::Routine SwitchModeToCurrentMode(bool needSetup);
    void SelectModeFromDialog(int entry, const char* eventName);
};
