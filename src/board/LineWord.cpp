/*
 * Builds one answer line as a row or column of boxes, registers them by board position, and reads
 * or changes which are shown and selected. Build comes first, since the other methods walk the
 * cells it creates. At a crossing each line keeps its own Cell, but only the first one registered
 * stays visible, so text, selection and flashing go through Canonical(). IsShown also refreshes
 * isInternalShown, which SelectWord and UnselectWord read without recomputing.
 */
#include "board/LineWord.h"

#include "board/BoardOwner.h"
#include "board/Cell.h"
#include "board/GameState.h"
#include "board/Letters.h"
#include "board/MonoUtils.h"
#include "data/Const.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/time/Tween.h"

void LineWord::Build(bool rtl) {
    RTL = rtl;
    const std::vector<std::string> letters = Letters::Split(answer);
    numLetters = static_cast<int>(letters.size());
    cells.clear();
    cells.reserve(letters.size());
    if (!MonoUtils::instance) {
        engine::Log::Error("LineWord " + answer + ": no cell template on this screen");
        return;
    }
    const float pitch = cellSize * Const::CELL_GAP_COEF + cellSize;
    const int x = crossedWord.position.x, y = crossedWord.position.y;
    // Only columns use this: they run down the board, or up when RTL. From (3, 5) the third letter
    // lands on (3, 3), or on (3, 7) with RTL. Rows place letter 0 leftmost in both cases.
    const int d = RTL ? 1 : -1;
    for (int i = 0; i < numLetters; ++i) {
        engine::Node* node = engine::Instantiate(MonoUtils::instance->cell, GetNode());
        Cell* cell = node ? node->GetComponent<Cell>() : nullptr;
        if (!cell) {
            engine::Log::Error("Cell template has no Cell");
            return;
        }
        cell->isClassic = isClassic;
        cell->board = board;
        cell->letter = letters[static_cast<std::size_t>(i)];
        cell->letterScale = cellSize / 100;
        if (cell->letterText && cell->letterText->GetChildCount() > 0)
            cell->letterText->GetChild(0)->SetLocalScale(cell->letterScale);
        node->size = {cellSize, cellSize};
        node->SetLocalScale(1);
        if (crossedWord.horizontal) {
            cell->position = Position(x + i, y);
            node->localPosition = {pitch * i, 0, 0};
        } else {
            cell->position = Position(x, y + d * i);
            node->localPosition = {0, pitch * d * i, 0};
        }
        cells.push_back(cell);
    }
    for (Cell* cell : cells) {
        // try_emplace keeps a box that an earlier line put at this position; this line's duplicate
        // is then hidden but stays in cells, so indexes still match the letters. The parent is set
        // on the registered box, which at a crossing of a row and a column ends up knowing both.
        auto [it, added] = GameState::mainCells.try_emplace(cell->position, cell);
        if (!added)
            cell->GetNode()->SetActive(false);
        Cell* canonical = it->second;
        if (crossedWord.horizontal)
            canonical->parentHorizontal = this;
        else
            canonical->parentVertical = this;
    }
}

void LineWord::SetProgress(const std::string& progress) {
    const std::u16string marks = Letters::Of(progress);  // one mark per box, counted as the fit check does
    // Stops at the shorter of the two, so a short or empty string leaves the remaining boxes as
    // they are.
    for (std::size_t i = 0; i < cells.size() && i < marks.size(); ++i) {
        if (marks[i] == u'1') {
            cells[i]->SetIsShown(true);
            cells[i]->Canonical()->ShowText();
        }
    }
    for (Cell* cell : cells)
        cell->UnselectCell();
}

void LineWord::ShowAnswer() {
    for (Cell* cell : cells) {
        if (!cell->IsShown())
            cell->ShowAnswer();
    }
}

void LineWord::ShowHint() {
    Cell* target = nullptr;
    // An RTL row is still stored left to right, so its hints open from the last cell, the
    // rightmost, backwards.
    if (RTL && crossedWord.horizontal) {
        for (auto it = cells.rbegin(); it != cells.rend() && !target; ++it) {
            if (!(*it)->IsShown())
                target = *it;
        }
    } else {
        for (Cell* cell : cells) {
            if (!cell->IsShown()) {
                target = cell;
                break;
            }
        }
    }
    if (target)
        ShowHint(target);
}

void LineWord::ShowHint(Cell* cell) {
    cell->ShowAnswer();
    // Checked after the box is opened, because this letter may be the one that completes the line.
    if (IsShown() && isClassic && board)
        board->SelectNextWord(true);
}

bool LineWord::IsShown() {
    isInternalShown = true;
    for (Cell* cell : cells) {
        if (!cell->IsShown()) {
            isInternalShown = false;
            break;
        }
    }
    return isInternalShown;
}

std::string LineWord::ProgressString() const {
    std::string out;
    out.reserve(cells.size());
    // A box opened through the crossing line counts here too. Three boxes with only the middle one
    // shown give "010", which SetProgress reads back in the same order.
    for (const Cell* cell : cells)
        out.push_back(cell->IsShown() ? '1' : '0');
    return out;
}

void LineWord::SelectWord() {
    if (!isClassic || isInternalShown)
        return;
    // Cleared before this line is marked, so that the clearing cannot undo the marks set below.
    if (board)
        board->ClearAllSelection();
    isSelected = true;
    for (Cell* cell : cells)
        cell->Canonical()->SelectCell();
    if (board)
        board->SelectWordAndUpdateClue(this);
}

void LineWord::UnselectWord(bool bypassShownCheck) {
    // A completed line is normally left alone; bypassShownCheck lets the caller unselect it
    // anyway.
    if (!isClassic || (isInternalShown && !bypassShownCheck))
        return;
    isSelected = false;
    for (Cell* cell : cells)
        cell->Canonical()->UnselectCell();
}

void LineWord::Flash() {
    float delay = 0;
    for (Cell* cell : cells) {
        engine::Node* letter = cell->Canonical()->letterText;
        if (!letter || !letter->IsActiveSelf())
            continue;
        // A show animation (or an earlier flash) still running ends first.
        engine::Tween::KillAll(letter, true);
        letter->SetLocalScale(1);
        // Both halves are scheduled at once, the second delayed until the first ends. The second
        // letter swells from 0.04 s to 0.19 s and settles by 0.34 s. Hidden letters are skipped
        // without adding delay, so they leave no pause in the wave.
        engine::Tween::ScaleTo(letter, 1.25f, kFlashSeconds / 2)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutQuad);
        engine::Tween::ScaleTo(letter, 1.f, kFlashSeconds / 2)
            .SetDelay(delay + kFlashSeconds / 2)
            .SetEase(engine::Ease::InQuad);
        delay += kFlashStagger;
    }
}
