#include "LocalHttpServer.h"
#include "ServiceFixture.h"
#include "platform/net/HttpRemoteConfig.h"
#include "services/ConfigPrefs.h"
#include "services/RmtCfg.h"
#include "services/ServicesConfig.h"

namespace {

double clockNow = 1'700'000'000;
double Clock() {
    return clockNow;
}

class RemoteConfigTest : public ServiceTest {
  public:
    void SetUp() override {
        ServiceTest::SetUp();
        ServicesConfig config;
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
    void TearDown() override {
        engine::RemoteConfigService::Set(nullptr);
        service.reset();
        ServiceTest::TearDown();
    }

    // A service as one run of the game makes it, on the stored document of earlier runs.
    void StartRun(const std::string& url) {
        engine::RemoteConfigService::Set(nullptr);
        service = std::make_unique<engine::HttpRemoteConfig>(url, (folder / "remote_config.json").string(),
                                                             *worker, Clock);
        service->timeoutSeconds = 0.5;
        engine::RemoteConfigService::Set(service.get());
        ConfigPrefs::ResetCache();
        ConfigPrefs::FetchFromPrefs();
        RmtCfg::Initialize();
        Pump();
    }

    std::unique_ptr<engine::HttpRemoteConfig> service;
};

const char* kDocument =
    R"({"BA":"srv/banner-a","RC":"srv/video-c","URL_REPORT":"https://lapor.example/kata",)"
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
    EXPECT_EQ(ConfigPrefs::B_A(), "srv/banner-a");
    EXPECT_EQ(ConfigPrefs::B_C(), "pub-1/banner-c");  // omitted by the server: the default
    EXPECT_EQ(ConfigPrefs::R_C(), "srv/video-c");
    EXPECT_EQ(ConfigPrefs::URL_REPORT_CLASSIC(), "https://lapor.example/tts");
    EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
    EXPECT_EQ(CPlayerPrefs::GetInt("IS_USE_QUEUE"), 1);
    EXPECT_EQ(CPlayerPrefs::GetStringRij("B_C", ""), "pub-1/banner-c");
    EXPECT_NE(CPlayerPrefs::GetString("B_A"), "srv/banner-a");  // the ad units are stored enciphered

    clockNow += 13 * 3600;
    StartRun(LocalHttpServer::RefusedUrl());
    EXPECT_EQ(ConfigPrefs::B_A(), "srv/banner-a");
    EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata");
}

TEST_F(RemoteConfigTest, AFetchWithinTwelveHoursIsThrottled) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
    StartRun(server.Url());
    server.SetHandler([](const auto&) { return LocalHttpServer::Response{200, R"({"BA":"srv/newer"})"}; });
    clockNow += 12 * 3600 - 1;
    StartRun(server.Url());
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(ConfigPrefs::B_A(), "srv/banner-a");
    clockNow += 1;
    StartRun(server.Url());
    EXPECT_EQ(server.Count(), 2u);
    EXPECT_EQ(ConfigPrefs::B_A(), "srv/newer");
    EXPECT_FALSE(ConfigPrefs::IS_USE_QUEUE());  // the newer document has no value: false
}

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
        std::filesystem::remove(folder / "remote_config.json");
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        {
            LocalHttpServer good([](const auto&) { return LocalHttpServer::Response{200, kDocument}; });
            StartRun(good.Url());
        }
        clockNow += 13 * 3600;
        LocalHttpServer bad([&](const auto&) { return c.response; });
        StartRun(c.refused ? LocalHttpServer::RefusedUrl() : bad.Url());
        EXPECT_EQ(ConfigPrefs::B_A(), "srv/banner-a");
        EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata");
        EXPECT_TRUE(ConfigPrefs::IS_USE_QUEUE());
    }
}

TEST_F(RemoteConfigTest, ReadingAReportAddressBeforeTheStoreIsReadYieldsEmpty) {
    CPlayerPrefs::SetString("URL_REPORT", "https://lapor.example/kata");
    ConfigPrefs::ResetCache();
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "");
    ConfigPrefs::FetchFromPrefs();
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "https://lapor.example/kata");
}

TEST_F(RemoteConfigTest, AReportAddressThatIsNotAWebPageCountsAsNone) {
    LocalHttpServer server([](const auto&) {
        return LocalHttpServer::Response{
            200, R"({"URL_REPORT":"file:///etc/passwd","URL_REPORT_CLASSIC":"https://ok.example/x"})"};
    });
    StartRun(server.Url());
    EXPECT_EQ(ConfigPrefs::URL_REPORT(), "");
    EXPECT_EQ(ConfigPrefs::URL_REPORT_CLASSIC(), "https://ok.example/x");
}

TEST(RemoteConfigDocumentTest, ValuesAndStoredFormDecode) {
    auto values = engine::ParseRemoteConfigDocument(R"({"a":"x","b":true,"c":3,"d":null,"e":[1]})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values.value(), (engine::RemoteValues{{"a", "x"}, {"b", "true"}, {"c", "3"}}));
    for (const char* bad : {"", "[]", "{", "\"x\"", "{\"a\":1}x"})
        EXPECT_FALSE(engine::ParseRemoteConfigDocument(bad)) << bad;
    engine::StoredRemoteConfig stored{12.5, {{"a", "1"}}, {{"b", "2"}}};
    auto back = engine::ParseStoredRemoteConfig(engine::SerializeStoredRemoteConfig(stored));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value().fetchedAt, 12.5);
    EXPECT_EQ(back.value().fetched, stored.fetched);
    EXPECT_EQ(back.value().active, stored.active);
    EXPECT_FALSE(engine::ParseStoredRemoteConfig(R"({"fetchedAt":"x","fetched":{},"active":{}})"));
}

}  // namespace
