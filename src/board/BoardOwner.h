#pragma once
// The board a line or a box belongs to: the word-wheel grid or the TTS board. Lines, boxes and the
// swipe ask it what differs between the two rather than reaching either screen.
#include <string>

class LineWord;

class BoardOwner {
  public:
    virtual ~BoardOwner() = default;

    // A released swipe's word.
    virtual void CheckAnswer(const std::string& word) = 0;
    // A picked box opened: the board sees whether it is complete now.
    virtual void OnBoxPicked() = 0;
    // The ask the box pick shows while it is armed.
    virtual const char* PickToast() const = 0;
    // Whether an opened pick counts against the level's stars.
    virtual bool CountsPicks() const { return false; }

    // Selection, on the TTS board only: clear every line, report the selected line, move to the next
    // unanswered question.
    virtual void ClearAllSelection() {}
    virtual void SelectWordAndUpdateClue(LineWord* line) {}
    virtual void SelectNextWord(bool toRight) {}
};
