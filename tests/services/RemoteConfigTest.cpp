/*
 * Plays whole starts of the game against a local config server and checks which values ConfigPrefs
 * ends up with. StartRun builds a new service on the stored document, reads the stored
 * preferences, then lets RmtCfg fetch and activate. The document file and the preference store
 * both survive from one StartRun to the next, so calling it twice in a test stands for a restart.
 * Time comes from clockNow, which tests move by hand to pass or stay within the cache time. The
 * last test checks the document parsing alone.
 */
#include <fstream>

#include "LocalHttpServer.h"
#include "ServiceFixture.h"
#include "platform/HostileFiles.h"
#include "platform/Log.h"
#include "platform/net/HttpRemoteConfig.h"
#include "services/ConfigPrefs.h"
#include "services/RmtCfg.h"
#include "services/ServicesConfig.h"

namespace {

// Shared by all tests in the file, so SetUp puts it back to its starting value.
double clockNow = 1'700'000'000;
double Clock() {
    return clockNow;
}

class RemoteConfigTest : public ServiceTest {
  public:
    void SetUp() override {
        ServiceTest::SetUp();
        ServicesConfig config;
        // The space and line break around this id let the first test check trimming.
        config.bannerA = " pub-1/banner-a\n";
        config.bannerC = "pub-1/banner-c";
        config.interstitialA = "pub-1/inter-a";
        config.interstitialC = "pub-1/inter-c";
        config.rewardedA = "pub-1/video-a";
        config.rewardedC = "pub-1/video-c";
        ServicesConfig::Install(config);
        ConfigPrefs::ResetCache();
        clockNow = 1'700'000'000;
    }
    // The global pointer is cleared before the service it points to is destroyed, and the service
    // goes before the base class takes down what it was built on.
    void TearDown() override {
        engine::RemoteConfigService::Set(nullptr);
        service.reset();
        ServiceTest::TearDown();
    }

    // A service as one run of the game makes it, on the stored document of earlier runs.
    void StartRun(const std::string& url, std::filesystem::path store = {}) {
        // Unhooks the previous run's service, because the assignment below destroys it.
        engine::RemoteConfigService::Set(nullptr);
        if (store.empty())
            store = folder / "remote_config.json";
        service = std::make_unique<engine::HttpRemoteConfig>(url, store.string(), *worker, Clock);
        // Short enough that a server answering after 1.5 seconds counts as a timeout.
        service->timeoutSeconds = 0.5;
        engine::RemoteConfigService::Set(service.get());
        // The cache is dropped to imitate a new process, and the stored values are read before the
        // fetch, so they are in force if the fetch brings nothing.
        ConfigPrefs::ResetCache();
        ConfigPrefs::FetchFromPrefs();
        RmtCfg::Initialize();
        Pump();
    }

    std::unique_ptr<engine::HttpRemoteConfig> service;
};

// Leaves out BC, IA, IC and RA, so a test can see what happens to keys the server does not send.
const char* kDocument =
    R"({"BA":"9000/3000000001","RC":"9000/3000000006","URL_REPORT":"https://lapor.example/kata",)"
    R"("URL_REPORT_CLASSIC":"https://lapor.example/tts","IS_USE_QUEUE":true})";

TEST_F(RemoteConfigTest, AFreshInstallWithoutAServerUsesTheBuiltInValues) {
    StartRun(LocalHttpServer::RefusedUrl());
    EXPECT_EQ(ConfigPrefs::B_A(), "pub-1/banner-a");  // trimmed
    EXPECT_EQ(ConfigPrefs::R_C(), "pub-1/video-c");
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "");
    EXPECT_EQ(ConfigPrefs::URL_REPORT_CLASSIC(), "");
    EXPECT_FALSE(ConfigPrefs::IS_USE_QUEUE());
}

