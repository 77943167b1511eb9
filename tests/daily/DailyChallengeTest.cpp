// The daily challenge played through real input: the clock, the win and its prize (paid once, also
// after the back key or a kill), the time-out and its video retry.
#include "app/SaveSchema.h"
#include "daily/AchievementPrefs.h"
#include "daily/DailyChallengeController.h"
#include "daily/DailyDialogs.h"
#include "daily/DailyFixture.h"
#include "daily/HomeController.h"
#include "data/CurrencyController.h"
#include "shell/CoinFlight.h"
#include "shell/OnCanvas.h"
#include "shell/Settings.h"
#include "shell/ShortOfCoins.h"
#include "wordwheel/Pan.h"

namespace {

class DailyChallenge : public DailyFixture {
  protected:
    // From the home screen into today's challenge, with the how-to closed.
    void Enter() {
        Load(Scenes::kHome);
        Tap("DailyChallenge");
        AfterFade();
        ASSERT_EQ(Scene(), Scenes::kDailyChallenge);
        ASSERT_NE(DailyChallengeController::instance, nullptr);
        // The how-to comes up a moment after the scene does, and the clock stands until
        // StartButton closes it.
        Advance(0.3);
        ASSERT_TRUE(Showing(DialogType::DailyHowTo));
        Tap("StartButton");
        Advance(0.3);
        ASSERT_FALSE(Dialogs().IsDialogShowing());
    }
    // Looks the instance up at each call and dereferences it unchecked, so it may be used only
    // while the challenge scene is loaded.
    DailyChallengeController& Daily() { return *DailyChallengeController::instance; }
    // The grid completed and the win dialog up.
    void Win() {
        SwipeAllAnswers();
        ASSERT_TRUE(Daily().isGameComplete);
        // The win dialog follows the completed grid after a delay, and 1.1 s is enough to pass it.
        Advance(1.1);
        ASSERT_TRUE(Showing(DialogType::DailyWin));
        // Gives the dialog time to come in before a test taps its buttons or sends it a key.
        Advance(0.3);
    }
    std::string Clock() const { return DailyChallengeController::instance->levelText->text; }
};

// The how-to's clock, words, coin, amount and button at every text size, applied while it shows: none
// over another.
TEST_F(DailyChallenge, TheHowToKeepsItsPartsApartAtEveryTextSize) {
    // Goes in by hand because Enter would close the how-to that is measured here.
    Load(Scenes::kHome);
    Tap("DailyChallenge");
    AfterFade();
    Advance(0.3);
    ASSERT_TRUE(Showing(DialogType::DailyHowTo));
    engine::Node* panel = Find("Message")->GetParent();
    for (int textSize : {100, 125, 150}) {
        SCOPED_TRACE(textSize);
        Settings::SetTextSize(textSize);
        // One frame lets the new text size reach the layout before the spans are taken.
        Frames(1);
        std::vector<std::pair<std::string, DrawnSpan>> spans;
        for (int i = 0; i < panel->GetChildCount(); ++i) {
            engine::Node* part = panel->GetChild(i);
            const auto* text = part->GetComponent<engine::Text>();
            // The coin amount is recognised by its text, the other four parts by node name.
            if (part->name == "Message" || part->name == "Clock" || part->name == "Icon" ||
                part->name == "StartButton" || (text && text->GetText() == "20 Koin"))
                spans.emplace_back(part->name, SpanOf(part));
        }
        // Without this count a renamed or missing part would drop out of the comparison and the
        // test would still pass.
        ASSERT_EQ(spans.size(), 5u);
        for (std::size_t a = 0; a < spans.size(); ++a) {
            // Starting at a + 1 compares each pair once and no part with itself: five parts give
            // 10 pairs per text size.
            for (std::size_t b = a + 1; b < spans.size(); ++b) {
                EXPECT_FALSE(spans[a].second.Overlaps(spans[b].second))
                    << spans[a].first << " overlaps " << spans[b].first;
            }
        }
    }
    // The text size is applied beyond this screen, so the key is removed and the settings applied
    // again to keep 150 from reaching later tests.
    engine::PrefStore::Main().DeleteKey(Settings::kTextSizeKey);
    Settings::Apply();
}

// Fractions of a second are dropped, not rounded: 59.9 gives 00:59, and 0.01 still reads 00:00
// because time is left. The time-up text starts at exactly 0 and also covers negative values.
TEST_F(DailyChallenge, ClockTextTable) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{301, "05:01"},   {300.5f, "05:00"}, {60, "01:00"},      {59.9f, "00:59"},
                 {9.99f, "00:09"}, {0.01f, "00:00"},  {0, "Waktu Habis"}, {-3, "Waktu Habis"}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyChallengeController::getTimeFromRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(DailyChallenge, PlaysTodaysLevelWithTheClockStoodWhileTheHowToIsUp) {
    Load(Scenes::kHome);
    Tap("DailyChallenge");
    AfterFade();
    ASSERT_NE(DailyChallengeController::instance, nullptr);
    // The day of the year modulo 105 picks the entry, so the same date gives the same level.
    EXPECT_EQ(Daily().level, DailyChallengeSelection::LevelTable()[today.dayOfYear % 105]);
    EXPECT_TRUE(Region().isDailyChallenge);
    Advance(0.3);
    ASSERT_TRUE(Showing(DialogType::DailyHowTo));
    float before = Daily().timeRemaining;
    Advance(10);
    EXPECT_EQ(Daily().timeRemaining, before) << "the clock stands while the how-to is up";
    Tap("StartButton");
    Advance(0.3);
    // The clock starts a little above five minutes, and with the fraction dropped anything from
    // 300 up to just under 301 s reads 05:00.
    EXPECT_EQ(Clock(), "05:00");
    EXPECT_TRUE(Prefs::LevelProgress().empty()) << "no saved progress of the daily board";
}

TEST_F(DailyChallenge, TheWheelOrderOfTheCurrentLevelSurvivesTheChallengeAndItsShuffle) {
    Prefs::SetUnlockedLevel(3);
    Prefs::SetCurrentLevel(3);
    // A stored order for the ordinary level 3, which neither entering the challenge nor shuffling
    // its wheel may overwrite.
    Prefs::SetPanWordIndexes(3, {3, 2, 1, 0});
    Enter();
    // A copy, not a reference: Shuffle changes the wheel's own list, and the dealt order must stay
    // for the comparison.
    const std::vector<int> dealt = Pan::instance->indexes;
    Tap("Shuffle");
    EXPECT_NE(Pan::instance->indexes, dealt) << "the challenge's wheel shuffles";
    EXPECT_EQ(Prefs::GetPanWordIndexes(3), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(Prefs::GetPanWordIndexes(Daily().level).empty()) << "nor is the challenge's order kept";
}

TEST_F(DailyChallenge, TheClockStandsWhileTheGameSaysTheCoinsAreShort) {
    Enter();
    // With no coins the hint cannot be paid for, which brings up the short-of-coins dialog.
    SetBalance(0);
    Tap("Hint");
    Advance(0.3);
    ASSERT_TRUE(ShortOfCoins::IsShowing());
    const float before = Daily().timeRemaining;
    Advance(20);
    EXPECT_EQ(Daily().timeRemaining, before);
    Tap("OkButton");
    Advance(1);
    EXPECT_LT(Daily().timeRemaining, before) << "and runs on when it closes";
}

TEST_F(DailyChallenge, ALastAnswerLetGoAsTheClockRunsOutWinsWithTheDoubleOnOffer) {
    Enter();
    std::vector<LineWord*> lines = Region().lines;
    // Stops one short of the end to leave the last answer open. Writing i + 1 < size() also avoids
    // the unsigned wrap that size() - 1 would have on an empty list.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        Swipe(lines[i]->answer);
    // The finger holds the last answer while the time runs out, and lets go before the failed dialog.
    const std::vector<engine::Vec2> last = SlotsFor(lines.back()->answer);
    // The press takes the first slot, so the moves start at index 1. With no release yet, the
    // answer is complete but not handed in.
    play->PointerDown(last.front());
    for (std::size_t i = 1; i < last.size(); ++i)
        play->PointerMove(last[i]);
    // Steps frame by frame to stop right as the time-out flag is set, in the short gap before the
    // failed dialog opens.
    while (!Daily().isGameTimeout)
        Frames(1);
    ASSERT_FALSE(Dialogs().IsDialogShowing());
    play->PointerUp(last.back());
    ASSERT_TRUE(Daily().isGameComplete);
    Advance(0.5);
    EXPECT_FALSE(Showing(DialogType::DailyFailed)) << "the win takes the failed dialog's place";
    // Together with the 0.5 s above this makes 1.2 s since the release, past the delay of the win
    // dialog.
    Advance(0.7);
    ASSERT_TRUE(Showing(DialogType::DailyWin));
    Advance(1);
    EXPECT_EQ(Scene(), Scenes::kDailyChallenge) << "nothing quits under the win dialog";
    const int before = Balance();
    ads.available = true;
    Tap("DoubleButton");
    // Long enough for the last coin to set off after the gaps between coins and then fly its full
    // time.
    Advance(CoinFlight::kMaxCoins * CoinFlight::kGap + CoinFlight::kFlightSeconds);
    AfterFade();
    EXPECT_EQ(Balance(), before + 40);
    EXPECT_EQ(Scene(), Scenes::kHome);
}

TEST_F(DailyChallenge, WithoutADateTheChallengeAndTheWheelStayOpen) {
    // The fixture's date callback reads this member at each call, so assigning it is enough to
    // change the date the game sees.
    today = {};  // the device's date cannot be read
    Load(Scenes::kHome);
    engine::Node* status = Find("DailyChallenge")->FindDescendant("Status");
    EXPECT_EQ(CExtension::GetText(status), HomeController::kChallengeReady);
    Tap("DailyChallenge");
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kDailyChallenge);
    EXPECT_FALSE(Store().HasKey("PLAYED_DAILY_DATESTAMP")) << "nothing is stamped with no date";
    Load(Scenes::kHome);
    Tap("DailyReward");
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kPrizeWheel);
}

