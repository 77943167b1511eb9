// The level map: chapters and button states by the unlocked level, the arrows and the sideways
// swipe, the mode drop-down, the first-visit overlay, level buttons and the back key.
#include <algorithm>
#include <functional>

#include "crossword/MapFixture.h"
#include "data/Const.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Image.h"
#include "services/AdmobController.h"
#include "shell/BannerRoom.h"
#include "shell/CExtension.h"
#include "shell/KeyFocus.h"
#include "shell/OnCanvas.h"
#include "shell/Settings.h"
#include "shell/Toast.h"
#include "shell/UiKit.h"

namespace {

using State = LevelButton::State;

int Clicks(const engine::SilentAudio& audio) {
    return static_cast<int>(std::count(audio.Effects().begin(), audio.Effects().end(), "sounds/button"));
}

struct ChapterCase {
    int mode;
    int unlocked;
    const char* caption;
    int firstLevel;  // of the page shown
};

void PrintTo(const ChapterCase& c, std::ostream* out) {
    *out << (c.mode == 2 ? "TTS" : "word wheel") << " unlocked at " << c.unlocked;
}

class MapChapters : public MapFixture, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(MapChapters, OpenOnTheChapterOfTheUnlockedLevelWithEachButtonInItsState) {
    const ChapterCase& c = GetParam();
    Prefs::SetCurrentMode(c.mode);
    (c.mode == 2 ? ClassicPrefs::SetUnlockedLevel : Prefs::SetUnlockedLevel)(c.unlocked);
    OpenMap();
    EXPECT_EQ(Caption(), c.caption);
    for (int slot = 0; slot < 30; ++slot) {
        const int level = c.firstLevel + slot;
        LevelButton* button = ButtonAt(slot);
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(button->GetIndex(), level);
        const State want = level == c.unlocked  ? State::Current
                           : level < c.unlocked ? State::Passed
                                                : State::Locked;
        EXPECT_EQ(button->GetState(), want);
        EXPECT_EQ(Label(slot), want == State::Locked ? "" : std::to_string(level + 1));
        // The states differ by more than colour: a halo, a tick, a lock.
        EXPECT_EQ(Shown(button->currentObjects.front()), want == State::Current);
        EXPECT_EQ(Shown(button->passedObjects.front()), want == State::Passed);
        EXPECT_EQ(Shown(button->lockedObjects.front()), want == State::Locked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapChapters,
    ::testing::Values(ChapterCase{2, 0, "Bab TTS 1/10", 0}, ChapterCase{2, 45, "Bab TTS 2/10", 30},
                      ChapterCase{2, 300, "Bab TTS 10/10", 270}, ChapterCase{1, 0, "Bab 1/30", 0},
                      ChapterCase{1, 899, "Bab 30/30", 870}, ChapterCase{1, 900, "Bab 30/30", 870}),
    [](const auto& p) {
        return std::string(p.param.mode == 2 ? "Tts" : "WordWheel") + "Unlocked" +
               std::to_string(p.param.unlocked);
    });

TEST_F(MapFixture, TheStoredModeDecidesWhichPagerShows) {
    for (int mode : {1, 2}) {
        Prefs::SetCurrentMode(mode);
        OpenMap();
        EXPECT_EQ(Shown(Map().normalLevelContainer->GetContainer()), mode == 1);
        EXPECT_EQ(Shown(Map().classicLevelContainer->GetContainer()), mode == 2);
        EXPECT_EQ(Map().LevelSelectDropdown->GetValue(), mode - 1);
        EXPECT_EQ(CExtension::GetText(Find("ModeDropdown")->Find("Caption")),
                  mode == 1 ? "Mode Sarumpa" : "Mode TTS");
    }
}

TEST_F(MapFixture, ArrowsSlideOneChapterAndDoNothingAtTheEnds) {
    OpenMap();
    const int clicks = Clicks(audio);
    Tap(Container()->Find("Left"));  // chapter 1: nothing, not even a click
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");
    EXPECT_EQ(Clicks(audio), clicks);
    EXPECT_FALSE(Pager().left->interactable);

    Tap(Container()->Find("Right"));
    EXPECT_EQ(Caption(), "Bab 2/30");  // the caption changes as the slide starts
    EXPECT_FALSE(Pager().left->interactable);
    EXPECT_FALSE(Pager().right->interactable);
    Frames(1);  // the slide's first frame: the other page is filled and put in place
    engine::Node* incoming = Pager().pagesQueue.front()->GetNode();
    EXPECT_GT(incoming->localPosition.x, 0);  // coming in from the right
    Settle();
    EXPECT_EQ(incoming->localPosition.x, 0);
    EXPECT_EQ(ButtonAt(0)->GetIndex(), 30);
    EXPECT_EQ(Label(0), "");  // level 31 is locked on a fresh install
    EXPECT_TRUE(Pager().left->interactable);
    EXPECT_TRUE(Pager().right->interactable);
    EXPECT_EQ(Clicks(audio), clicks + 1);

    Tap(Container()->Find("Left"));
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");
    EXPECT_EQ(Label(0), "1");

    // The last chapter: its right arrow is spent.
    Prefs::SetUnlockedLevel(Const::TOTAL_LEVEL - 1);
    OpenMap();
    EXPECT_EQ(Caption(), "Bab 30/30");
    Tap(Container()->Find("Right"));
    Settle();
    EXPECT_EQ(Caption(), "Bab 30/30");
    EXPECT_FALSE(Pager().right->interactable);
    EXPECT_TRUE(Pager().left->interactable);
}

TEST_F(MapFixture, ASidewaysSwipeOnThePageTurnsItAndOpensNoLevel) {
    Prefs::SetUnlockedLevel(40);  // chapter 2, every button of chapter 1 pressable
    OpenMap();
    SwipePage(false);  // towards the previous chapter
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");
    EXPECT_EQ(ActiveScene(), Scenes::kLevelSelection);  // it ended on a passed button: no press
    SwipePage(false);                                   // nothing before chapter 1
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");
    SwipePage(true);
    Settle();
    EXPECT_EQ(Caption(), "Bab 2/30");
    SwipePage(true, 60);  // too short to turn the page
    Settle();
    EXPECT_EQ(Caption(), "Bab 2/30");
    EXPECT_EQ(ActiveScene(), Scenes::kLevelSelection);
    EXPECT_EQ(Prefs::CurrentLevel(), 0);
}

TEST_F(MapFixture, LevelButtonsOpenTheirLevelAndALockedOneSaysWhatOpensIt) {
    Prefs::SetCurrentMode(2);
    ClassicPrefs::SetUnlockedLevel(3);
    OpenMap();
    Tap(ButtonAt(5)->GetNode());  // locked
    EXPECT_EQ(ToastText(), "Selesaikan TTS 4 dulu");
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kLevelSelection);
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), 0);

