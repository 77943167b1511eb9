#pragma once
// The TTS board: one answer line per question, built from the level record's places (the word-wheel
// lines and boxes with their TTS behaviour), the saved boxes of the newest level, the selection of a
// question (a tap on a box, next / previous, after an answer), the check of a swiped answer, the
// paid hint and box pick, and the end of the level.
#include <string>
#include <vector>

#include "board/BoardOwner.h"
#include "board/Cell.h"
#include "board/CrossedWord.h"
#include "crossword/ClassicGameLevel.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class Compliment;
class LineWord;
class TextPreview;

class ClassicWordRegion : public engine::Behaviour, public BoardOwner {
  public:
    static inline ClassicWordRegion* instance = nullptr;
    static constexpr const char* kPickToast = Cell::kPickToast;
    static constexpr const char* kNoQuestionToast = "Belum ada pertanyaan yang dipilih.";
    static constexpr float kAvailableHeight = 450;

    TextPreview* textPreview = nullptr;
    Compliment* compliment = nullptr;
    engine::Node* lineWordsTr = nullptr;
    engine::Node* parentTr = nullptr;
    engine::Node* rootCanvas = nullptr;
    std::vector<LineWord*> lines;  // index i is question i
    std::vector<CrossedWord> CrossedWords;
    std::vector<int> numbers;  // each question's printed number (ClueNumbers)
    ClassicGameLevel classicGameLevel;
    float cellSize = 80;
    int _selectedWordIndex = 0;
    bool shouldSelectNextAfterLoad = false;
    // The board's size in canvas units before scaling, from the last SetLinesPosition.
    float boardWidth = 0, boardHeight = 0;

    ClassicWordRegion();
    ~ClassicWordRegion() override;

    void Load(const ClassicGameLevel& gameLevel);
    // Question `index`; an empty word for an index that is not one.
    const CrossedWord& GetCrossedWord(int index) const;
    void SetLinesPosition();

    // The printed number of question `index`; 0 for an index that is not one.
    int NumberOf(int index) const;
    // Selects question `index` (a clue picked from the list, a key): false when there is no such
    // question or it is already answered.
    bool SelectQuestion(int index);
    int SelectedIndex() const { return _selectedWordIndex; }

    void SelectInitialWord();
    void SelectNextWord(bool toRight) override;
    void ClearAllSelection() override;
    void SelectWordAndUpdateClue(LineWord* lineWord) override;
    void CheckAnswer(const std::string& checkWord) override;
    bool CheckGameComplete();
    void OnBoxPicked() override { CheckGameComplete(); }
    const char* PickToast() const override { return kPickToast; }

    void HintClick();
    void PickBoxClick();
    void SaveLevelProgress();

    // Checked against the level's words by BoardRules::CheckLevelProgress.
    static std::vector<std::string> GetLevelProgress();
    static void ClearLevelProgress();

    // The selected line, or nullptr when none is.
    LineWord* SelectedLine() const;
    bool IsComplete() const { return _completeReported; }

  private:
    void ShowNumbers();
    bool _completeReported = false;
};