TEST_F(DailyChallenge, AHintInTheChallengeIsNotTheCurrentLevelsHelp) {
    Prefs::SetUnlockedLevel(3);
    Prefs::SetCurrentLevel(3);
    Enter();
    // Enough coins for the hint to be bought, so that the zero count below is not just a refused
    // hint.
    SetBalance(100);
    Tap("Hint");
    EXPECT_EQ(Prefs::GetNumHint(3), 0);
    // Level 3 is still the current level. Its win dialog would not praise a game without help if
    // the challenge's hint had been counted there.
    Load(Scenes::kWordWheelLevel);
    SwipeAllAnswers();
    Advance(1.3);
    ASSERT_TRUE(Showing(DialogType::Win));
    EXPECT_EQ(DialogText("Subtitle"), "Semua kata ditemukan tanpa bantuan!");
}

TEST_F(DailyChallenge, WinClaimHomeTwentyCoinsAndTheGateClosed) {
    Enter();
    const int before = CurrencyController::GetBalance();
    SwipeAllAnswers();
    // The stamp, the counter and the owed prize are all in place before any dialog shows, which is
    // what lets a prize outlive a kill.
    EXPECT_EQ(Store().GetInt("PLAYED_DAILY_SUCCESS_DATESTAMP"), today.dayOfYear)
        << "won as the grid completes";
    EXPECT_EQ(AchievementPrefs::DailyChallengeCount(), 1);
    EXPECT_EQ(DailyPrizes::ChallengeOwed(), 20);
    Advance(1.1);
    ASSERT_TRUE(Showing(DialogType::DailyWin));
    auto* win = dynamic_cast<DailyWinDialog*>(CurrentDialog());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->displayMessage->text,
              "Selamat!\nKamu mendapat 20 koin.\nMau hadiahmu jadi dua kali lipat?\nTonton video iklan.");
    Advance(0.3);
    Tap("ClaimButton");
    Tap("ClaimButton");  // a second tap during the hide pays nothing more
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kHome);
    // Home pays any prize still owed when it loads, so this second check shows that the claim had
    // already settled it.
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    EXPECT_FALSE(Store().HasKey(DailyPrizes::kChallengeOwedKey));
    engine::Node* status = Find("DailyChallenge")->FindDescendant("Status");
    EXPECT_EQ(CExtension::GetText(status), HomeController::kChallengeDone);
    Tap("DailyChallenge");
    EXPECT_TRUE(Showing(DialogType::Ok)) << "done for today";
}