TEST_F(RemoteConfigTest, FetchedValuesAreStoredAndStillInForceAtTheNextStartWithoutNetwork) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    StartRun(server.Url("/config.json"));
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/config.json");
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
    EXPECT_EQ(ConfigPrefs::B_C(), "pub-1/banner-c");  // omitted by the server: the default
    EXPECT_EQ(ConfigPrefs::R_C(), "9000/3000000006");
    EXPECT_EQ(ConfigPrefs::URL_REPORT_CLASSIC(), "https://lapor.example/tts");
    EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
    EXPECT_EQ(CPlayerPrefs::GetInt("IS_USE_QUEUE"), 1);
    EXPECT_EQ(CPlayerPrefs::GetStringRij("B_C", ""), "pub-1/banner-c");
    // Read through GetString the stored text differs from the id, while GetStringRij above gives
    // the plain id back.
    EXPECT_NE(CPlayerPrefs::GetString("B_A"), "9000/3000000001");  // the ad units are stored enciphered

    // Thirteen hours is past the cache time, so this start does try to fetch and is refused; the
    // values come from what was stored.
    clockNow += 13 * 3600;
    StartRun(LocalHttpServer::RefusedUrl());
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
    EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata");
}

TEST_F(RemoteConfigTest, AFetchWithinTwelveHoursIsThrottled) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    StartRun(server.Url());
    server.SetHandler([](const auto&) {
        return LocalHttpServer::Response{200, R"({"BA":"ca-app-pub-9000/3000000099"})"};
    });
    // The limit is 43,200 seconds. At 43,199 the second start makes no request and the old id
    // stays; one second later the third start fetches, so an age of exactly twelve hours already
    // counts as expired.
    clockNow += 12 * 3600 - 1;
    StartRun(server.Url());
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
    clockNow += 1;
    StartRun(server.Url());
    EXPECT_EQ(server.Count(), 2u);
    EXPECT_EQ(ConfigPrefs::B_A(), "ca-app-pub-9000/3000000099");
    EXPECT_FALSE(ConfigPrefs::IS_USE_QUEUE());  // the newer document has no value: false
}