    Tap(ButtonAt(1)->GetNode());  // passed
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kClassicLevel);
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), 1);
    EXPECT_FALSE(ClassicPrefs::IsLastLevel());

    OpenMap();
    Tap(ButtonAt(3)->GetNode());  // current
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kClassicLevel);
    EXPECT_TRUE(ClassicPrefs::IsLastLevel());

    Prefs::SetCurrentMode(1);
    Prefs::SetUnlockedLevel(11);
    OpenMap();
    Tap(ButtonAt(20)->GetNode());
    EXPECT_EQ(ToastText(), "Selesaikan level 12 dulu");
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kLevelSelection);
    Prefs::SetUnlockedLevel(2);
    OpenMap();
    Tap(ButtonAt(2)->GetNode());
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kWordWheelLevel);
    EXPECT_EQ(Prefs::CurrentLevel(), 2);
}

TEST_F(MapFixture, TheDropDownSwitchesModeAndRemembersIt) {
    OpenMap();
    Tap("ModeDropdown");
    engine::Node* tts = Find("Item 1");
    ASSERT_NE(tts, nullptr) << "the list did not open";
    Tap(tts);
    Settle();
    EXPECT_EQ(Prefs::CurrentMode(), 2);
    EXPECT_TRUE(Shown(Map().classicLevelContainer->GetContainer()));
    EXPECT_FALSE(Shown(Map().normalLevelContainer->GetContainer()));
    EXPECT_EQ(Caption(), "Bab TTS 1/10");
    // A change through the drop-down alone does not count as the first-visit choice.
    EXPECT_EQ(Store().GetInt(MapController::KEY_SELECT_MODE, 0), 1);
    Store().SetInt(MapController::KEY_SELECT_MODE, 0);
    OpenMap(false);
    EXPECT_TRUE(Shown(Map().overlayInfoSwitchGameMode));
}

