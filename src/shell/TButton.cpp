/*
 * Turns a click into a sound, a flipped state, a saved setting and the ads' sound. Each OnClick
 * override calls its base first, so isOn already has its new value when a toggle stores it. Start
 * reads the setting back, so that the picture matches it from the beginning.
 */
#include "shell/TButton.h"

#include "data/CPlayerPrefs.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "services/AdmobController.h"
#include "shell/Music.h"
#include "shell/Sound.h"

void SetAdsSound(bool on) {
    if (AdmobController::instance)
        AdmobController::instance->setAdsSound(on);
}

void MyButton::Start() {
    button = GetComponent<engine::Button>();
    // The call is virtual, so this one listener reaches the override of the derived class; a
    // derived Start has to call this one.
    if (button)
        button->onClick.Add([this] { OnClick(); });
}

void MyButton::OnClick() {
    Sound::PlayButton(Sound::Button::Default);
}

void TButton::OnClick() {
    MyButton::OnClick();
    isOn = !isOn;
    UpdateSprite();
}

void TButton::UpdateSprite() {
    if (on)
        on->SetActive(isOn);
    if (off)
        off->SetActive(!isOn);
}

void MusicToggle::Start() {
    MyButton::Start();
    isOn = Music::IsMusicEnabled();
    UpdateSprite();
    SetAdsSound(isOn || Sound::IsSoundEnabled());
}

void MusicToggle::OnClick() {
    TButton::OnClick();
    Music::SetMusicEnabled(isOn, true);
    CPlayerPrefs::Save();
    SetAdsSound(isOn || Sound::IsSoundEnabled());
}

void SoundToggle::Start() {
    MyButton::Start();
    isOn = Sound::IsSoundEnabled();
    UpdateSprite();
    SetAdsSound(isOn || Music::IsMusicEnabled());
}

void SoundToggle::OnClick() {
    TButton::OnClick();
    Sound::SetSoundEnabled(isOn);
    CPlayerPrefs::Save();
    SetAdsSound(isOn || Music::IsMusicEnabled());
}
