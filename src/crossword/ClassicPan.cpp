/*
 * Lays the tray's letters out in a ring and keeps their arrangement per level in the stored
 * progress. LoadLetters builds the slots and tiles once the letters are known; UpdateLetters then
 * reuses those tiles for each newly selected question. The shared state is indexes, which gives
 * the tile shown in each slot: placing tiles, spelling panWord and shuffling all go through it.
 * After any change to it, GetPanWord must run so that the preview's word matches the tray.
 */
#include "crossword/ClassicPan.h"

#include <algorithm>
#include <cmath>

#include "board/BoardRules.h"
#include "board/Letters.h"
#include "board/MonoUtils.h"
#include "board/TextPreview.h"
#include "crossword/ClassicLetters.h"
#include "crossword/ClassicLineDrawer.h"
#include "crossword/ShuffleExtension.h"
#include "data/ClassicPrefs.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/time/Tween.h"
#include "shell/Sound.h"
#include "shell/Timer.h"

namespace {

float RandomTilt() {
    return static_cast<float>(engine::Random::Shared().Range(-7, 7));
}

}  // namespace

ClassicPan::~ClassicPan() {
    if (instance == this)
        instance = nullptr;
}

void ClassicPan::Awake() {
    level = ClassicPrefs::CurrentLevel();
}

void ClassicPan::LoadLetters(const std::string& lettersIn) {
    letters = lettersIn;
    _letters = Letters::Split(letters);
    numLetters = static_cast<int>(_letters.size());
    // Without letters the angle step below would have no divisor, and without centerPoint the
    // tiles would have no parent.
    if (numLetters == 0 || !centerPoint) {
        engine::Log::Error("TTS tray of level " + std::to_string(level) + " has no letters");
        return;
    }
    // Settings are picked by letter count: 5 letters take entry 4, and counts beyond the list take
    // its last entry.
    if (!panSettings.empty())
        panSetting = panSettings[static_cast<std::size_t>(
            std::min<int>(numLetters - 1, static_cast<int>(panSettings.size()) - 1))];
    if (imageTr)
        imageTr->size = imageTr->size * panSetting.scale;

    letterLocalPositions.clear();
    for (int j = 0; j < numLetters; ++j) {
        // Slot 0 is at the top and the rest follow anticlockwise; four letters sit at 90, 180, 270
        // and 360 degrees.
        float a = (90.f + j * 360.f / numLetters) * engine::kPi / 180.f;
        letterLocalPositions.push_back(
            {panSetting.letterRadius * std::cos(a), panSetting.letterRadius * std::sin(a), 0});
    }
    RefreshLetterPositions();

    for (int i = 0; i < numLetters; ++i) {
        engine::Node* tile =
            MonoUtils::instance ? engine::Instantiate(MonoUtils::instance->letter, centerPoint) : nullptr;
        if (!tile) {
            engine::Log::Error("No tray letter template on this screen");
            break;
        }
        tile->SetLocalScale(panSetting.letterScale);
        tile->localRotation = RandomTilt();
        engine::Text* text = tile->GetComponentInChildren<engine::Text>(true);
        if (text)
            text->SetText(ClassicLetters::Upper(_letters[static_cast<std::size_t>(i)]));
        letterTexts.push_back(tile);
        // Pushed even when null, so that both lists keep the same tile index.
        letterTextsComponent.push_back(text);
    }
    // The order matters: GetPanWord and PlaceTiles both read the indexes set here.
    TakeArrangement();
    GetPanWord();
    Timer::Schedule(this, 0, [this] { PlaceTiles(); });
}

void ClassicPan::UpdateLetters(const std::string& inputLetter) {
    // The board selects its first question while it loads, before the tray has tiles: LoadLetters
    // follows, and the stored arrangement must not be judged against no tiles at all.
    if (letterTexts.empty())
        return;
    letters = Orvane::Main::ClassicMode::ShuffleExtension::Shuffle(inputLetter);
    _letters = Letters::Split(letters);
    // The number of tiles stays as loaded: a shorter set blanks the remaining tiles, and letters
    // beyond it are not shown.
    for (int i = 0; i < numLetters && i < static_cast<int>(letterTextsComponent.size()); ++i) {
        if (engine::Text* text = letterTextsComponent[static_cast<std::size_t>(i)])
            text->SetText(i < static_cast<int>(_letters.size()) ? ClassicLetters::Upper(_letters[i]) : "");
    }
    TakeArrangement();
    GetPanWord();
    Timer::Schedule(this, 0, [this] { PlaceTiles(); });
}