TEST_F(MapFixture, TheFirstVisitOverlayStaysUntilAModeIsChosenInIt) {
    AnalyticsHelper::isInitialized = true;
    OpenMap(false);
    EXPECT_TRUE(Shown(Map().overlayInfoSwitchGameMode));
    OpenMap(false);
    EXPECT_TRUE(Shown(Map().overlayInfoSwitchGameMode));
    // The overlay covers the map: a tap on the arrow beneath does nothing.
    Tap(Container()->Find("Right"));
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");

    engine::LogCapture log;
    Tap("ChooseTTS");
    Settle();
    EXPECT_FALSE(Shown(Map().overlayInfoSwitchGameMode));
    EXPECT_EQ(Prefs::CurrentMode(), 2);
    EXPECT_EQ(Store().GetInt(MapController::KEY_SELECT_MODE, 0), 1);
    EXPECT_TRUE(Shown(Map().classicLevelContainer->GetContainer()));
    const std::string& text = log.Text();
    std::size_t chosen = text.find("Analytics event InitialModeSelectionTTS");
    std::size_t switched = text.find("Analytics event ModeChangeWithUpperButton");
    ASSERT_NE(chosen, std::string::npos);
    ASSERT_NE(switched, std::string::npos);
    EXPECT_LT(chosen, switched);

    OpenMap(false);
    EXPECT_FALSE(Shown(Map().overlayInfoSwitchGameMode));
    EXPECT_EQ(Caption(), "Bab TTS 1/10");
}

// The first-visit overlay's title, words and buttons at every text size: each wholly inside the
// panel, none over another.
TEST_F(MapFixture, TheFirstVisitOverlayKeepsItsTextsApartAtEveryTextSize) {
    for (int textSize : {100, 125, 150}) {
        SCOPED_TRACE(textSize);
        Settings::SetTextSize(textSize);
        OpenMap(false);
        ASSERT_TRUE(Shown(Map().overlayInfoSwitchGameMode));
        engine::Node* panel = Map().overlayInfoSwitchGameMode->FindDescendant("ModePanel");
        ASSERT_NE(panel, nullptr);
        std::vector<std::pair<std::string, DrawnSpan>> spans;
        for (int i = 0; i < panel->GetChildCount(); ++i) {
            engine::Node* part = panel->GetChild(i);
            const auto* text = part->GetComponent<engine::Text>();
            if (text || part->GetComponent<engine::Button>())
                spans.emplace_back(text ? text->GetText() : part->name, SpanOf(part));
        }
        ASSERT_GE(spans.size(), 6u);
        for (std::size_t a = 0; a < spans.size(); ++a) {
            EXPECT_TRUE(spans[a].second.Within(panel->size)) << spans[a].first << " leaves the panel";
            for (std::size_t b = a + 1; b < spans.size(); ++b) {
                EXPECT_FALSE(spans[a].second.Overlaps(spans[b].second))
                    << spans[a].first << " overlaps " << spans[b].first;
            }
        }
    }
    engine::PrefStore::Main().DeleteKey(Settings::kTextSizeKey);
    Settings::Apply();
}

TEST_F(MapFixture, BackAsksToQuitWhileThereIsNoHomeScreen) {
    OpenMap();
    play->Back();
    Settle();
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::QuitGame));
    play->Back();  // closes the question, and only that
    Settle();
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    EXPECT_EQ(ActiveScene(), Scenes::kLevelSelection);
    EXPECT_FALSE(engine->IsQuitRequested());

    Tap("Back");  // the header's button does the same
    Settle();
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::QuitGame));
}

TEST_F(MapFixture, BackGoesHomeOnceTheGameHasAHomeScreen) {
    engine->scenes.Register(Scenes::kHome, "Home", [](engine::Node* root) {
        SceneKit::Begin(root);
        SceneKit::End(root);
    });
    OpenMap();
    play->Back();
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kHome);
}

TEST_F(MapFixture, TheGameStartsOnTheMapUntilItHasAHomeScreen) {
    EXPECT_EQ(Scenes::FirstScene(), Scenes::kLevelSelection);
    Scenes::Register(Scenes::kHome, "Home", [](engine::Node* root) { SceneKit::End(root); });
    EXPECT_EQ(Scenes::FirstScene(), Scenes::kHome);
}

