// The home screen through real taps: the play button, the daily features through their gates with
// their ready / done states, the achievements badge, and the back key.
#include <algorithm>

#include "daily/AchievementReporter.h"
#include "daily/DailyDialogs.h"
#include "daily/DailyFixture.h"
#include "daily/DailyVideo.h"
#include "daily/HomeController.h"
#include "data/CPlayerPrefs.h"
#include "data/CurrencyController.h"
#include "platform/input/Input.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Text.h"
#include "services/GdprHandler.h"
#include "services/ServicesConfig.h"
#include "shell/CUtilsShell.h"
#include "shell/ConsentPelkDialog.h"
#include "shell/KeyFocus.h"

namespace {

class HomeScreen : public DailyFixture {
  protected:
    // A missing card or label gives an empty text, so the comparison fails instead of a null node
    // being used.
    std::string Status(const char* card) const {
        engine::Node* node = Find(card);
        engine::Node* status = node ? node->FindDescendant("Status") : nullptr;
        return status ? CExtension::GetText(status) : "";
    }
    bool Badge() const { return Find("Badge") && Find("Badge")->IsActiveInHierarchy(); }
};

TEST_F(HomeScreen, IsTheFirstSceneAndPlayLeadsToTheLevelMap) {
    EXPECT_EQ(Scenes::FirstScene(), Scenes::kHome);
    Load(Scenes::kHome);
    ASSERT_NE(HomeController::instance, nullptr);
    Tap("Play");
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kLevelSelection);
}

// A keyboard player's Tab goes along the top bar as it reads, left to right, then down the screen.
TEST_F(HomeScreen, TabGoesAlongTheTopBarFromLeftToRight) {
    Load(Scenes::kHome);
    engine::Node* bar = Find("TopBar");
    ASSERT_NE(bar, nullptr);
    Find("FreeCoinsButtons")->SetActive(true);  // as while a video is ready (looked at again in a second)
    float lastX = -1e9f;
    int inBar = 0;
    // Eight is a bound, not the expected count: the loop ends at the first Tab that leaves the
    // bar.
    for (int tab = 0; tab < 8; ++tab) {
        play->Key(engine::kKeyTab);
        engine::Node* focused = KeyFocus::FocusedUnder(bar);
        if (!focused)
            break;  // on to the screen's body
        const float x = focused->GetWorldPosition().x;
        EXPECT_GT(x, lastX) << focused->name << " at tab " << tab;
        lastX = x;
        ++inBar;
    }
    // Without this count the test would pass with a bar that takes no focus at all.
    EXPECT_GE(inBar, 4) << "star, page, settings and free coins";
}

TEST_F(HomeScreen, TheBackKeyAsksToQuit) {
    Load(Scenes::kHome);
    play->Back();
    EXPECT_TRUE(Showing(DialogType::QuitGame));
    Advance(0.3);
    play->Back();  // closes the question, asks nothing again
    Advance(0.3);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_FALSE(engine->IsQuitRequested());
}

// Two marks hold the prompt back: ratePromptAsked for the rest of the run, and the rating itself,
// read by IsGameRated(), for good. The test clears the first by hand to show what the second does
// alone.
TEST_F(HomeScreen, AfterTenLevelsTheRatingPromptAsksOnceARunUntilThePlayerAgrees) {
    Load(Scenes::kHome);
    Advance(0.35);
    EXPECT_FALSE(Showing(DialogType::RateGame)) << "not before ten levels";

    Prefs::SetUnlockedLevel(10);
    Load(Scenes::kHome);
    // The prompt comes between 0.25 and 0.35 s after loading. The checks that expect none wait
    // 0.35 s as well, or they would pass just by looking too early.
    Advance(0.25);
    EXPECT_FALSE(Showing(DialogType::RateGame));
    Advance(0.1);
    ASSERT_TRUE(Showing(DialogType::RateGame));
    Advance(0.3);
    Tap("NoButton");
    Advance(0.3);
    Load(Scenes::kHome);
    Advance(0.35);
    EXPECT_FALSE(Showing(DialogType::RateGame)) << "a no is not asked again in the same run";

    HomeController::ratePromptAsked = false;  // the next run
    Load(Scenes::kHome);
    Advance(0.35);
    ASSERT_TRUE(Showing(DialogType::RateGame));
    Advance(0.3);
    Tap("YesButton");
    EXPECT_TRUE(CUtils::IsGameRated());
    // With this mark cleared, it is IsGameRated() that must keep the prompt away.
    HomeController::ratePromptAsked = false;
    Load(Scenes::kHome);
    Advance(0.35);
    EXPECT_FALSE(Showing(DialogType::RateGame)) << "never again after a yes";
}

