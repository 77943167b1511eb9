/*
 * Spreads a level word's letters over slots on a circle and keeps their order as a permutation in
 * indexes. Tiles in letterTexts are numbered by letter but positions by slot, so SlotOf translates
 * whenever a tile is placed. Load builds slots, tiles and order; Shuffle changes the order and
 * slides the tiles. Both go through GetPanWord, which keeps panWord and the preview's word in step
 * with indexes. The level number has to be set before Load, which uses it for the stored order and
 * the shuffle seed.
 */
#include "wordwheel/Pan.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "board/BoardRules.h"
#include "board/Letters.h"
#include "board/LineDrawer.h"
#include "board/MonoUtils.h"
#include "board/TextPreview.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"
#include "shell/Sound.h"

namespace {

// The casts matter: isspace is undefined for negative char values, which bytes of accented letters
// can be. Text of spaces alone comes back empty.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Upper case of the a-z letters; other letters stay as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

float RandomTilt() {
    return static_cast<float>(engine::Random::Shared().Range(-7, 7));
}

}  // namespace

Pan::~Pan() {
    if (instance == this)
        instance = nullptr;
}

void Pan::Awake() {
    level = Prefs::CurrentLevel();
}

void Pan::Load(const GameLevel& levelRecord) {
    gameLevel = levelRecord;
    // Letters, not bytes: the grid counts "méja" as four boxes, so the wheel has four tiles.
    const std::vector<std::string> letters = Letters::Split(Trim(gameLevel.word));
    numLetters = static_cast<int>(letters.size());
    letterPositions.clear();
    letterLocalPositions.clear();
    // Load may run again on the same wheel, so the earlier tiles are destroyed before new ones are
    // made.
    for (engine::Node* old : letterTexts)
        engine::Node::Destroy(old);
    letterTexts.clear();
    if (numLetters == 0 || !centerPoint) {
        engine::Log::Error("Wheel of level " + std::to_string(level) + " has no letters");
        return;
    }
    // Entry n - 1 serves n letters, capped at the last: with five entries, 3 letters take entry 2
    // and 8 letters take entry 4. An empty list keeps panSetting as it is.
    if (!panSettings.empty())
        panSetting = panSettings[static_cast<std::size_t>(
            std::min<int>(numLetters - 1, static_cast<int>(panSettings.size()) - 1))];
    // The scale multiplies the present size, so applying it on each Load would compound it.
    if (imageTr && !_loaded)
        imageTr->size = imageTr->size * panSetting.scale;
    _loaded = true;

    for (int s = 0; s < numLetters; ++s) {
        // Slot 0 sits at the top and the slots run counter-clockwise: four letters land at 90,
        // 180, 270 and 360 degrees, that is top, left, bottom and right.
        float a = (90.f + s * 360.f / numLetters) * engine::kPi / 180.f;
        engine::Vec3 local{panSetting.letterRadius * std::cos(a), panSetting.letterRadius * std::sin(a), 0};
        letterLocalPositions.push_back(local);
    }
    RefreshLetterPositions();

    for (int i = 0; i < numLetters; ++i) {
        engine::Node* node =
            MonoUtils::instance ? engine::Instantiate(MonoUtils::instance->letter, centerPoint) : nullptr;
        if (!node) {
            engine::Log::Error("No wheel letter template on this screen");
            break;
        }
        node->SetLocalScale(panSetting.letterScale);
        node->localRotation = RandomTilt();
        if (auto* text = node->GetComponentInChildren<engine::Text>(true))
            text->SetText(Upper(letters[static_cast<std::size_t>(i)]));
        letterTexts.push_back(node);
    }

    indexes = storesOrder ? Prefs::GetPanWordIndexes(level) : std::vector<int>{};
    // A stored order that is not a permutation of the letters cannot be shown either.
    if (!BoardRules::IsArrangementOf(indexes, numLetters)) {
        indexes.clear();
        for (int i = 0; i < numLetters; ++i)
            indexes.push_back(i);
        // Seeding with the level number makes the starting order depend on the level, not on the
        // shared random state.
        engine::Random seeded(static_cast<std::uint64_t>(level));
        seeded.Shuffle(indexes);
        if (storesOrder)
            Prefs::SetPanWordIndexes(level, indexes);
    }
    GetPanWord();
    // Reads indexes when it runs, not when it is scheduled, so the tiles take the order in force
    // by then.
    Schedule(0, [this] {
        for (int i = 0; i < static_cast<int>(letterTexts.size()); ++i) {
            int s = SlotOf(i);
            if (s >= 0)
                letterTexts[static_cast<std::size_t>(i)]->localPosition =
                    letterLocalPositions[static_cast<std::size_t>(s)];
        }
    });
}

void Pan::RefreshLetterPositions() {
    if (!centerPoint)
        return;
    letterPositions.resize(letterLocalPositions.size());
    // Local positions are the lasting record; world positions are derived from them again each
    // time the wheel has moved.
    for (std::size_t s = 0; s < letterLocalPositions.size(); ++s)
        letterPositions[s] = centerPoint->TransformPoint(letterLocalPositions[s]);
    if (LineDrawer::instance)
        LineDrawer::instance->letterPositions = letterPositions;
}

// With indexes {2, 0, 1}, letter 2 is in slot 0 and letter 0 in slot 1. Callers skip a negative
// result.
int Pan::SlotOf(int letterIndex) const {
    return BoardRules::SlotOf(indexes, letterIndex);
}

// For the word "kata" and indexes {2, 0, 3, 1} this gives "tkaa". panWord keeps the stored case;
// the preview gets upper case.
void Pan::GetPanWord() {
    const std::vector<std::string> letters = Letters::Split(Trim(gameLevel.word));
    panWord.clear();
    for (int index : indexes) {
        if (index >= 0 && index < static_cast<int>(letters.size()))
            panWord += letters[static_cast<std::size_t>(index)];
    }
    if (textPreview)
        textPreview->word = Upper(panWord);
}

void Pan::GetShuffeWord() {
    // Fewer than two letters have no other order, and the loop below would never end.
    if (indexes.size() < 2)
        return;
    const std::vector<int> before = indexes;
    engine::Random& random = engine::Random::Shared();
    // Repeats until the order differs, so {0, 1} has to become {1, 0}. It compares indexes, not
    // letters: a word with repeated letters may still read the same.
    while (indexes == before)
        random.Shuffle(indexes);
    GetPanWord();
}

void Pan::Shuffle() {
    // A word typed before the shuffle named slots whose letters now move: it goes.
    if (LineDrawer::instance && LineDrawer::instance->IsTyping())
        LineDrawer::instance->CancelDrag();
    // The new order comes first, since both the save and the tile targets below are taken from
    // indexes.
    GetShuffeWord();
    if (storesOrder)
        Prefs::SetPanWordIndexes(level, indexes);
    for (int i = 0; i < static_cast<int>(letterTexts.size()); ++i) {
        int s = SlotOf(i);
        if (s < 0)
            continue;
        engine::Node* letter = letterTexts[static_cast<std::size_t>(i)];
        // Only tiles move between slots; the slots stay put, so the swipe's positions need no
        // refresh.
        engine::Tween::MoveLocalTo(letter, letterLocalPositions[static_cast<std::size_t>(s)], kShuffleSeconds)
            .SetOwner(this);
        letter->localRotation = RandomTilt();
    }
    Sound::PlayButton(Sound::Button::Default);
}