TEST_F(MapFixture, ABannerAdLeavesTheLastRowOfButtonsInSight) {
    OpenMap();
    auto bottomOfLastButton = [&] {
        engine::Node* last = ButtonAt(29)->GetNode();
        return last->GetWorldPosition().y * engine::kCanvasUnitsPerWorldUnit -
               last->size.y / 2 * last->GetLossyScale().y + engine->CanvasHeight() / 2;
    };
    ASSERT_LT(bottomOfLastButton(), BannerRoom::kBannerHeight) << "a banner would cover the last row";
    auto* ads = engine::Node::Create("Ads")->AddComponent<AdmobController>();
    ads->isBannerShown = true;  // the banner comes in while the map is open
    Frames(2);
    EXPECT_GE(bottomOfLastButton(), BannerRoom::kBannerHeight);
}

}  // namespace

namespace {

// The map by keys alone: Page Down / Page Up and the mouse wheel turn chapters, the arrows walk the
// level buttons with a focus ring, Enter opens the focused level.
TEST_F(MapFixture, ChaptersTurnByPageKeysAndTheWheelAndALevelOpensByArrowsAndEnter) {
    Prefs::SetUnlockedLevel(2);
    OpenMap();
    EXPECT_EQ(Caption(), "Bab 1/30");
    play->Key(engine::kKeyPageDown);
    Settle();
    EXPECT_EQ(Caption(), "Bab 2/30");
    play->Key(engine::kKeyWheelUp);
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");
    play->Key(engine::kKeyWheelDown);
    Settle();
    play->Key(engine::kKeyPageUp);
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30");

    // Tab walks the screen's buttons to level 1; from there the way right leads to level 2, then 3.
    UiKit::PressScale* level1 = ButtonAt(0)->GetNode()->GetComponent<UiKit::PressScale>();
    ASSERT_NE(level1, nullptr);
    for (int i = 0; i < 40 && !level1->focused; ++i)
        play->Key(engine::kKeyTab);
    ASSERT_TRUE(level1->focused) << "Tab reaches the level buttons";
    engine::Node* ring = level1->GetNode()->Find("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(ring->GetSiblingIndex(), level1->GetNode()->Find("CurrentHalo")->GetSiblingIndex())
        << "the ring is drawn over the current level's halo, else the halo hides it";
    play->Key(engine::kKeyRight);
    play->Key(engine::kKeyRight);
    EXPECT_TRUE(ButtonAt(2)->GetNode()->GetComponent<UiKit::PressScale>()->focused);
    play->Key(engine::kKeyEnter);
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kWordWheelLevel);
    EXPECT_EQ(Prefs::CurrentLevel(), 2);
}

// The mouse resting on a button lights it in the plate's own outline: a square level button stays
// square under its glow, a round button round.
TEST_F(MapFixture, TheHoverGlowIsRoundedAsThePlateIs) {
    OpenMap();
    engine::Node* level = ButtonAt(1)->GetNode();
    engine::Node* back = engine->GetSceneRoot()->FindDescendant("Back");
    ASSERT_NE(back, nullptr);
    const struct {
        engine::Node* button;
        float corner;
    } cases[] = {
        {level, level->Find("Face")->GetComponent<engine::Image>()->cornerRadius},
        {back, back->size.x / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->name);
        engine->input.FeedHover(engine->input.CanvasToScreen(engine::InputScript::CanvasPointOf(c.button)));
        engine->Advance(0.1);
        engine::Node* glow = c.button->Find("HoverGlow");
        ASSERT_NE(glow, nullptr);
        EXPECT_TRUE(glow->IsActiveSelf());
        EXPECT_FLOAT_EQ(glow->GetComponent<engine::Image>()->cornerRadius, c.corner);
    }
}

// Enter with no button focused plays the level to play next, on its chapter; on another chapter,
// where that level is not shown, it opens nothing.
TEST_F(MapFixture, EnterPlaysTheCurrentLevel) {
    Prefs::SetUnlockedLevel(3);
    OpenMap();
    play->Key(engine::kKeyPageDown);
    Settle();
    play->Key(engine::kKeyEnter);
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kLevelSelection) << "level 3 is not on chapter 2";
    play->Key(engine::kKeyPageUp);
    Settle();
    play->Key(engine::kKeyEnter);
    Settle();
    EXPECT_EQ(ActiveScene(), Scenes::kWordWheelLevel);
    EXPECT_EQ(Prefs::CurrentLevel(), 3);
}