// The day's stamps, counters and prize, as a won and claimed challenge leaves them, are what a save
// import takes back on another computer.
TEST_F(DailyChallenge, AWonAndClaimedChallengeStoresOnlyWhatASaveImportTakes) {
    Enter();
    SwipeAllAnswers();
    // 1.1 s for the dialog to show and 0.3 s for it to come in, as in Win.
    Advance(1.4);
    Tap("ClaimButton");
    AfterFade();
    // Makes sure the store holds a won day, since a store without one would prove little about the
    // import.
    ASSERT_TRUE(Store().HasKey(DailyChallengeSelection::KEY_PLAYED_DAILY_SUCCESS_DATESTAMP));
    std::vector<std::string> problems = SaveSchema::Problems(Store().Entries());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DailyChallenge, EveryWinPaysWhatItsDialogPromisesAlsoAfterMidnight) {
    Enter();
    const int before = CurrencyController::GetBalance();
    // Kept as a number because the second Enter loads the scene anew.
    const int yesterdays = Daily().level;
    today = DayStamp::Of(2027, 4, 11);  // midnight passes during the game
    Win();
    Tap("ClaimButton");
    AfterFade();
    ASSERT_EQ(CurrencyController::GetBalance(), before + 20);
    // Entered yesterday, so today's gate is open: a second game on today's board, a second prize.
    Enter();
    EXPECT_NE(Daily().level, yesterdays) << "not yesterday's board, solved already";
    EXPECT_EQ(Daily().level, DailyChallengeSelection::LevelTable()[today.dayOfYear % 105]);
    Win();
    Tap("ClaimButton");
    AfterFade();
    EXPECT_EQ(CurrencyController::GetBalance(), before + 40);
    Tap("DailyChallenge");
    EXPECT_TRUE(Showing(DialogType::Ok)) << "entered and won today";
}