void ClassicPan::TakeArrangement() {
    // Stored by level, not by question, so all questions of a level share one arrangement.
    indexes = ClassicPrefs::GetPanWordIndexes(level);
    // A stored arrangement must name every tile once, or the tray could not show it.
    if (BoardRules::IsArrangementOf(indexes, numLetters))
        return;
    indexes.clear();
    for (int i = 0; i < numLetters; ++i)
        indexes.push_back(i);
    // A level's first arrangement is always the same one.
    PluginExtension::Shuffle(indexes, static_cast<std::uint64_t>(level));
    // Saved at once, so the next question finds this arrangement instead of making another.
    ClassicPrefs::SetPanWordIndexes(level, indexes);
}

void ClassicPan::PlaceTiles() {
    for (int i = 0; i < static_cast<int>(letterTexts.size()); ++i) {
        int slot = SlotOf(i);
        // A tile that no slot names stays where it is.
        if (slot >= 0)
            letterTexts[static_cast<std::size_t>(i)]->localPosition =
                letterLocalPositions[static_cast<std::size_t>(slot)];
    }
}

void ClassicPan::RefreshLetterPositions() {
    if (!centerPoint)
        return;
    letterPositions.resize(letterLocalPositions.size());
    // These points hold only for centerPoint's current placement; run this again after it moves or
    // scales. Their order is the slot order, which the swipe reports back as indexes.
    for (std::size_t j = 0; j < letterLocalPositions.size(); ++j)
        letterPositions[j] = centerPoint->TransformPoint(letterLocalPositions[j]);
    if (ClassicLineDrawer::instance)
        ClassicLineDrawer::instance->letterPositions = letterPositions;
}

int ClassicPan::SlotOf(int tile) const {
    // The inverse of indexes: with {2, 0, 1}, slot 0 shows tile 2, and tile 0 is in slot 1.
    return BoardRules::SlotOf(indexes, tile);
}

void ClassicPan::GetPanWord() {
    std::vector<std::string> slots;
    // Reads in slot order: letters A, B, C with indexes {2, 0, 1} spell "CAB".
    for (int j = 0; j < numLetters && j < static_cast<int>(indexes.size()); ++j) {
        int tile = indexes[static_cast<std::size_t>(j)];
        if (tile >= 0 && tile < static_cast<int>(_letters.size()))
            slots.push_back(_letters[static_cast<std::size_t>(tile)]);
    }
    panWord = ClassicLetters::Join(slots);
    if (textPreview)
        textPreview->word = ClassicLetters::Upper(panWord);
}

void ClassicPan::GetShuffeWord() {
    // With fewer than two tiles the loop below would never find a different order and would not
    // end.
    if (indexes.size() < 2)
        return;  // no other arrangement exists
    const std::vector<int> before = indexes;
    // A shuffle can return the same order, which would look as if the button did nothing, so it is
    // repeated until something moves.
    while (indexes == before)
        PluginExtension::Shuffle(indexes);
    GetPanWord();
}

void ClassicPan::Shuffle() {
    // A word typed before the shuffle named slots whose letters now move: it goes.
    if (ClassicLineDrawer::instance && ClassicLineDrawer::instance->IsTyping())
        ClassicLineDrawer::instance->CancelDrag();
    // Updates indexes first; the save and the moves below both use the new order.
    GetShuffeWord();
    ClassicPrefs::SetPanWordIndexes(level, indexes);
    for (int i = 0; i < static_cast<int>(letterTexts.size()); ++i) {
        int slot = SlotOf(i);
        if (slot < 0)
            continue;
        engine::Node* tile = letterTexts[static_cast<std::size_t>(i)];
        // Slots stay fixed and only tiles travel, so the swipe's letter positions need no refresh.
        engine::Tween::MoveLocalTo(tile, letterLocalPositions[static_cast<std::size_t>(slot)],
                                   kShuffleSeconds)
            .SetOwner(this);
        tile->localRotation = RandomTilt();
    }
    Sound::PlayButton(Sound::Button::Default);
}
