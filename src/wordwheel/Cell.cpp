/*
 * Shows, picks and selects one square of the board. Several Cell objects may stand at one
 * position, so the shown flag, the revealed letter and the choice of word go through the canonical
 * cell that GameState::mainCells holds for it. A tap either spends an armed pick to reveal the
 * letter or, on a classic board, selects a word through the cell.
 */
#include "wordwheel/Cell.h"

#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Text.h"
#include "shell/ShortOfCoins.h"
#include "wordwheel/GameState.h"
#include "wordwheel/LineWord.h"
#include "wordwheel/MainController.h"
#include "wordwheel/MonoUtils.h"
#include "wordwheel/WordRegion.h"

// Falls back to this cell when the map has no entry, or a null one, for the position, so callers
// never get null.
Cell* Cell::Canonical() const {
    auto found = GameState::mainCells.find(position);
    return found != GameState::mainCells.end() && found->second ? found->second : const_cast<Cell*>(this);
}

bool Cell::IsShown() const {
    Cell* canonical = Canonical();
    return canonical == this ? _isShown : canonical->_isShown;
}

void Cell::SetIsShown(bool shown) {
    Canonical()->_isShown = shown;
}

engine::Node* Cell::LetterText() {
    // The letter node is created on first use and then kept. Until MonoUtils and its prefab exist
    // this returns null, and a later call tries again.
    if (letterText || !MonoUtils::instance || !MonoUtils::instance->cellLetter)
        return letterText;
    letterText = engine::Instantiate(MonoUtils::instance->cellLetter, GetNode());
    if (letterText && letterText->GetChildCount() > 0)
        letterText->GetChild(0)->SetLocalScale(letterScale);
    return letterText;
}

void Cell::ShowText() {
    if (!LetterText())
        return;
    letterText->SetActive(true);
    if (letterText->GetChildCount() > 0) {
        if (auto* text = letterText->GetChild(0)->GetComponentInChildren<engine::Text>(true))
            text->SetText(letter);
    }
}

void Cell::Animate() {
    ShowText();
    if (!letterText)
        return;
    // Starts invisible for the "show" trigger; without an Animator nothing would bring the scale
    // back, so it is set to 1 directly.
    letterText->SetLocalScale(0);
    if (auto* anim = letterText->GetComponent<engine::Animator>())
        anim->SetTrigger("show");
    else
        letterText->SetLocalScale(1);
}

void Cell::ShowAnswer() {
    Cell* canonical = Canonical();
    canonical->SetIsShown(true);
    canonical->Animate();
}

void Cell::OnCellClick() {
    if (isClassic) {
        OnCellClickClassic();
        return;
    }
    // These early exits leave the pick armed; past this point it is used up, even when the payment
    // below fails.
    if (!GameState::enablePickBox || IsShown() || MainController::IsDialogOnScreen())
        return;
    GameState::enablePickBox = false;
    // The pick is paid when its box opens, so a pick left unused (the screen closed, the game killed)
    // costs nothing.
    // Coins spent since the pick was armed (a hint) leave it unpaid: say so rather than nothing.
    const int cost = ConfigController::Config().pickBoxCost;
    if (!CurrencyController::DebitBalance(cost)) {
        ShortOfCoins::Show(cost);
        return;
    }
    if (WordRegion::instance && !WordRegion::instance->isDailyChallenge)
        Prefs::AddToNumPick(Prefs::CurrentLevel());
    // The letter must be marked shown before CheckGameComplete runs.
    ShowAnswer();
    if (WordRegion::instance)
        WordRegion::instance->CheckGameComplete();
}

void Cell::OnCellClickClassic() {
    // Without an armed pick, or on a cell already shown, a classic tap selects a word. No coins
    // are debited here; onClassicPicked tells the owner that the pick was used.
    if (!GameState::enablePickBox || IsShown()) {
        SelectWithClick();
        return;
    }
    GameState::enablePickBox = false;
    ShowAnswer();
    if (onClassicPicked)
        onClassicPicked();
}

void Cell::SelectWithClick() {
    Cell* c = Canonical();
    if (c->parentHorizontal && c->parentVertical) {
        // At a crossing, taps alternate between the two words: with the flag false the first tap
        // selects the horizontal word and sets it, the second selects the vertical one and clears
        // it.
        bool wasHorizontal = c->isHorizontalSelected;
        c->isHorizontalSelected = !wasHorizontal;
        (wasHorizontal ? c->parentVertical : c->parentHorizontal)->SelectWord();
    } else if (c->parentHorizontal) {
        c->parentHorizontal->SelectWord();
    } else if (c->parentVertical) {
        c->parentVertical->SelectWord();
    }
}

void Cell::SelectCell() {
    isSelected = true;
    UpdateCellSelectedColor();
}

void Cell::UnselectCell() {
    isSelected = false;
    UpdateCellSelectedColor();
}

void Cell::UpdateCellSelectedColor() {
    if (cellUi)
        cellUi->color = isSelected ? engine::Color{0, 0.67f, 0.73f, 1} : engine::Color::White();
}

void Cell::OnDisable() {
    // With both parents cleared, SelectWithClick finds no word to select through this cell.
    parentHorizontal = nullptr;
    parentVertical = nullptr;
}
