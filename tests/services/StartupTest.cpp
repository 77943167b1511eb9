// The first scene's start-up: the instant-app cookie import, the install-referrer report against a
// local endpoint, the services check, and consent before ads and analytics.
#include <cstdlib>

#include "AdsFixture.h"
#include "LocalHttpServer.h"
#include "ServiceFixture.h"
#include "app/FirstSceneController.h"
#include "app/GameMaster.h"
#include "data/Const.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Dropdown.h"
#include "platform/services/Analytics.h"
#include "platform/services/StartupServices.h"
#include "shell/ConsentPelkDialog.h"
#include "shell/KeyFocus.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/UiKit.h"

namespace {

class CookieStore : public engine::InstantAppCookie {
  public:
    std::string cookie;
    // Counts the calls, since the store alone cannot show that an empty cookie was read again.
    int reads = 0;
    std::string Read() override {
        ++reads;
        return cookie;
    }
};

class FixedReferrer : public engine::InstallReferrer {
  public:
    engine::ReferrerInfo info;
    int fetches = 0;
    void Fetch(std::function<void(engine::ReferrerInfo)> onInformation) override {
        ++fetches;
        // The callback runs off the main thread but has finished before Fetch returns, so the
        // by-reference capture of the local callback stays valid.
        std::thread([&] { onInformation(info); }).join();  // the service's own thread
    }
};

// Keeps the names of the events logged while collection is on. An event sent earlier leaves no
// trace, so comparing the whole list also proves that nothing got through before consent.
class RecordingAnalytics : public engine::AnalyticsService {
  public:
    bool enabled = false;
    std::vector<std::string> events;
    void SetCollectionEnabled(bool on) override { enabled = on; }
    void SetUserId(const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& name, const Params&) override {
        if (enabled)
            events.push_back(name);
    }
};

// Runs the first scene's controller with a cookie, a referrer and an endpoint chosen by the test.
// The controller finds these through static setters, so SetUp installs them before any scene is
// made and TearDown takes them out again; otherwise the next test would be left with pointers into
// a destroyed fixture.
class StartupTest : public ServiceTest {
  public:
    void SetUp() override {
        ServiceTest::SetUp();
        ConfigController::Install(ConfigController::Load().value());
        // What the controller remembers about the current run is static and would carry over from
        // the test before.
        FirstSceneController::ResetRun();
        FirstSceneController::httpWorker = worker.get();
        engine::InstantAppCookie::Set(&cookies);
        engine::InstallReferrer::Set(&referrer);
        referrer.info.installReferrer = "utm_source=iklan&utm_medium=cpc%20a";
        // Parsed from the same string as above. A test that changes installReferrer has to parse
        // again, or the two would disagree in the report.
        referrer.info.arguments = engine::ParseReferrerArguments(referrer.info.installReferrer);
        referrer.info.clickTime = 1718460187;  // 06/15/2024 14:03:07 UTC
        // 60 seconds after the click, so the two times in the report differ and cannot be swapped
        // unnoticed.
        referrer.info.installTime = 1718460247;
        ::unsetenv("SARUMPA_REFERRER_KEY");
    }
    void TearDown() override {
        ::unsetenv("SARUMPA_REFERRER_KEY");
        engine::InstantAppCookie::Set(nullptr);
        engine::InstallReferrer::Set(nullptr);
        // Cleared before ServiceTest::TearDown, which destroys the worker this pointer refers to.
        FirstSceneController::httpWorker = nullptr;
        ServicesConfig::Install({});
        ServiceTest::TearDown();
    }
    // One start of the game: the first scene's controller runs before its first frame.
    void StartFirstScene(bool newRun = true) {
        // ResetRun stands for a new process. With newRun false the scene just opens once more
        // within the same run.
        if (newRun)
            FirstSceneController::ResetRun();
        engine::Node* node = engine::Node::Create("FirstScene");
        node->AddComponent<FirstSceneController>();
        // The report needs both sides: the worker sends it, and frames on the main thread handle
        // the answer. Pump alternates the two.
        Pump();
        // The node goes away and one more frame runs, so a later call begins with a controller of
        // its own.
        engine::Node::Destroy(node);
        engine.RunFrame(1.0 / 60);
    }
    void UseEndpoint(const std::string& endpoint, const char* key) {
        ServicesConfig config;
        config.referrerEndpoint = endpoint;
        ServicesConfig::Install(config);
        // A null key leaves the environment as it is, so a test that needs the key absent after an
        // earlier call has to unset it first.
        if (key)
            ::setenv("SARUMPA_REFERRER_KEY", key, 1);
    }
    engine::PrefStore& Store() { return engine::PrefStore::Main(); }