// Started without services (--no-services): a first start asks no consent, and no prize offers a
// video that cannot come.
TEST_F(HomeScreen, WithoutServicesNoConsentIsAskedAndNoDoubleIsOffered) {
    // The destructor restores the flag, so a failed ASSERT, which returns from the test at once,
    // does not leave services off for the tests that follow.
    struct Off {
        Off() { ServicesConfig::servicesOff = true; }
        ~Off() { ServicesConfig::servicesOff = false; }
    } off;
    DailyVideo::UseStandIn(nullptr);
    // With no age stored this looks like a first start, where the consent dialog would open; the
    // consent test below deletes the same key and does get it.
    CPlayerPrefs::DeleteKey(GdprHandler::kAgeIndexKey);
    Load(Scenes::kHome);
    Advance(1);
    ASSERT_NE(GdprHandler::Instance, nullptr);
    EXPECT_EQ(ConsentPelkDialog::Open(), nullptr);
    EXPECT_FALSE(Dialogs().IsDialogShowing());

    Tap("DailyChallenge");
    AfterFade();
    Advance(0.3);
    Tap("StartButton");
    Advance(0.3);
    SwipeAllAnswers();
    Advance(1.4);
    ASSERT_TRUE(Showing(DialogType::DailyWin));
    EXPECT_FALSE(Find("DoubleButton")->IsActiveSelf());
    EXPECT_EQ(Find("ClaimButton")->localPosition.x, 0);
    EXPECT_EQ(DialogText("Message"), "Selamat!\nKamu mendapat 20 koin.");
    Tap("ClaimButton");
    AfterFade();

    Tap("DailyReward");
    AfterFade();
    Tap("TurnButton");
    // Long enough for the turn and the pop-up after it, to which the wheel's own tests give 5.05 +
    // 0.2 s.
    Advance(5.3);
    ASSERT_TRUE(Find("Popup")->IsActiveInHierarchy());
    EXPECT_FALSE(Find("DoubleButton")->IsActiveSelf());
    EXPECT_EQ(Find("ClaimButton")->localPosition.x, 0);
}

// A face whose lines sit 1.3 of its size apart (small windows round the pitch up like that) and
// whose letters are wide: the consent sections must be laid out by their wrapped text as drawn.
class WidePitchMetrics final : public engine::TextMetrics {
  public:
    // Counts characters, not bytes: a UTF-8 continuation byte (10xxxxxx) is skipped, so a two-byte
    // letter adds one. At size 20, a line of 3 letters above a line of 2 measures 3 * 20 * 0.62 =
    // 37.2 wide and 20 * (1.25 + 1.3) = 51 high.
    engine::Vec2 Measure(const std::string& utf8, const engine::TextStyle& style) override {
        int lines = 1, longest = 0, run = 0;
        for (unsigned char c : utf8) {
            if (c == '\n') {
                ++lines;
                run = 0;
            } else if ((c & 0xC0) != 0x80) {
                longest = std::max(longest, ++run);
            }
        }
        return {longest * style.size * 0.62f, style.size * (1.25f + 1.3f * static_cast<float>(lines - 1))};
    }
};