// Each case first stores good values with one run, then starts again 13 hours later against a
// failing server. The bodies of the timeout, bad JSON and server error cases carry a BA value that
// would show up if the answer were used by mistake.
TEST_F(RemoteConfigTest, AFailingServerLeavesTheStoredValues) {
    struct Case {
        const char* name;
        LocalHttpServer::Response response;
        bool refused;
    };
    const Case cases[] = {
        {"refused", {}, true},
        {"timeout", {200, R"({"BA":"late"})", 1.5}, false},
        {"bad JSON", {200, R"({"BA":"x",)"}, false},
        {"not an object", {200, R"(["BA"])"}, false},
        {"server error", {500, R"({"BA":"error page"})"}, false},
        {"not found", {404, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stores are emptied so that a case cannot pass on values left by the one before.
        std::filesystem::remove(folder / "remote_config.json");
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        {
            LocalHttpServer good([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
            StartRun(good.Url());
        }
        clockNow += 13 * 3600;
        LocalHttpServer bad([&](const auto&) { return c.response; });
        // The bad server is also made in the refused case but gets no request there.
        StartRun(c.refused ? LocalHttpServer::RefusedUrl() : bad.Url());
        EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
        EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata");
        EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
    }
}

// Storing an address is not enough: the getter gives "" until FetchFromPrefs has loaded it.
TEST_F(RemoteConfigTest, ReadingAReportAddressBeforeTheStoreIsReadYieldsEmpty) {
    CPlayerPrefs::SetString("URL_REPORT", "https://lapor.example/kata");
    ConfigPrefs::ResetCache();
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "");
    ConfigPrefs::FetchFromPrefs();
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata");
}

// A value of the wrong kind is treated differently from a missing key. A missing IS_USE_QUEUE
// turns the switch off, as the throttling test shows, but "ya" leaves the stored 1 in force. For
// BA nothing was stored before, so the built-in id remains.
TEST_F(RemoteConfigTest, AValueNotOfItsKeysKindIsDroppedAndTheStoredOrBuiltInValueStays) {
    CPlayerPrefs::SetString("URL_REPORT", "https://lapor.example/kata");
    CPlayerPrefs::SetInt("IS_USE_QUEUE", 1);
    LocalHttpServer server([](const auto&) {
        return LocalHttpServer::Response{
            200, R"({"BA":12345,"BC":true,"IA":1.5e+300,"IC":" ca-app-pub-9000/3000000004 ",)"
                 R"("RA":"pub/unit","RC":"9000/","URL_REPORT":"file:///etc/passwd",)"
                 R"("URL_REPORT_CLASSIC":"https://ok.example/x","IS_USE_QUEUE":"ya"})"};
    });
    engine::LogCapture log;
    StartRun(server.Url());
    EXPECT_EQ(ConfigPrefs::B_A(), "pub-1/banner-a");
    EXPECT_EQ(ConfigPrefs::B_C(), "pub-1/banner-c");
    EXPECT_EQ(ConfigPrefs::I_A(), "pub-1/inter-a");
    EXPECT_EQ(ConfigPrefs::I_C(), "ca-app-pub-9000/3000000004");
    EXPECT_EQ(ConfigPrefs::R_A(), "pub-1/video-a");
    EXPECT_EQ(ConfigPrefs::R_C(), "pub-1/video-c");
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata") << "the stored address stays";
    EXPECT_EQ(ConfigPrefs::URL_REPORT_CLASSIC(), "https://ok.example/x");
    EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE()) << "the stored switch stays";
    // The keys of the two accepted values are not in this list. With the key and its space joined
    // in, the text sought reads, for example, "Remote config: BA ignored".
    for (const char* key : {"BA ", "BC ", "IA ", "RA ", "RC ", "URL_REPORT ", "IS_USE_QUEUE "})
        EXPECT_TRUE(log.Contains(std::string("Remote config: ") + key + "ignored")) << key;

    // A later answer of the right kinds is taken; "" is an address too (no report button).
    clockNow += 13 * 3600;
    server.SetHandler([](const auto&) {
        return LocalHttpServer::Response{200,
                                         R"({"BA":"9000/3000000001","URL_REPORT":"","IS_USE_QUEUE":false})"};
    });
    StartRun(server.Url());
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "");
    EXPECT_FALSE(ConfigPrefs::IS_USE_QUEUE());
}

TEST_F(RemoteConfigTest, OnlyHttpsOrPlainHttpToThisMachineIsFetched) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    // Plain http to an address the check does not take for this machine's: [::ffff:127.0.0.1] still
    // reaches the server here, so a fetch made in spite of the check shows without leaving the machine.
    std::string port = server.Url("").substr(server.Url("").rfind(':') + 1);
    // No request may arrive, and the built-in id stays. The second start uses localhost and is
    // fetched, which shows that the address alone made the difference.
    StartRun("http://[::ffff:127.0.0.1]:" + port + "/config.json");
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(ConfigPrefs::B_A(), "pub-1/banner-a");
    StartRun("http://localhost:" + port + "/config.json");
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
}

TEST_F(RemoteConfigTest, AnAnswerOverTheCapIsRefusedAndAStoredDocumentOverItIgnored) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    StartRun(server.Url());
    clockNow += 13 * 3600;
    // The id alone fills the cap and the JSON around it adds 9 bytes, so the body is just over the
    // limit while still being valid JSON. Only its size can be the reason for refusing it.
    std::string huge = R"({"BA":")" + std::string(engine::HttpRequest::kMaxBodyBytes, '1') + R"("})";
    server.SetHandler([&](const auto&) { return LocalHttpServer::Response{200, huge}; });
    StartRun(server.Url());
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
    // The file still holds the small document, so the large answer was not written to disk either.
    EXPECT_LT(std::filesystem::file_size(folder / "remote_config.json"), 4096u);

    // A stored document past its cap (not one the game wrote) is not parsed: defaults and stored values.
    std::string stored = R"({"fetchedAt":1,"fetched":{},"active":{"BA":")" +
                         std::string(engine::HttpRemoteConfig::kMaxStoredBytes, '2') + R"("}})";
    std::ofstream(folder / "remote_config.json") << stored;
    engine::LogCapture log;
    StartRun(LocalHttpServer::RefusedUrl());
    EXPECT_TRUE(log.Contains("longer than")) << log.Text();
    // The two layers differ here. The service ignored its document and falls back to the default,
    // while ConfigPrefs still has the id that the first run put in the preference store.
    EXPECT_EQ(service->GetString("BA"), "pub-1/banner-a");
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
}

