// The TTS board's parts that need no screen: placed words and tray letters, the shuffles, the saved
// progress check, and how the board is fitted into its area.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardRules.h"
#include "board/Cell.h"
#include "board/GameState.h"
#include "board/Letters.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "crossword/ClassicInGameCrosswordGenerator.h"
#include "crossword/ClassicWordRegion.h"
#include "crossword/ShuffleExtension.h"
#include "data/StoreFixture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "wordwheel/WordRegion.h"

namespace {

using Orvane::Main::ClassicMode::ClassicInGameCrosswordGenerator;
namespace ShuffleExtension = Orvane::Main::ClassicMode::ShuffleExtension;

// Builds a level from parallel lists: entry i of the answers, x, y and direction describes one
// word, so the lists must have equal lengths.
ClassicGameLevel Level(std::vector<std::string> answers, std::vector<int> x, std::vector<int> y,
                       std::vector<bool> horizontal, int maxlength, std::string extra = "") {
    ClassicGameLevel level;
    level.extraLetters = std::move(extra);
    // Sized from the answers, so this has to run before they are moved into the level.
    level.clues.assign(answers.size(), "petunjuk");
    level.answers = std::move(answers);
    level.positionx = std::move(x);
    level.positiony = std::move(y);
    level.isHorizontal = std::move(horizontal);
    level.maxlength = maxlength;
    return level;
}

TEST(ClassicGenerator, TrayLettersAreTheAnswerThenTheFillerPool) {
    ClassicInGameCrosswordGenerator generator;
    std::vector<CrossedWord> words =
        generator.Generate(Level({"ABC", "DE", "FGHI"}, {0, 2, 0}, {5, 6, 1}, {true, false, true}, 4, "XY"));
    ASSERT_EQ(words.size(), 3u);
    // Pools: XYABC, XYABCDE, XYABCDEFGHI.
    EXPECT_EQ(words[0].letters, "ABCX");
    // DE is two letters short of the maxlength of 4, so the first two letters of its pool, X and
    // Y, follow it; the extra letters stand ahead of the answers' own.
    EXPECT_EQ(words[1].letters, "DEXY");
    EXPECT_EQ(words[2].letters, "FGHI");  // as long as maxlength: no fillers
    EXPECT_EQ(words[1].position, Position(2, 6));
    EXPECT_FALSE(words[1].horizontal);
    EXPECT_EQ(words[1].clue, "petunjuk");
    EXPECT_EQ(words, generator.crossedWords);
}

TEST(ClassicGenerator, FillersCountLettersNotBytes) {
    ClassicInGameCrosswordGenerator generator;
    // "É" is two bytes and one letter: the tray of four letters takes exactly one filler letter.
    std::vector<CrossedWord> words = generator.Generate(Level({"KAFÉ"}, {0}, {0}, {true}, 5, "ÜX"));
    // KAFÉ has four letters but five bytes: counted in bytes it would already fill the tray of 5
    // and get no filler. The filler Ü is two bytes as well and must arrive whole.
    EXPECT_EQ(words[0].letters, "KAFÉÜ");
}

TEST(ClassicShuffle, AStringComesBackAsAPermutationAndShortOnesUnchanged) {
    EXPECT_EQ(ShuffleExtension::Shuffle(""), "");
    EXPECT_EQ(ShuffleExtension::Shuffle("A"), "A");
    EXPECT_EQ(ShuffleExtension::Shuffle("É"), "É");
    std::string letters = "KATAÉBU";
    std::string shuffled = ShuffleExtension::Shuffle(letters);
    // Sorted lists of whole letters are compared, so a lost or doubled letter, or an É split into
    // its bytes, fails. The order itself is not checked, since a shuffle may return its input.
    std::vector<std::string> a = Letters::Split(letters), b = Letters::Split(shuffled);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

TEST(ClassicShuffle, ASeedGivesTheSameOrderEveryTime) {
    // The copies are taken before any shuffle, so all three start from the same order.
    std::vector<int> first{0, 1, 2, 3, 4, 5}, again = first, other = first;
    PluginExtension::Shuffle(first, 7);
    PluginExtension::Shuffle(again, 7);
    PluginExtension::Shuffle(other, 8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    std::vector<int> one{0};
    PluginExtension::Shuffle(one, 7);
    EXPECT_EQ(one, std::vector<int>{0});
}

// Progress holds one entry per word and one character per letter: KATA needs four and API three. A
// missing or surplus entry fails just as a wrong length does.
TEST(ClassicProgressCheck, EveryEntryMustBeAsLongAsItsWordInLetters) {
    const std::vector<std::string> words{"KATA", "API"};
    const struct {
        std::vector<std::string> progress;
        bool fits;
    } cases[] = {
        {{"0100", "100"}, true}, {{"0000", "111"}, true}, {{"01000", "100"}, false},
        {{"010", "100"}, false}, {{"0100"}, false},       {{"0100", "100", "0"}, false},
        {{"0100", "10"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardRules::CheckLevelProgress(c.progress, words), c.fits) << c.progress[0];
    // A letter of two bytes is one box.
    EXPECT_TRUE(BoardRules::CheckLevelProgress({"0000"}, {"KAFÉ"}));
    // Five characters match the byte count of KAFÉ, so a check by bytes would accept this.
    EXPECT_FALSE(BoardRules::CheckLevelProgress({"00000"}, {"KAFÉ"}));
}

// A bare board: the line and box templates and the board object, no screen around them.
class BoardFit : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine = std::make_unique<engine::Engine>();
        engine->SetScreenSize(1080, 1920);
        // The builder runs when the scene is loaded, and that is what sets region; the tests can
        // use it only after LoadScene below.
        engine->scenes.Register(5, "Board", [this](engine::Node* root) {
            auto* mono = root->AddComponent<MonoUtils>();
            mono->cell = [](engine::Node* p) {
                engine::Node* n = engine::Node::Create("Cell", p);
                n->AddComponent<Cell>();
                return n;
            };
            mono->lineWord = [](engine::Node* p) {
                engine::Node* n = engine::Node::Create("LineWord", p);
                n->AddComponent<LineWord>();
                return n;
            };
            region = root->AddComponent<ClassicWordRegion>();
            region->parentTr = engine::Node::Create("Panel", root);
            region->lineWordsTr = engine::Node::Create("Lines", region->parentTr);
            region->rootCanvas = root;
        });
        engine->scenes.LoadScene(5);
        // The map is static and outlives a test's engine, so boxes of an earlier board must not
        // stay in it.
        GameState::mainCells = {};
    }
    std::unique_ptr<engine::Engine> engine;
    ClassicWordRegion* region = nullptr;
};

TEST_F(BoardFit, SmallBoardsKeepScaleOneLargeOnesShrinkToWidthOrHeight) {
    // The step from one box to the next: a box of 80 plus a gap of 8%, 86.4 in all. A row of n
    // boxes spans n * p less the last gap of 6.4.
    const float p = 80 * 1.08f;
    const struct {
        const char* name;
        int across, down;  // a horizontal answer of `across` letters and a vertical one of `down`
        // Three boxes span 252.8 and fit unscaled. Fourteen span 1203.2 against a width of 932,
        // giving about 0.775; nine span 771.2 against a height of 450, giving about 0.584.
        float scale;
    } cases[] = {
        {"small", 3, 3, 1.f},
        {"wide", 14, 2, (1080.f - 148) / (14 * p - 0.08f * 80)},
        {"tall", 2, 9, 450.f / (9 * p - 0.08f * 80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts its board at (0, 0), so boxes left from the case before would share
        // positions with the new ones.
        GameState::mainCells = {};
        region->lineWordsTr->SetLocalScale(1);  // as on a fresh screen
        // Progress saved for an earlier case would have entries of other lengths than this board's
        // words.
        engine::PrefStore::Main().DeleteKey("classic_level_progress");
        // Both words start at (0, 0) and share the corner box; being all A, they agree on its
        // letter.
        region->Load(Level({std::string(static_cast<std::size_t>(c.across), 'A'),
                            std::string(static_cast<std::size_t>(c.down), 'A')},
                           {0, 0}, {0, 0}, {true, false}, std::max(c.across, c.down)));
        EXPECT_NEAR(region->lineWordsTr->localScale.x, c.scale, 1e-3f);
        // The area keeps a minimum of 600 x 450 even when the board is much smaller, as in the
        // first case.
        EXPECT_GE(region->parentTr->size.x, 600.f);
        EXPECT_GE(region->parentTr->size.y, 450.f);
        // The board sits centred in its area.
        float minX = 1e9f, maxX = -1e9f;
        for (LineWord* line : region->lines)
            for (Cell* cell : line->cells) {
                // World positions include the scale and offset of the parents, so the midpoint of
                // the outermost boxes can be compared with the world position of the lines' node.
                float x = cell->GetNode()->GetWorldPosition().x;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        EXPECT_NEAR((minX + maxX) / 2, region->lineWordsTr->GetWorldPosition().x, 1e-3f);
        // One region serves all the cases, so the old lines are destroyed and a frame is run
        // before the next board loads.
        for (LineWord* line : region->lines)
            engine::Node::Destroy(line->GetNode());
        engine->RunFrame(1.0 / 60);
    }
}

}  // namespace