TEST_F(HomeScreen, TheConsentSectionsKeepTheirTextsApartAsTheyAreDrawn) {
    WidePitchMetrics metrics;
    // Set before the scene loads, so the dialog is laid out with the same measures that the check
    // below uses.
    engine::TextMetrics::Set(&metrics);
    CPlayerPrefs::DeleteKey(GdprHandler::kAgeIndexKey);
    engine->SetScreenSize(360, 640);
    Load(Scenes::kHome);
    Advance(0.5);
    ASSERT_NE(ConsentPelkDialog::Open(), nullptr);
    Tap("AgeList");
    Advance(0.2);
    Tap("Item 5");
    Advance(0.2);
    ASSERT_EQ(ConsentPelkDialog::Open()->AgeIndex(), 5);
    // The drawn extent of a node's text or plate, in its row's units: {top, bottom, left, right}.
    struct Box {
        float top, bottom, left, right;
    };
    // A text is measured by its wrapped lines, not by its node's box, and is centred on the node's
    // height. In a 200-wide node at x = 0, a text 120 wide covers -100 to 20 if left-aligned and
    // -60 to 60 otherwise.
    const auto drawn = [&metrics](engine::Node* node) {
        // Local positions can be compared because the parts share one parent row.
        const engine::Vec3 at = node->localPosition;
        engine::Vec2 size = node->size;
        float left = at.x - size.x / 2;
        if (auto* text = node->GetComponent<engine::Text>()) {
            size = metrics.MeasureWrapped(text->text, text->style, node->size.x);
            left = text->style.align == engine::TextAlign::Left ? at.x - node->size.x / 2 : at.x - size.x / 2;
        }
        return Box{at.y + size.y / 2, at.y - size.y / 2, left, left + size.x};
    };
    // One clear axis is enough, and touching edges count as apart.
    const auto apart = [](const Box& a, const Box& b) {
        return a.bottom >= b.top || b.bottom >= a.top || a.right <= b.left || b.right <= a.left;
    };
    engine::Node* content = ConsentPelkDialog::Open()->content;
    int sections = 0;
    for (const auto& row : content->GetChildren()) {
        // rfind at position 0 tests for a prefix; ButtonSection does not start with Section, so it
        // is named separately.
        if (row->name.rfind("Section", 0) != 0 && row->name != "ButtonSection")
            continue;
        ++sections;
        const auto& parts = row->GetChildren();
        // j starts after i, so each pair is compared once and no part with itself.
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_TRUE(apart(drawn(parts[i].get()), drawn(parts[j].get())))
                    << row->name << ": " << parts[i]->name << " over " << parts[j]->name;
    }
    // Catches renamed rows, which the loop would otherwise skip in silence.
    EXPECT_EQ(sections, 4);
    engine::TextMetrics::Set(nullptr);
}

