/*
 * Runs a box of the board: its shown state, its letter's pop-in, its selection and the paid pick
 * that opens it. Cells at the same position share the shown state of the one registered in
 * GameState::mainCells, so opening either opens both. A pick goes from ArmPick, which sets
 * GameState::enablePickBox, through a click handler to OpenPicked, which takes the coins and shows
 * the letter; the board is told only after that succeeds.
 */
#include "board/Cell.h"

#include <algorithm>
#include <limits>

#include "board/BoardOwner.h"
#include "board/GameState.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Text.h"
#include "services/AnalyticsHelper.h"
#include "shell/DialogController.h"
#include "shell/Settings.h"
#include "shell/ShortOfCoins.h"
#include "shell/Toast.h"

// Falls back to this cell when its position has no entry or a null one, so callers never get null.
// The cast lets const readers share the lookup with code that writes to the result.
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

// Made on first use and kept, so later calls return the same node; null while MonoUtils or its
// prefab is missing. The letter's own scale goes on the child, leaving the outer node's scale free
// for Animate.
engine::Node* Cell::LetterText() {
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

// Scale 0 hides the letter until the "show" trigger scales it up. Without an Animator nothing
// would do that, so the scale goes straight to 1.
void Cell::Animate() {
    ShowText();
    if (!letterText)
        return;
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
    if (!GameState::enablePickBox || IsShown() || DialogController::IsDialogOnScreen())
        return;
    if (board)
        Toast::Dismiss(board->PickToast());  // its ask is answered
    CPlayerPrefs::SaveTogether together;     // the coins and the box they bought
    if (OpenPicked() && board)
        board->OnBoxPicked();
}

bool Cell::OpenPicked() {
    // Disarmed before the payment, so one arming allows one attempt: after a failed debit the
    // player has to arm again.
    GameState::enablePickBox = false;
    // The pick is paid when its box opens, so a pick left unused (the screen closed, the game killed)
    // costs nothing.
    // Coins spent since the pick was armed (a hint) leave it unpaid: say so rather than nothing.
    const int cost = ConfigController::Config().pickBoxCost;
    if (!CurrencyController::DebitBalance(cost)) {
        ShortOfCoins::Show(cost);
        return false;
    }
    // Counted where it is paid: an armed pick that is cancelled or unpaid was no pick.
    AnalyticsHelper::TrackEvent("PickBoxUsed");
    if (board && board->CountsPicks())
        Prefs::AddToNumPick(Prefs::CurrentLevel());
    ShowAnswer();
    return true;
}

// While a pick is armed, tapping a box already shown only selects its word and leaves the pick
// armed for another box.
void Cell::OnCellClickClassic() {
    if (!GameState::enablePickBox || IsShown()) {
        SelectWithClick();
        return;
    }
    CPlayerPrefs::SaveTogether together;
    if (OpenPicked() && board)
        board->OnBoxPicked();
}

void Cell::SelectWithClick() {
    Cell* c = Canonical();
    if (c->parentHorizontal && c->parentVertical) {
        // Where two lines cross, each tap switches direction: a false flag selects the horizontal
        // word and turns true, and the next tap selects the vertical one. The flag sits on the
        // canonical cell, so taps on either crossing cell alternate together.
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
        // In high contrast the selected boxes are a pale teal, under which their dark letters stand out.
        cellUi->color = !isSelected                ? engine::Color::White()
                        : Settings::HighContrast() ? engine::Color{0.72f, 0.93f, 0.95f, 1}
                                                   : engine::Color{0, 0.67f, 0.73f, 1};
}

void Cell::OnDisable() {
    parentHorizontal = nullptr;
    parentVertical = nullptr;
}

// Only checks that the balance covers the price, an exact match being enough; the coins are taken
// in OpenPicked.
void Cell::ArmPick(const char* toast) {
    const int cost = ConfigController::Config().pickBoxCost;
    if (CurrencyController::GetBalance() < cost) {
        ShortOfCoins::Show(cost);
        return;
    }
    Toast::ShowMessage(toast, 3);
    GameState::enablePickBox = true;
}

// Compares squared distances, as only their order matters: offsets of 3 and 4 give 25. Inactive
// cells are skipped, and `tapped` is returned when no cell qualifies.
Cell* Cell::NearestToFinger(Cell* tapped) {
    const engine::Vec3 finger = engine::Input::Get().GetPointerWorld();
    Cell* best = tapped;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [position, cell] : GameState::mainCells) {
        if (!cell || !cell->GetNode()->IsActiveInHierarchy())
            continue;
        engine::Vec3 at = cell->GetNode()->GetWorldPosition();
        float dx = at.x - finger.x, dy = at.y - finger.y;
        float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}

void Cell::FitTapAreas(float cellSize, float minSide) {
    for (const auto& [position, cell] : GameState::mainCells) {
        if (!cell)
            continue;
        engine::Node* node = cell->GetNode();
        const float canvasPerUnit = node->GetLossyScale().x;
        float side = cellSize;
        // Dividing by the node's scale turns `minSide` into local units. With cellSize 80 and
        // minSide 60, a scale of 0.5 gives max(80, 120) = 120, while a scale of 1 keeps 80. A
        // scale of zero would divide by zero, so it keeps cellSize.
        if (canvasPerUnit > 0)
            side = std::max(cellSize, minSide / canvasPerUnit);
        node->size = {side, side};
        // The "Box" child stays at cellSize, so only the node around it grows.
        if (engine::Node* box = node->Find("Box"))
            box->size = {cellSize, cellSize};
    }
}
