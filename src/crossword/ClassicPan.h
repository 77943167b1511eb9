#pragma once
// The TTS letter tray: the selected question's letters (answer and fillers) on a small wheel. Built
// once per screen for the first question shown; later questions keep its slots and put their own
// letters, freshly shuffled, on the tiles. Which tile sits in which slot is stored per level and can
// be reshuffled.
#include <string>
#include <vector>

#include "board/LetterRing.h"
#include "board/PanSetting.h"
#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"

class TextPreview;

using ClassicPanSetting = PanSetting;

class ClassicPan : public engine::Behaviour, public LetterRing {
  public:
    static inline ClassicPan* instance = nullptr;
    static constexpr float kShuffleSeconds = 0.15f;

    int numLetters = 0;
    std::string panWord;                             // the letters slot by slot
    std::string letters;                             // tile i shows letter i
    std::vector<engine::Vec3> letterPositions;       // world position of each slot
    std::vector<engine::Vec3> letterLocalPositions;  // around centerPoint
    std::vector<engine::Node*> letterTexts;          // the tiles
    std::vector<engine::Text*> letterTextsComponent;
    std::vector<int> indexes;  // slot j holds tile indexes[j]
    int level = 0;
    ClassicPanSetting panSetting;
    engine::Node* centerPoint = nullptr;
    engine::Node* imageTr = nullptr;
    TextPreview* textPreview = nullptr;
    std::vector<ClassicPanSetting> panSettings;  // entry k for k + 1 letters, the last for more

    ClassicPan() { instance = this; }
    ~ClassicPan() override;

    void Awake() override;
    void LoadLetters(const std::string& letters);
    void UpdateLetters(const std::string& inputLetter);
    void GetPanWord();
    void GetShuffeWord();
    void Shuffle();
    // The slot now holding tile i (-1 when none).
    int SlotOf(int tile) const;
    // Slots follow the tray where it is drawn now (the window may have been resized).
    void RefreshLetterPositions() override;

  private:
    // The stored arrangement of the level, or its seeded first one when the stored one does not fit.
    void TakeArrangement();
    void PlaceTiles();
    std::vector<std::string> _letters;  // `letters`, letter by letter
};