TEST_F(HomeScreen, TheDailyChallengeGoesThroughItsGateAndShowsTheDaysState) {
    Load(Scenes::kHome);
    EXPECT_EQ(Status("DailyChallenge"), HomeController::kChallengeReady);
    Tap("DailyChallenge");
    // Read before the fade ends: the tap itself uses up the day's entry, not the arrival on the
    // board.
    EXPECT_EQ(Store().GetInt("PLAYED_DAILY_DATESTAMP"), today.dayOfYear) << "entering stamps the day";
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kDailyChallenge);

    // Left without winning: back home, the card offers a retry and the button the retry dialog.
    Load(Scenes::kHome);
    // The entry stamp is today's but there is no success stamp, which is what the retry state
    // stands for.
    EXPECT_EQ(Status("DailyChallenge"), HomeController::kChallengeRetry);
    // Its status takes two lines, and its pill holds both.
    const auto* status = Find("DailyChallenge")->FindDescendant("Status")->GetComponent<engine::Text>();
    EXPECT_EQ(status->GetWrappedLineCount(), 2);
    EXPECT_GE(Find("DailyChallenge")->Find("Ready")->size.y, status->GetWrappedHeight());
    Tap("DailyChallenge");
    EXPECT_TRUE(Showing(DialogType::DailyRetryFailed));
    EXPECT_EQ(Scene(), Scenes::kHome);
    Advance(0.3);
    Tap("RetryButton");  // no video ready: the toast, and the dialog stays
    EXPECT_EQ(ToastText(), DailyVideo::kUnavailableMessage);
    EXPECT_TRUE(Showing(DialogType::DailyRetryFailed));
    ads.available = true;
    Tap("RetryButton");
    EXPECT_EQ(ads.shown, 1);
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kDailyChallenge) << "a fresh board after the video";

    // Won today: the OK dialog; the next day the screen opens again.
    DailyChallengeSelection::GetInstance().ReportDailySuccess();
    Load(Scenes::kHome);
    // The entry stamp is still today's as well; a success wins over the retry.
    EXPECT_EQ(Status("DailyChallenge"), HomeController::kChallengeDone);
    Tap("DailyChallenge");
    ASSERT_TRUE(Showing(DialogType::Ok));
    EXPECT_EQ(DialogText("Title"), "Tantangan Harian");
    EXPECT_EQ(DialogText("Message"), "Tantangan hari ini sudah kamu selesaikan. Main lagi besok, ya!");
    Advance(0.3);
    Tap("OkButton");
    Advance(0.3);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_EQ(Scene(), Scenes::kHome);
    // The date moves while the home screen is open, without a Load(), and one frame is enough for
    // the card to notice.
    today = {today.year, today.dayOfYear + 1};
    Frames(1);
    EXPECT_EQ(Status("DailyChallenge"), HomeController::kChallengeReady) << "the card follows midnight";
    Tap("DailyChallenge");
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kDailyChallenge);
}

// Unlike the challenge, whose entry is stamped on the tap, the wheel's gate closes when a prize is
// reported, so leaving early costs nothing.
TEST_F(HomeScreen, TheDailyRewardStaysOpenUntilAPayout) {
    Load(Scenes::kHome);
    EXPECT_EQ(Status("DailyReward"), HomeController::kRewardReady);
    Tap("DailyReward");
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kPrizeWheel);
    Tap("Back");  // left without turning
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kHome);
    EXPECT_EQ(Status("DailyReward"), HomeController::kRewardReady);
    Tap("DailyReward");
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kPrizeWheel) << "visiting the wheel does not close the gate";

    DailyChallengeSelection::GetInstance().ReportDailyRewardClaimed();
    Load(Scenes::kHome);
    EXPECT_EQ(Status("DailyReward"), HomeController::kRewardDone);
    Tap("DailyReward");
    ASSERT_TRUE(Showing(DialogType::Ok));
    EXPECT_EQ(DialogText("Title"), "Hadiah Harian");
    EXPECT_EQ(DialogText("Message"), "Hadiah hari ini sudah kamu ambil. Kembali lagi besok, ya!");
    EXPECT_EQ(Scene(), Scenes::kHome);
}

TEST_F(HomeScreen, TheBadgeIsDecidedOncePerVisit) {
    Prefs::SetUnlockedLevel(4);  // four levels won, the first target is 5
    Load(Scenes::kHome);
    EXPECT_FALSE(Badge());
    Prefs::SetUnlockedLevel(5);
    Frames(2);
    EXPECT_FALSE(Badge()) << "not until the next visit";
    Load(Scenes::kHome);
    EXPECT_TRUE(Badge());
    CurrencyController::SetBalance(200);
    // Level 0 takes the level target out, so the badge now rests on the coins: 200 is enough and
    // 199 is not.
    Prefs::SetUnlockedLevel(0);
    Load(Scenes::kHome);
    EXPECT_TRUE(Badge()) << "the coin target is reached";
    CurrencyController::SetBalance(199);
    Load(Scenes::kHome);
    EXPECT_FALSE(Badge()) << "spent again: nothing to claim";
}

TEST_F(HomeScreen, AchievementsOpenAndTheirBackLeadsHome) {
    Load(Scenes::kHome);
    Tap("Achievements");
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kAchievements);
    play->Back();
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kHome);
}

}  // namespace