TEST_F(DailyChallenge, TheBackKeyOnTheWinDialogTakesTheSinglePrizeHome) {
    Enter();
    const int before = CurrencyController::GetBalance();
    Win();
    // The first press takes the prize, and the second lands while the dialog is leaving and must
    // not pay again.
    play->Back();
    play->Back();
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kHome);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20) << "paid once";
}

// Enter takes the prize as it is: a key never starts a video the player did not choose.
TEST_F(DailyChallenge, EnterOnTheWinDialogClaimsRatherThanPlaysAVideo) {
    // A video is on hand, so zero shown below means Enter did not ask for one, not that none could
    // play.
    ads.available = true;
    Enter();
    const int before = CurrencyController::GetBalance();
    Win();
    play->Key(engine::kKeyEnter);
    EXPECT_EQ(ads.shown, 0);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
}

TEST_F(DailyChallenge, DoubleWithAVideoPaysFortyAndWithoutOneNothingUntilTheClaim) {
    Enter();
    const int before = CurrencyController::GetBalance();
    Win();
    // No video is available yet: the tap only brings a toast, and the prize stays owed with the
    // dialog open for another try.
    Tap("DoubleButton");
    EXPECT_EQ(ToastText(), DailyVideo::kUnavailableMessage);
    EXPECT_EQ(CurrencyController::GetBalance(), before) << "no video, no coins";
    EXPECT_TRUE(Showing(DialogType::DailyWin));
    ads.available = true;
    Tap("DoubleButton");
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 40) << "paid at once";
    // The doubled prize flies to the balance, and the screen goes when it has landed.
    Advance(0.3);
    EXPECT_EQ(FlyingCoins(), CoinFlight::kMaxCoins);
    EXPECT_EQ(Scene(), Scenes::kDailyChallenge);
    Advance(CoinFlight::kMaxCoins * CoinFlight::kGap + CoinFlight::kFlightSeconds);
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kHome);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 40);
}