    CookieStore cookies;
    FixedReferrer referrer;
};

// Runs ProcessCookie on one cookie per row, each against an empty store. Entries are key:value
// pairs parted by tabs; those before kCookieSplit are strings and those after it integers. A row
// lists what must be stored and what must be refused, so an importer that keeps too much fails as
// surely as one that keeps too little.
TEST_F(StartupTest, CookieEntriesTheGameKeepsAreImportedWithinTheirRangesAndTheRestSkipped) {
    const std::string split = FirstSceneController::kCookieSplit;
    // The cookie carries the amount encrypted under the key "coins", as the game stores it. The
    // rows with "-5" and "lima" decrypt well and must be refused for their content.
    auto coins = [](const std::string& amount) { return CPlayerPrefs::encrypt("coins", amount).value(); };
    struct Case {
        const char* name;
        std::string cookie;
        int balance;  // the coin balance read afterwards
        std::vector<std::pair<std::string, int>> integers;
        int current, unlocked;
        // The refused keys in cookie order, repeats included. An entry with extra colons is listed
        // whole, and an empty entry is not listed.
        std::vector<std::string> skipped;
    };
    const Case cases[] = {
        {"coins and levels",
         "coins:" + coins("120") + split + "current_level:12\tunlocked_level:15",
         120,
         {{"current_level", 12}, {"unlocked_level", 15}},
         12,
         15,
         {}},
        {"coins only in the form the game stores them, not below 0",
         "coins:x\tcoins:" + coins("-5") + "\tcoins:" + coins("lima"),
         CurrencyController::kDefaultBalance,
         {},
         0,
         0,
         {"coins", "coins", "coins"}},
        {"keys the game does not keep",
         "name:Budi\tFROM_INSTANT_COOKIE_PROCESSED:0" + split + "score:7\tREFERRER_SENT:1",
         CurrencyController::kDefaultBalance,
         {},
         0,
         0,
         {"name", "FROM_INSTANT_COOKIE_PROCESSED", "score", "REFERRER_SENT"}},
        {"extra colons and empty entries",
         "a:b:c\t\t" + split + "x:1:2\t\tunlocked_level:7",
         CurrencyController::kDefaultBalance,
         {{"unlocked_level", 7}},
         0,
         7,
         {"a:b:c", "x:1:2"}},
        {"no separator: strings only",
         "current_level:12",
         CurrencyController::kDefaultBalance,
         {},
         0,
         0,
         {"current_level"}},
        {"an integer that is not a number",
         split + "current_level:abc\tunlocked_level:7\tunlocked_level:3x",
         CurrencyController::kDefaultBalance,
         {{"unlocked_level", 7}},
         0,
         7,
         {"current_level", "unlocked_level"}},
        {"a current level past the unlocked one",
         split + "current_level:20\tunlocked_level:15",
         CurrencyController::kDefaultBalance,
         {{"unlocked_level", 15}},
         0,
         15,
         {"current_level"}},
        {"levels outside the game",
         split + "unlocked_level:5000\tcurrent_level:-1",
         CurrencyController::kDefaultBalance,
         {},
         0,
         0,
         {"unlocked_level", "current_level"}},
        {"the last level",
         split + "unlocked_level:900\tcurrent_level:899",
         CurrencyController::kDefaultBalance,
         {{"unlocked_level", Const::TOTAL_LEVEL}, {"current_level", Const::TOTAL_LEVEL - 1}},
         899,
         900,
         {}},
        {"raw bytes are logged by their key in printable form",
         std::string("\x01\xff\x1b[2J:1") + split + "\x7f\x80k:2",
         CurrencyController::kDefaultBalance,
         {},
         0,
         0,
         {"???[2J", "??k"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, so that the entries counted below come from this cookie alone.
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        engine::LogCapture log;
        EXPECT_EQ(FirstSceneController::ProcessCookie(c.cookie), c.skipped);
        EXPECT_EQ(CurrencyController::GetBalance(), c.balance);
        // -99 is a fallback no row expects, so a missing key cannot pass for a stored value.
        for (const auto& [key, value] : c.integers)
            EXPECT_EQ(Store().GetInt(key, -99), value) << key;
        EXPECT_EQ(Prefs::CurrentLevel(), c.current);
        EXPECT_EQ(Prefs::UnlockedLevel(), c.unlocked);
        if (c.integers.empty()) {
            EXPECT_FALSE(Store().HasKey("current_level"));
        }
        // One entry for each integer, plus one for the coins when the balance differs from the
        // default. The coins row has 2 + 1 = 3. A new row that imports coins must therefore use an
        // amount other than the default balance.
        EXPECT_EQ(Store().Entries().size(),
                  c.integers.size() + (c.balance != CurrencyController::kDefaultBalance ? 1 : 0))
            << "nothing else is stored";
        // Control bytes and bytes from 0x7f up are refused in the log, apart from the line breaks
        // between messages.
        for (char ch : log.Text())
            EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << "a log line with a raw byte";
    }
}

// Covers two separate limits: a cookie longer than kMaxCookieBytes is not imported, and one within
// the limit but full of unknown keys fills neither the store nor the log.
TEST_F(StartupTest, AnOversizedCookieIsNotImportedAndItsSkippedEntriesAreLoggedInFew) {
    // Starting with the separator makes each of the entries that follow an integer entry.
    std::string junk = FirstSceneController::kCookieSplit;
    for (int i = 0; junk.size() <= FirstSceneController::kMaxCookieBytes; ++i)
        junk += "k" + std::to_string(i) + ":1\t";
    auto lines = [](const engine::LogCapture& log) {
        return std::count(log.Text().begin(), log.Text().end(), '\n');
    };
    FirstSceneController::ProcessCookie(junk);
    EXPECT_TRUE(Store().Entries().empty());
    // Half the limit, so the cookie is now taken apart entry by entry. The cut may fall inside the
    // last entry, which does not matter as none of these keys is kept.
    junk.resize(FirstSceneController::kMaxCookieBytes / 2);
    // Made after the first call, so that only the lines of the second one are counted.
    engine::LogCapture log;
    EXPECT_GT(FirstSceneController::ProcessCookie(junk).size(), 1000u);
    EXPECT_TRUE(Store().Entries().empty());
    EXPECT_EQ(lines(log), 11) << "ten keys by name, then a count";
}

TEST_F(StartupTest, TheCookieIsReadOnceAnInstallEvenWhenThereWasNone) {
    StartFirstScene();
    EXPECT_EQ(cookies.reads, 1);
    // The mark is set although the cookie was empty; without it every start would read the cookie
    // again.
    EXPECT_EQ(Store().GetInt(FirstSceneController::kCookieProcessedKey, 0), 1);
    // A cookie that turns up later must go unread: the mark in the store counts, even though
    // StartFirstScene begins a new run.
    cookies.cookie = "coins:x";
    StartFirstScene();
    EXPECT_EQ(cookies.reads, 1);
    EXPECT_FALSE(Store().HasKey("coins"));
}

// Follows one report through four openings of the first scene: refused with 500, not repeated
// within the same run, accepted with 201, then never sent again. Two things hold it back, the
// memory of the run, which ResetRun clears, and the stored REFERRER_SENT, which lasts.
TEST_F(StartupTest, TheReferrerIsPostedAsAFormWithItsKeyAndRetriedAtTheNextStartUntilAccepted) {
    int status = 500;
    // The handler captures status by reference, so the assignment further down changes the answer
    // to later requests.
    LocalHttpServer server([&](const LocalHttpServer::Request&) {
        return LocalHttpServer::Response{status, ""};
    });
    UseEndpoint(server.Url(""), "Ab12Cd34Ef56Gh78");
    engine::LogCapture log;

    StartFirstScene();
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_FALSE(Prefs::ReferrerSent()) << "a 500 leaves the report for the next start";
    LocalHttpServer::Request first = server.Requests()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/reff");
    EXPECT_EQ(first.headers["key"], "Ab12Cd34Ef56Gh78");
    EXPECT_EQ(first.headers["content-type"], "application/x-www-form-urlencoded");
    // The raw referrer is encoded once more, so its "%20" arrives as "%2520". The arguments were
    // decoded when parsed, so there the same space arrives as "%20", inside JSON whose keys are in
    // alphabetical order, not in that of the referrer. The times are month/day/year in UTC.
    EXPECT_EQ(first.body,
              "BundleId=id.sarumpa.game&InstallReferrer=utm_source%3Diklan%26utm_medium%3Dcpc%2520a"
              "&ClickTime=06%2F15%2F2024%2014%3A03%3A07&InstallTime=06%2F15%2F2024%2014%3A04%3A07"
              "&GooglePlayInstant=False&ReferrerArguments=%7B%22utm_medium%22%3A%22cpc%20a%22%2C%22utm_source"
              "%22%3A%22iklan%22%7D");
    EXPECT_FALSE(log.Contains("Ab12Cd34Ef56Gh78")) << "the key is never logged";

    // The same run does not ask again when the first scene opens once more.
    StartFirstScene(false);
    EXPECT_EQ(server.Count(), 1u);

    status = 201;
    StartFirstScene();
    EXPECT_EQ(server.Count(), 2u);
    EXPECT_TRUE(Prefs::ReferrerSent());
    EXPECT_EQ(Store().GetInt("REFERRER_SENT", 0), 1);
    StartFirstScene();
    EXPECT_EQ(server.Count(), 2u) << "accepted: never sent again";
    // The referrer is fetched for the 500 and for the 201 only; the repeat within the run and the
    // start after acceptance do not ask for it.
    EXPECT_EQ(referrer.fetches, 2);
}

// In each row the report must stay unsent and also unmarked, so that it can still go out once the
// settings are right.
TEST_F(StartupTest, NothingIsSentWithoutAnEndpointAKeyOrASafeWayForTheKey) {
    LocalHttpServer server;
    struct Case {
        const char* name;
        std::string endpoint;
        const char* key;
    };
    const Case cases[] = {
        {"no endpoint", "", "Ab12Cd34Ef56Gh78"},
        {"no key", server.Url(""), nullptr},
        {"a key that could break the header", server.Url(""), "Ab12\r\nX-Other: 1"},
        // The host is the one after the user part: the key would go to 127.0.0.1 by another name.
        {"a user in the endpoint", "http://localhost:1@" + server.Url("").substr(7), "Ab12Cd34Ef56Gh78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unsetenv("SARUMPA_REFERRER_KEY");
        UseEndpoint(c.endpoint, c.key);
        StartFirstScene();
        EXPECT_EQ(server.Count(), 0u);
        EXPECT_FALSE(Prefs::ReferrerSent());
    }
}

// A report that could not be written as JSON must not block itself for good, so the bad bytes are
// replaced and the report counts as delivered.
TEST_F(StartupTest, AReferrerWhoseBytesAreNotUtf8IsSentOnceWithThemReplaced) {
    LocalHttpServer server;
    UseEndpoint(server.Url(""), "Ab12Cd34Ef56Gh78");
    // %C0 and %AF decode to two bytes that are not valid UTF-8. Each becomes the replacement
    // character U+FFFD, which is EF BF BD in UTF-8, hence the two groups of three in the expected
    // body.
    referrer.info.installReferrer = "utm_source=google&utm_campaign=%C0%AF";
    referrer.info.arguments = engine::ParseReferrerArguments(referrer.info.installReferrer);
    StartFirstScene();
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_TRUE(Prefs::ReferrerSent());
    EXPECT_NE(
        server.Requests()[0].body.find("&ReferrerArguments=%7B%22utm_campaign%22%3A%22%EF%BF%BD%EF%BF%BD%22"),
        std::string::npos)
        << server.Requests()[0].body;
    StartFirstScene();
    EXPECT_EQ(server.Count(), 1u);
}

TEST_F(StartupTest, AReportCutShortAtQuitIsSentAtTheNextStart) {
    LocalHttpServer hung([](const auto&) { return LocalHttpServer::Response{201, "", 600}; });
    UseEndpoint(hung.Url(""), "Ab12Cd34Ef56Gh78");
    // Done by hand instead of through StartFirstScene, because the abort has to fall between the
    // sending of the request and the handling of its result.
    engine::Node* node = engine::Node::Create("FirstScene");
    node->AddComponent<FirstSceneController>();
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);
    // Without this wait the abort could come before the request was sent, and the test would show
    // nothing about a transfer cut short.
    ASSERT_TRUE(hung.WaitForRequests(1));
    engine::HttpClient::AbortTransfers();
    // Lets the main thread handle the aborted transfer, which must not be taken for an accepted
    // report.
    Pump();
    EXPECT_FALSE(Prefs::ReferrerSent());
    engine::Node::Destroy(node);
    engine.RunFrame(1.0 / 60);

    // Transfers have to be allowed again before the second start, which has the report to send.
    engine::HttpClient::AllowTransfers();
    LocalHttpServer next([](const auto&) { return LocalHttpServer::Response{201, ""}; });
    UseEndpoint(next.Url(""), "Ab12Cd34Ef56Gh78");
    StartFirstScene();
    EXPECT_EQ(next.Count(), 1u);
    EXPECT_TRUE(Prefs::ReferrerSent());
}

TEST_F(StartupTest, AReferrerErrorIsLoggedAndNothingSent) {
    LocalHttpServer server;
    UseEndpoint(server.Url(""), "Ab12Cd34Ef56Gh78");
    referrer.info.error = "SERVICE_UNAVAILABLE";
    engine::LogCapture log;
    // Endpoint and key are both set, so the referrer's error is the only thing here that keeps the
    // report back.
    StartFirstScene();
    EXPECT_TRUE(log.Contains("Deferred Deep Link Error!\nSERVICE_UNAVAILABLE\nIsException: False"));
    EXPECT_EQ(server.Count(), 0u);
}

// The scripted check answers when the test says, on a thread of its own.
class ScriptedCheck : public engine::ServicesCheck {
  public:
    // Empty until the game asks for the check. Answer needs it filled, and takes it out, so one
    // request is answered once.
    std::function<void(bool, std::string)> pending;
    void CheckAndFixDependencies(std::function<void(bool, std::string)> done) override {
        pending = std::move(done);
    }
    void Answer(bool available) {
        auto done = std::move(pending);
        // The thread is joined, so the answer has been given when this returns; the game acts on
        // it in a later frame.
        std::thread([&] { done(available, available ? "Available" : "UnavailableOther"); }).join();
    }
};

// Starts the consent handler with the services check, the analytics and the ad network all under
// the test's control. Check and consent can finish in either order, and the tests run both:
// analytics need the two of them, ads need consent only.
class ConsentStartTest : public AdsTest {
  public:
    void SetUp() override {
        // Both are installed before AdsTest::SetUp, since the GameMaster made there starts the
        // check at once.
        engine::ServicesCheck::Set(&check);
        engine::AnalyticsService::Set(&analytics);
        // Static, so a test that ended with the services ready would otherwise pass that on to the
        // next one.
        GameMaster::isFirebaseReady = false;
        AdsTest::SetUp();
    }
    void TearDown() override {
        // The game goes first, while the check and the analytics it uses are still installed.
        AdsTest::TearDown();
        engine::AnalyticsService::Set(nullptr);
        engine::ServicesCheck::Set(nullptr);
        GameMaster::isFirebaseReady = false;
    }
    // The consent handler as the first scene has it.
    void StartHandler() {
        engine::Node::Create("Gdpr")->AddComponent<GdprHandler>();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    ConsentPelkDialog* Dialog() { return ConsentPelkDialog::Open(); }

    ScriptedCheck check;
    RecordingAnalytics analytics;
};

// Services first, consent second. While the dialog is open neither ads nor analytics may start,
// even though the services are ready; closing it starts both.
TEST_F(ConsentStartTest, TheFirstRunAsksBeforeAnythingStartsAndTheChosenAgeCountsAtOnce) {
    ASSERT_TRUE(check.pending) << "the GameMaster starts the check when it is made";
    check.Answer(true);
    EXPECT_FALSE(GameMaster::isFirebaseReady) << "the answer is handled on the main thread";
    StartHandler();
    EXPECT_TRUE(GameMaster::isFirebaseReady);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(GdprHandler::isGdprConsentRetrieved);
    EXPECT_EQ(network.initializeCalls, 0);
    EXPECT_FALSE(AnalyticsHelper::isInitialized);
    // Sent before consent on purpose: it must be dropped, not kept and sent later.
    AnalyticsHelper::TrackEvent("PlayButtonPressed");

    Settle();
    // Index 5 counts as an adult and index 2, used further down, as a child.
    Dialog()->ChooseAge(5);
    Dialog()->SetToggle(GdprHandler::ADS_PERSONALIZATION_CONSENT, true);
    ASSERT_TRUE(Dialog()->CanClose());
    ASSERT_TRUE(Dialog()->IsShowing());
    Dialog()->Close();
    Frame();
    // Closing the dialog takes effect by the next frame, which is why one is run before these
    // checks.
    EXPECT_TRUE(GdprHandler::isGdprConsentRetrieved);
    EXPECT_EQ(network.initializeCalls, 1);
    EXPECT_FALSE(GdprHandler::Instance->IsChildren()) << "the age just chosen, not the one read at start";
    EXPECT_TRUE(AnalyticsHelper::isInitialized);
    EXPECT_EQ(analytics.events, std::vector<std::string>{"initialized_analytics"})
        << "the event before consent is lost";
    EXPECT_EQ(CPlayerPrefs::GetInt(GdprHandler::kAdsAcceptedKey), GdprHandler::kAccepted);
    EXPECT_EQ(CPlayerPrefs::GetInt(GdprHandler::kAgeIndexKey), 5);
}

// Consent first, services second. With the answers already stored no dialog opens and ads start at
// once; the services' later answer must not switch on analytics the player declined.
TEST_F(ConsentStartTest, ALaterRunStartsAtOnceAndDeclinedAnalyticsStaySilent) {
    CPlayerPrefs::SetInt(GdprHandler::kAdsAcceptedKey, GdprHandler::kDeclined);
    CPlayerPrefs::SetInt(GdprHandler::kAnalyticsAcceptedKey, GdprHandler::kDeclined);
    CPlayerPrefs::SetInt(GdprHandler::kAgeIndexKey, 5);
    StartHandler();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(GdprHandler::isGdprConsentRetrieved);
    EXPECT_EQ(network.initializeCalls, 1);
    // Consent known before the services: the services' own start then tries analytics, which stays off.
    check.Answer(true);
    Frame();
    EXPECT_TRUE(GameMaster::isFirebaseReady);
    EXPECT_FALSE(AnalyticsHelper::isInitialized);
    AnalyticsHelper::TrackEvent("PlayButtonPressed");
    EXPECT_TRUE(analytics.events.empty());
    network.FinishInit();
    Frame();
    // Declining personalised ads does not stop ads: the banner is still requested, with npa set to
    // 1.
    EXPECT_EQ(network.Latest(engine::AdFormat::Banner)->lastRequest.Extra("npa"), "1");
}

// Everything was accepted here, so analytics stay off because of the failed check alone.
TEST_F(ConsentStartTest, AFailedServicesCheckIsLoggedAndTheGameGoesOnWithoutThem) {
    engine::LogCapture log;
    check.Answer(false);
    CPlayerPrefs::SetInt(GdprHandler::kAdsAcceptedKey, GdprHandler::kAccepted);
    CPlayerPrefs::SetInt(GdprHandler::kAnalyticsAcceptedKey, GdprHandler::kAccepted);
    CPlayerPrefs::SetInt(GdprHandler::kAgeIndexKey, 5);
    StartHandler();
    EXPECT_TRUE(log.Contains("UnavailableOther"));
    EXPECT_FALSE(GameMaster::isFirebaseReady);
    EXPECT_FALSE(AnalyticsHelper::isInitialized);
    EXPECT_EQ(network.initializeCalls, 1) << "ads need consent only";
}

// LoadInstallId takes the identifier from the store and makes a new one only if there is none.
// Loading twice gives the same value, and loading after the key is deleted gives a different one.
TEST_F(ConsentStartTest, TheInstallIdentifierIsRandomMadeOnceAndKept) {
    std::string first = GameMaster::deviceId;
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(CPlayerPrefs::GetString(GameMaster::kInstallIdKey), first);
    GameMaster::LoadInstallId();
    EXPECT_EQ(GameMaster::deviceId, first);
    CPlayerPrefs::DeleteKey(GameMaster::kInstallIdKey);
    GameMaster::LoadInstallId();
    EXPECT_NE(GameMaster::deviceId, first);
}

}  // namespace

namespace {

// The dialog's edge cases: a child's age hides the personalised-ads toggle and stores it off;
// the rows and links below close up; an age stored before is fixed; a repeated link is dropped.
TEST_F(ConsentStartTest, AChildsAgeHidesTheAdsToggleAndTheRestClosesUp) {
    ServicesConfig config = ServicesConfig::Get();
    config.privacyPolicyUrl = "https://sarumpa.example/privasi";
    // The middle link repeats the privacy policy's address, so three of the four addresses remain.
    config.privacyLinks = {"https://a.example", "https://sarumpa.example/privasi", "https://b.example"};
    ServicesConfig::Install(config);
    StartHandler();
    ConsentPelkDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Links().size(), 3u);
    EXPECT_FALSE(dialog->CanClose()) << "no age yet";
    Settle();
    dialog->ChooseAge(5);
    engine::Node* adsRow = dialog->content->Find("Section_Iklan");
    engine::Node* firstLink = dialog->content->Find("Link");
    ASSERT_TRUE(adsRow && firstLink);
    EXPECT_TRUE(dialog->ToggleState(GdprHandler::ADS_PERSONALIZATION_CONSENT)) << "its initial value";
    // Measured while the ads row is showing, as the position to compare with once a child's age
    // hides it.
    const float linkAtAdult = firstLink->localPosition.y;
    dialog->ChooseAge(2);
    EXPECT_FALSE(adsRow->IsActiveSelf());
    EXPECT_FALSE(dialog->ToggleState(GdprHandler::ADS_PERSONALIZATION_CONSENT));
    // y grows upwards, so the difference is positive: the height of the hidden row plus the gap of
    // 60 that went with it.
    EXPECT_NEAR(firstLink->localPosition.y - linkAtAdult, adsRow->size.y + 60, 0.5f) << "the links move up";
    dialog->Close();
    Frame();
    // The toggle stood on for the adult's age, so this shows that a child's age overrides that
    // value and is not merely hiding the row.
    EXPECT_EQ(CPlayerPrefs::GetInt("GDPR_Iklan"), ConsentPelkDialog::kToggleOff);
    EXPECT_EQ(GdprHandler::Instance->gdprAdsAcceptedState, GdprHandler::kDeclined);
    EXPECT_TRUE(GdprHandler::Instance->IsChildren());
    EXPECT_EQ(network.configuration.maxAdContentRating, "G");

    // Asked again: the age stored is shown and cannot be changed.
    GdprHandler::Instance->ShowGdprDialog();
    Frame();
    ASSERT_NE(Dialog(), nullptr);
    // The new choice is ignored and the stored index 2 stays, so a child's age cannot be raised by
    // opening the dialog again.
    Dialog()->ChooseAge(5);
    EXPECT_EQ(Dialog()->AgeIndex(), 2);
}

// The first dialog of all is answered by keys alone: the age list opens, moves and picks by keys, and
// a button the focus reaches below the fold is scrolled into view.
TEST_F(ConsentStartTest, TheDialogIsAnsweredByKeysAlone) {
    StartHandler();
    ConsentPelkDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    Settle();
    engine::InputScript keys(engine);
    keys.Key(engine::kKeyTab);
    keys.Key(engine::kKeyEnter);
    ASSERT_TRUE(dialog->ageList->IsExpanded()) << "Tab reaches the age field, Enter opens its list";
    // Five steps down, one up and one more down by Tab make 5 - 1 + 1 = 5, the index expected
    // after Enter.
    for (int i = 0; i < 5; ++i)
        keys.Key(engine::kKeyDown);
    keys.Key(engine::kKeyUp);
    keys.Key(engine::kKeyTab);  // in an open list Tab moves down too, not away
    ASSERT_TRUE(dialog->ageList->IsExpanded());
    keys.Key(engine::kKeyEnter);
    EXPECT_FALSE(dialog->ageList->IsExpanded());
    EXPECT_EQ(dialog->AgeIndex(), 5);

    // The focus is still on the age field after the pick, so Enter opens the list again.
    keys.Key(engine::kKeyEnter);
    keys.Key(engine::kKeyBack);
    EXPECT_FALSE(dialog->ageList->IsExpanded()) << "Escape closes the list";
    EXPECT_EQ(dialog->AgeIndex(), 5) << "and changes nothing";
    EXPECT_TRUE(dialog->IsShowing()) << "nor closes the dialog";

    // Tab on through the sections: every focused button shows within the scrolled area.
    engine::Node* area = dialog->content->GetParent();
    engine::Node* saveButton = dialog->closeButton;
    // The bound ends the walk if the save button is never reached; the Enter after the loop then
    // has to press some other control, and the consent check fails.
    for (int tab = 0; tab < 30; ++tab) {
        keys.Key(engine::kKeyTab);
        engine::Node* focused = KeyFocus::FocusedUnder(dialog->GetNode());
        ASSERT_NE(focused, nullptr) << "tab " << tab;
        if (focused == saveButton)
            break;
        // The age field is left out of the position check.
        if (focused == dialog->ageList->GetNode())
            continue;
        // The focused button's centre in the area's own coordinates, measured from the middle.
        // Both edges must lie inside: in an area 1000 high, a button 100 high may be at most 450
        // from the middle.
        const float y = area->InverseTransformPoint(focused->GetWorldPosition()).y;
        EXPECT_LE(std::abs(y) + focused->size.y / 2, area->size.y / 2) << focused->name << " at tab " << tab;
    }
    keys.Key(engine::kKeyEnter);
    Frame();
    EXPECT_TRUE(GdprHandler::isGdprConsentRetrieved) << "Simpan pressed by Enter";
    EXPECT_EQ(CPlayerPrefs::GetInt(GdprHandler::kAgeIndexKey), 5);
}

}  // namespace

namespace {

// The whole text has to be a number: "25x" must not be read as 25, and an empty amount opens
// nothing.
TEST_F(ConsentStartTest, ANotificationsCoinsOpenTheRewardDialogOnlyForANumber) {
    for (const char* amount : {"abc", "25x", ""}) {
        GameMaster::giveOutCoinFromNotification(amount);
        EXPECT_FALSE(Controller().IsDialogShowing()) << amount;
    }
    GameMaster::giveOutCoinFromNotification("25");
    // The cast gives null both when no dialog is open and when it is a different one, so the next
    // check covers the two cases.
    auto* dialog = dynamic_cast<RewardedVideoPelkDialog*>(Controller().current.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->amount, 25);
}

}  // namespace