// The first-visit question by keys: while it shows Tab goes over its two choices only, as the
// pointer reaches only them, and Enter takes the one focused.
TEST_F(MapFixture, TheFirstVisitQuestionTakesTheKeysWhileItShows) {
    OpenMap(false);
    ASSERT_TRUE(Shown(Map().overlayInfoSwitchGameMode));
    std::vector<std::string> visited;
    for (int tab = 0; tab < 3; ++tab) {
        play->Key(engine::kKeyTab);
        engine::Node* focused = KeyFocus::FocusedUnder(engine->GetSceneRoot());
        visited.push_back(focused ? focused->name : "");
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"ChooseSarumpa", "ChooseTTS", "ChooseSarumpa"}));
    play->Key(engine::kKeyPageDown);
    Settle();
    EXPECT_EQ(Caption(), "Bab 1/30") << "the chapter keys wait beneath the question too";
    play->Key(engine::kKeyTab);
    play->Key(engine::kKeyEnter);
    Settle();
    EXPECT_FALSE(Shown(Map().overlayInfoSwitchGameMode));
    EXPECT_EQ(Prefs::CurrentMode(), 2);
}

// The mode drop-down is reached by Tab, opens by Enter and picks by the arrows and Enter.
TEST_F(MapFixture, TheModeDropDownWorksByKeys) {
    OpenMap();
    auto* dropdown = Find("ModeDropdown")->GetComponent<engine::Dropdown>();
    UiKit::PressScale* field = dropdown->GetNode()->GetComponent<UiKit::PressScale>();
    ASSERT_NE(field, nullptr);
    for (int i = 0; i < 10 && !field->focused; ++i)
        play->Key(engine::kKeyTab);
    ASSERT_TRUE(field->focused);
    play->Key(engine::kKeyEnter);
    ASSERT_TRUE(dropdown->IsExpanded());
    play->Key(engine::kKeyDown);
    play->Key(engine::kKeyEnter);
    Settle();
    EXPECT_EQ(Prefs::CurrentMode(), 2);
    EXPECT_EQ(Caption(), "Bab TTS 1/10");
}

// The still screen and its current halo, frame by frame.
class MapAtRest : public MapFixture {
  protected:
    engine::Node* Halo() {
        for (int slot = 0; slot < 30; ++slot) {
            if (ButtonAt(slot)->GetState() == State::Current)
                return ButtonAt(slot)->currentObjects.front();
        }
        return nullptr;
    }
    // The halo's smallest and largest scale over `seconds`, and whether the picture stayed the same.
    struct Watched {
        float least = 10, most = 0;
        bool same = true;
    };
    Watched Watch(double seconds) {
        Watched w;
        engine::DrawList before, now;
        engine->BuildDrawList(before);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            engine->RunFrame(1.0 / 60);
            w.least = std::min(w.least, Halo()->localScale.x);
            w.most = std::max(w.most, Halo()->localScale.x);
            engine->BuildDrawList(now);
            w.same = w.same && now == before;
        }
        return w;
    }
};

TEST_F(MapAtRest, TheHaloBreathesAWhileThenTheScreenHoldsStillUntilAnyInput) {
    OpenMap();
    ASSERT_NE(Halo(), nullptr);
    Watched opening = Watch(2);
    EXPECT_GT(opening.most - opening.least, 0.08f) << "it breathes once the map is shown";
    engine->Advance(5);
    Watched resting = Watch(3);
    EXPECT_TRUE(resting.same) << "nothing on the map changes at rest";
    EXPECT_FLOAT_EQ(resting.least, 1.f) << "it holds at its own size";
    EXPECT_FLOAT_EQ(resting.most, 1.f);

    struct Stir {
        const char* what;
        std::function<void()> feed;
    };
    const Stir stirs[] = {
        {"a key", [&] { engine->input.FeedKeyDown('x'); }},
        {"the mouse over the window",
         [&] {
             engine->input.FeedHover({30, 30});
         }},
        {"a press on the caption",
         [&] {
             const engine::Vec2 px = engine->input.CanvasToScreen(
                 engine::InputScript::CanvasPointOf(Pager().slideText->GetNode()));
             engine->input.FeedPointerDown(px);
             engine->input.FeedPointerUp(px);
         }},
    };
    for (const Stir& stir : stirs) {
        SCOPED_TRACE(stir.what);
        engine::DrawList still, woken;
        engine->BuildDrawList(still);
        stir.feed();
        engine->RunFrame(1.0 / 60);
        engine->BuildDrawList(woken);
        EXPECT_NE(Halo()->localScale.x, 1.f) << "it moves in the frame the input comes";
        EXPECT_FALSE(woken == still);
        engine->Advance(7);
        EXPECT_TRUE(Watch(1).same) << "and goes still again";
    }
}

}  // namespace
