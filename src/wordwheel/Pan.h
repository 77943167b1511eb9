#pragma once
// The letter wheel: the level's letters on a circle, in a stored order the player can shuffle.
#include <string>
#include <vector>

#include "board/LetterRing.h"
#include "board/PanSetting.h"
#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "wordwheel/GameLevel.h"

class TextPreview;

class Pan : public engine::Behaviour, public LetterRing {
  public:
    static inline Pan* instance = nullptr;

    int numLetters = 0;
    std::string panWord;  // letters in slot order, case as stored
    GameLevel gameLevel;
    std::vector<engine::Vec3> letterPositions;       // world position of each slot
    std::vector<engine::Vec3> letterLocalPositions;  // around centerPoint
    std::vector<engine::Node*> letterTexts;          // letter i of the level word at index i
    std::vector<int> indexes;                        // slot s shows letter indexes[s]
    int level = 0;
    // The order is stored for the level and comes back when it reopens; the daily challenge keeps none,
    // so that it never writes over the order of the level with its index.
    bool storesOrder = true;
    PanSetting panSetting;
    engine::Node* centerPoint = nullptr;
    engine::Node* imageTr = nullptr;
    TextPreview* textPreview = nullptr;
    std::vector<PanSetting> panSettings;  // entry n - 1 for n letters, the last for more

    Pan() { instance = this; }
    ~Pan() override;

    void Awake() override;
    void Load(const GameLevel& level);
    void Shuffle();
    void GetPanWord();
    void GetShuffeWord();
    // The slot now holding letter i.
    int SlotOf(int letterIndex) const;
    // Takes the slots' world positions from the wheel as it is now laid out (the wheel moves when the
    // window changes size) and hands them to the swipe.
    void RefreshLetterPositions() override;

    static constexpr float kShuffleSeconds = 0.15f;

  private:
    bool _loaded = false;
};