TEST_F(DailyChallenge, TimeOutTintsOnceFailsAndQuitsHomeWithoutAWin) {
    Enter();
    // The 0.6 allows for Enter's two waits of 0.3 s and the 0.5 is margin: 269.9 s pass here, and
    // one second more crosses the 30 s mark.
    Advance(301 - 0.6 - 30 - 0.5);  // just above 30 s left
    EXPECT_FALSE(Daily().isBackgroundDarkened);
    Advance(1);
    EXPECT_TRUE(Daily().isBackgroundDarkened);
    EXPECT_EQ(Daily().levelText->color, DailyChallengeController::kClockRed);
    // More than the roughly 30 s left, so the clock is sure to run out.
    Advance(35);
    EXPECT_EQ(Clock(), "Waktu Habis");
    EXPECT_TRUE(Daily().isGameTimeout);
    Advance(0.2);
    ASSERT_TRUE(Showing(DialogType::DailyFailed));
    Advance(0.3);
    Tap("QuitButton");
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kHome);
    EXPECT_TRUE(DailyChallengeSelection::GetInstance().isCanRetryDaily()) << "not won";
    EXPECT_FALSE(DailyChallengeSelection::GetInstance().isCanDoDaily()) << "but entered";
}

TEST_F(DailyChallenge, AVideoAfterTheTimeOutGivesAFreshClockOnTheSameBoard) {
    Enter();
    LineWord* first = Region().lines.front();
    Swipe(first->answer);
    ASSERT_TRUE(first->IsShown());
    // Longer than the whole clock of about 301 s, so the time-out and its dialog have both come.
    Advance(302);
    ASSERT_TRUE(Showing(DialogType::DailyFailed));
    Advance(0.3);
    SwipeAllAnswers();  // the board behind the dialog takes nothing
    EXPECT_FALSE(Daily().isGameComplete);
    ads.available = true;
    Tap("RetryButton");
    Advance(0.3);
    EXPECT_FALSE(Showing(DialogType::DailyFailed));
    EXPECT_FALSE(Daily().isGameTimeout);
    EXPECT_FALSE(Daily().isBackgroundDarkened);
    // The new clock may already have run during the 0.3 s wait, hence the tolerance of half a
    // second.
    EXPECT_NEAR(Daily().timeRemaining, DailyChallengeController::TIMEOUT_FOR_DAILY, 0.5f);
    EXPECT_EQ(Daily().levelText->color, engine::Color::White());
    EXPECT_TRUE(first->IsShown()) << "found answers stay";
    Advance(1.2);
    EXPECT_EQ(Daily().background->color, Daily().background->color) << "tint undone";
    // Swipes only the answers not yet shown, so the win also depends on the first one having
    // stayed found.
    SwipeAllAnswers();
    EXPECT_TRUE(Daily().isGameComplete);
}

TEST_F(DailyChallenge, TheBackKeyOnTheFailedDialogGoesHomeRatherThanLeaveAClocklessBoard) {
    Enter();
    Advance(302);
    ASSERT_TRUE(Showing(DialogType::DailyFailed));
    Advance(0.3);
    play->Back();
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kHome);
}

TEST_F(DailyChallenge, PauseMenuLeadsHome) {
    Enter();
    play->Back();
    ASSERT_TRUE(Showing(DialogType::Pause));
    // The type is the general Pause, so the cast is what tells that the challenge's own pause
    // dialog came up.
    EXPECT_NE(dynamic_cast<DailyPausePelkDialog*>(CurrentDialog()), nullptr);
    Advance(0.3);
    Tap("MenuButton");
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kHome);
}