// Fetching and activating are separate steps, and the document keeps fetched values apart from
// active ones. A run that stops between them leaves values on disk that the next start must
// activate without asking the server again.
TEST_F(RemoteConfigTest, ValuesFetchedInARunThatEndedBeforeActivatingThemAreActivatedAtTheNextStart) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    {
        // The run fetches, then ends before the activation.
        engine::HttpRemoteConfig quitting(server.Url(), (folder / "remote_config.json").string(), *worker,
                                          Clock);
        // This calls the service directly, without RmtCfg, so nothing activates the values. The
        // drain lets the fetch finish before the service is destroyed.
        quitting.Fetch(RmtCfg::cacheExpirationSeconds, nullptr);
        worker->Drain();
        ASSERT_TRUE(quitting.LastFetchSucceeded());
    }
    // One hour is inside the cache time, so the single request counted below is the one made by
    // the first run.
    clockNow += 3600;
    StartRun(server.Url());
    EXPECT_EQ(server.Count(), 1u) << "within the cache time: not fetched again";
    EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
    EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
}

// Covers four combinations: the document and its .tmp file, each replaced by a pipe or by a link
// that leads outside the folder. Every start must finish, take the fetched id, and leave a real
// file in place of the document.
TEST_F(RemoteConfigTest, NothingInPlaceOfTheStoredDocumentHoldsTheStartOrLetsAWriteOut) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    hostile::Folder hostileFolder(folder / "hostile");
    for (const char* name : {"remote_config.json", "remote_config.json.tmp"}) {
        for (hostile::Kind kind : {hostile::Kind::Pipe, hostile::Kind::LinkOutside}) {
            SCOPED_TRACE(std::string(name) + ": " + hostile::Name(kind));
            // The round before left a regular file here, which has to go before something else is
            // planted.
            std::filesystem::remove(hostileFolder.data / "remote_config.json");
            hostileFolder.Plant(name, kind);
            // With an empty preference store, the id checked below can only come from this round's
            // fetch.
            engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
            clockNow += 13 * 3600;
            StartRun(server.Url(), hostileFolder.data / "remote_config.json");
            EXPECT_EQ(ConfigPrefs::B_A(), "9000/3000000001");
            EXPECT_TRUE(hostileFolder.VictimUnchanged());
            // symlink_status does not follow links, so a link to a regular file elsewhere would
            // fail this check.
            EXPECT_TRUE(std::filesystem::is_regular_file(
                std::filesystem::symlink_status(hostileFolder.data / "remote_config.json")));
        }
    }
}

TEST(RemoteConfigDocumentTest, ValuesAndStoredFormDecode) {
    // Strings, booleans and numbers are kept as text, so true becomes "true" and 3 becomes "3".
    // Null and arrays are left out without failing the document.
    auto values = engine::ParseRemoteConfigDocument(R"({"a":"x","b":true,"c":3,"d":null,"e":[1]})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values.value(), (engine::RemoteValues{{"a", "x"}, {"b", "true"}, {"c", "3"}}));
    // Empty text, valid JSON that is not an object, a document cut short and trailing text are
    // each refused as a whole.
    for (const char* bad : {"", "[]", "{", "\"x\"", "{\"a\":1}x"})
        EXPECT_FALSE(engine::ParseRemoteConfigDocument(bad)) << bad;
    // The two maps differ, so a mix-up of fetched and active values would show in the round trip.
    engine::StoredRemoteConfig stored{12.5, {{"a", "1"}}, {{"b", "2"}}};
    auto back = engine::ParseStoredRemoteConfig(engine::SerializeStoredRemoteConfig(stored));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value().fetchedAt, 12.5);
    EXPECT_EQ(back.value().fetched, stored.fetched);
    EXPECT_EQ(back.value().active, stored.active);
    EXPECT_FALSE(engine::ParseStoredRemoteConfig(R"({"fetchedAt":"x","fetched":{},"active":{}})"));
}

}  // namespace
