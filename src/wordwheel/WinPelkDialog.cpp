#include "wordwheel/WinPelkDialog.h"

#include "data/Const.h"
#include "data/Prefs.h"

void WinPelkDialog::Start() {
    LevelDialog::Start();
    if (title)
        title->SetText("LEVEL " + std::to_string(Prefs::CurrentLevel() + 1));
    if (Prefs::IsLastLevel())
        Prefs::SetUnlockedLevel(Prefs::UnlockedLevel() + 1);
    ShellLink::PlaySound(SoundOthers::Win);
}

void WinPelkDialog::NextClick() {
    if (_leaving)
        return;
    _leaving = true;
    Close();
    ShellLink::PlayButton();
    Prefs::SetCurrentLevel(Prefs::CurrentLevel() + 1);
    ShellLink::LoadScene(Prefs::CurrentLevel() <= Const::TOTAL_LEVEL - 1 ? 2 : 1, true);
}

void WinPelkDialog::MenuClick() {
    if (_leaving)
        return;
    _leaving = true;
    Close();
    ShellLink::PlayButton();
    ShellLink::LoadScene(1, true);
}

void WinPelkDialog::RateClick() {
    ShellLink::PlayButton();
    if (rateGame)
        rateGame(false);
}
