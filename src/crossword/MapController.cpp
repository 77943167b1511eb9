/*
 * Drives the level map: which mode's pager is on screen, how the mode is remembered and what the
 * back key does. A mode is 1 or 2 while a drop-down entry is 0 or 1, so the two differ by one
 * wherever they meet. Start and ChangeMode both settle CurrentMode first and then start the switch
 * routine, which reads it two frames later. The first-visit overlay takes the same road: it sets
 * the drop-down and lets ChangeMode do the rest.
 */
#include "crossword/MapController.h"

#include "crossword/LevelSlideController.h"
#include "data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefStore.h"
#include "services/AnalyticsHelper.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"

MapController::MapController() {
    instance = this;
    sceneName = "LevelSelection";
}

MapController::~MapController() {
    // A newer map may have registered itself already; its pointer must survive this one's end.
    if (instance == this)
        instance = nullptr;
}

void MapController::Awake() {
    BaseController::Awake();
    if (overlayInfoSwitchGameMode)
        overlayInfoSwitchGameMode->SetActive(engine::PrefStore::Main().GetInt(KEY_SELECT_MODE, 0) == 0);
}

void MapController::Start() {
    BaseController::Start();
    // A stored value other than 2 counts as mode 1, so the entry set below is 0 or 1.
    CurrentMode = Prefs::CurrentMode() == 2 ? 2 : 1;
    // Set silently, since a notified change runs ChangeMode, with its sound and a second switch.
    if (LevelSelectDropdown)
        LevelSelectDropdown->SetValueWithoutNotify(CurrentMode - 1);
    StartRoutine(SwitchModeToCurrentMode(true));
}

void MapController::ChangeMode() {
    int v = LevelSelectDropdown ? LevelSelectDropdown->GetValue() : CurrentMode - 1;
    Sound::PlayButton(Sound::Button::Default);
    CurrentMode = v + 1;
    Prefs::SetCurrentMode(v + 1);
    StartRoutine(SwitchModeToCurrentMode(false));
}

// ChangeMode takes its mode from the drop-down, so the entry is set before the call, and silently
// so that the switch runs once.
void MapController::SelectModeFromDialog(int entry, const char* eventName) {
    if (LevelSelectDropdown)
        LevelSelectDropdown->SetValueWithoutNotify(entry);
    ChangeMode();
    engine::PrefStore::Main().SetInt(KEY_SELECT_MODE, 1);
    if (overlayInfoSwitchGameMode)
        overlayInfoSwitchGameMode->SetActive(false);
    AnalyticsHelper::TrackEvent(eventName);
}

void MapController::SelectModeSarumpaFromDialog() {
    SelectModeFromDialog(0, "InitialModeSelectionSarumpa");
}

void MapController::SelectModeTTSFromDialog() {
    SelectModeFromDialog(1, "InitialModeSelectionTTS");
}

namespace {

void ShowPager(LevelSlideController* pager, bool shown) {
    if (!pager || !pager->GetContainer())
        return;
    // Shown first and numbered after; a pager being hidden keeps its old numbers until it is shown
    // again.
    pager->GetContainer()->SetActive(shown);
    if (shown)
        pager->SetIndexInCurrentPage();
}

}  // namespace

engine::Routine MapController::SwitchModeToCurrentMode(bool needSetup) {
    co_await engine::NextFrame();
    if (needSetup) {
        // Both pagers are created and filled once.
        ShowPager(classicLevelContainer, true);
        ShowPager(normalLevelContainer, true);
    }
    co_await engine::NextFrame();
    // CurrentMode is read here, after the waits, so a mode changed meanwhile is the one that
    // shows.
    ShowPager(normalLevelContainer, CurrentMode == 1);
    ShowPager(classicLevelContainer, CurrentMode != 1);
    if (pagers) {
        if (auto* group = pagers->GetComponent<engine::CanvasGroup>())
            group->alpha = 1;
    }
    AnalyticsHelper::TrackEvent("ModeChangeWithUpperButton");
}

LevelSlideController* MapController::CurrentPager() const {
    return CurrentMode == 1 ? normalLevelContainer : classicLevelContainer;
}

bool MapController::IsMapFree() const {
    if (overlayInfoSwitchGameMode && overlayInfoSwitchGameMode->IsActiveSelf())
        return false;
    if (LevelSelectDropdown && LevelSelectDropdown->IsExpanded())
        return false;
    return !DialogController::IsDialogOnScreen();
}

void MapController::GoBack() {
    if (engine::Engine::Current().scenes.HasScene(Scenes::kHome)) {
        CUtils::LoadScene(Scenes::kHome, true);
        return;
    }
    // No home screen to go back to: the map is the game's first screen and asks before quitting.
    if (DialogController* dialogs = DialogController::Get())
        dialogs->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
}

void MapController::Update() {
    if (!engine::Input::Get().GetBackDown())
        return;
    // One press undoes one layer: the open list first, then a dialog; the map is left when neither
    // took it.
    if (LevelSelectDropdown && LevelSelectDropdown->IsExpanded()) {
        LevelSelectDropdown->Hide();
        return;
    }
    DialogController* dialogs = DialogController::instance;
    if (dialogs && (dialogs->BackKeyUsed() || DialogController::IsDialogOnScreen()))
        return;
    GoBack();
}
