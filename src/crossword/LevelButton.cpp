#include "crossword/LevelButton.h"

#include <string>

#include "data/ClassicPrefs.h"
#include "data/Prefs.h"
#include "platform/scene/Button.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/CUtilsShell.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"
#include "shell/Toast.h"
#include "shell/UiKit.h"

namespace {

void SetAllActive(const std::vector<engine::Node*>& objects, bool active) {
    for (engine::Node* object : objects) {
        if (object)
            object->SetActive(active);
    }
}

}  // namespace

LevelButton::State LevelButton::StateOf(int level, int unlocked) {
    if (level == unlocked)
        return State::Current;
    return level < unlocked ? State::Passed : State::Locked;
}

void LevelButton::SetIndexAndUpdateUI(int index) {
    _currentIndex = index;
    // Only the newest fill may paint the button: a page refilled twice in a frame shows the last.
    StopAllRoutines();
    StartRoutine(UpdateUI(index));
}

engine::Routine LevelButton::UpdateUI(int index) {
    co_await engine::NextFrame();
    if (text)
        text->SetText("");
    const State state = StateOf(index, GetUnlockedLevel());
    const Look& look = state == State::Current ? current : state == State::Passed ? passed : locked;
    if (text) {
        text->GetNode()->SetActive(state != State::Locked);
        if (state != State::Locked)
            text->SetText(std::to_string(index + 1));
    }
    if (image) {
        image->color = look.top;
        image->color2 = look.bottom;
    }
    // A locked one takes the tap too, to say what opens it.
    if (interactableButton)
        interactableButton->interactable = true;
    EnableObjectOnIndexUpdate(index);
}

void LevelButton::EnableObjectOnIndexUpdate(int index) {
    SetAllActive(currentObjects, false);
    SetAllActive(lockedObjects, false);
    SetAllActive(passedObjects, false);
    const State state = StateOf(index, GetUnlockedLevel());
    // The level to play next is the screen's default: Enter plays it while no button has the key
    // focus, and the first arrow key starts there.
    if (auto* press = GetComponent<UiKit::PressScale>())
        press->isDefault = state == State::Current;
    switch (state) {
        case State::Current:
            SetAllActive(currentObjects, true);
            break;
        case State::Passed:
            SetAllActive(passedObjects, true);
            break;
        case State::Locked:
            SetAllActive(lockedObjects, true);
            break;
    }
}

int LevelButton::GetUnlockedLevel() {
    return Prefs::UnlockedLevel();
}

void LevelButton::Open(int sceneIndex) {
    // A finger that slid the page and happened to end here is no tap; a locked level opens nothing.
    if (isSliding && isSliding())
        return;
    if (GetState() == State::Locked) {
        Sound::PlayButton(Sound::Button::Default);
        Toast::ShowMessage(LockedMessage(sceneIndex == Scenes::kClassicLevel, GetUnlockedLevel()), 2);
        return;
    }
    Sound::PlayButton(Sound::Button::Default);
    if (sceneIndex == Scenes::kClassicLevel)
        ClassicPrefs::SetCurrentLevel(_currentIndex);
    else
        Prefs::SetCurrentLevel(_currentIndex);
    CUtils::LoadScene(sceneIndex, true);
}

std::string LevelButton::LockedMessage(bool classic, int unlocked) {
    return std::string("Selesaikan ") + (classic ? "TTS " : "level ") + std::to_string(unlocked + 1) +
           " dulu";
}

void LevelButton::OnButtonClick() {
    Open(Scenes::kWordWheelLevel);
}

int ClassicLevelButton::GetUnlockedLevel() {
    return ClassicPrefs::UnlockedLevel();
}

void ClassicLevelButton::OnButtonClick() {
    Open(Scenes::kClassicLevel);
}