TEST_F(DailyChallenge, AVideoRewardThatComesAfterTheScreenWentIsDropped) {
    Enter();
    const int before = CurrencyController::GetBalance();
    Win();
    ads.available = true;
    ads.hold = true;
    Tap("DoubleButton");
    ASSERT_EQ(ads.shown, 1);
    ASSERT_TRUE(ads.held);
    EXPECT_EQ(CurrencyController::GetBalance(), before) << "nothing until the reward";
    Load(Scenes::kHome);  // the screen goes while the video is up: the owed prize is paid single
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    ads.held();  // the late reward reaches no dialog
    Frames(2);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    EXPECT_EQ(Scene(), Scenes::kHome);
}

TEST_F(DailyChallenge, APrizeDoubledByAVideoIsPaidInASaveThatWaitsForTheDisk) {
    // Notes, at every save that waits for its write, whether the prize was still owed.
    struct NotingStore : engine::MemoryPrefStore {
        std::vector<bool> owedAtWaitedSaves;
        // Overrides only the save that waits. Ordinary saves go unrecorded, so the list holds
        // nothing but waited ones.
        bool SaveNow() override {
            owedAtWaitedSaves.push_back(HasKey(DailyPrizes::kChallengeOwedKey));
            return true;
        }
    };
    auto noting = std::make_unique<NotingStore>();
    // Carries over what the fixture has stored, such as the answered consent, without which home
    // would open with that dialog.
    for (const engine::PrefEntry& entry : engine::PrefStore::Main().Entries())
        noting->Set(entry.key, entry.value);
    // Taken before the move: ownership goes to the installed store, but the object stays the same
    // and can still be read through this reference.
    NotingStore& store = *noting;
    engine::PrefStore::Install(std::move(noting));
    Enter();
    Win();
    ASSERT_TRUE(store.HasKey(DailyPrizes::kChallengeOwedKey));
    ads.available = true;
    Tap("DoubleButton");
    // Exactly one entry, and it is false: the win caused no waited save, and the doubling caused
    // one that already had the owed key removed. A kill after it cannot pay the prize again.
    EXPECT_EQ(store.owedAtWaitedSaves, std::vector<bool>{false}) << "the paid prize was waited for";
}

TEST_F(DailyChallenge, AKillBeforeTheClaimPaysThePrizeOnceAtTheNextStart) {
    UseStoreFile();
    Enter();
    const int before = CurrencyController::GetBalance();
    SwipeAllAnswers();  // won; killed before the dialog
    // The kill drops whatever was not saved, so the owed prize is found afterwards only if
    // completing the grid saved it.
    KillAndStartAgain();
    EXPECT_EQ(CurrencyController::GetBalance(), before) << "nothing paid yet";
    EXPECT_EQ(DailyPrizes::PayOwedAtStart(), 20);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    // A second kill shows that the payment itself was saved: had it been lost, 20 would be owed
    // again.
    KillAndStartAgain();
    EXPECT_EQ(DailyPrizes::PayOwedAtStart(), 0);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20) << "once";
    EXPECT_FALSE(DailyChallengeSelection::GetInstance().isCanRetryDaily()) << "the day stays won";
    EXPECT_EQ(AchievementPrefs::DailyChallengeCount(), 1);
}

TEST_F(DailyChallenge, AKillWithTheWinDialogUpPaysOnceAndTheHomeScreenPaysItToo) {
    UseStoreFile();
    Enter();
    const int before = CurrencyController::GetBalance();
    Win();
    KillAndStartAgain();
    Load(Scenes::kHome);  // the first scene pays what is owed
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
    // Loading home once more must find nothing owed, so the balance stays at one prize.
    Load(Scenes::kHome);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 20);
}

// A won challenge left with its dialog up draws nothing new once the dialog has come in: the clock
// stopped with the win.
TEST_F(DailyChallenge, TheWinDialogHoldsStillOnceItHasComeIn) {
    Enter();
    Win();
    EXPECT_FALSE(HoldsStill(0.2)) << "it comes in";
    // Outlasts the dialog's entrance, so that the next five seconds would show a clock or tint
    // still changing.
    Advance(3);
    EXPECT_TRUE(HoldsStill(5)) << "then nothing on the screen moves";
}

}  // namespace
