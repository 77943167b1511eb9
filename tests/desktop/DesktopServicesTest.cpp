// The desktop's services as the game installs them: the cookie file in the data folder, the referrer
// from the command line over the setting, and the events file uploaded now and then to a local server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/FirstSceneController.h"
#include "desktop/DesktopServices.h"
#include "platform/HostileFiles.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonLinesAnalytics.h"
#include "platform/scene/Engine.h"
#include "platform/services/StartupServices.h"
#include "services/LocalHttpServer.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own and settings to build the services from. A test may
// still change the settings, as long as it does so before it constructs DesktopServices.
class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        folder =
            fs::temp_directory_path() / ("sarumpa-dsvc-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run under the same process id would bring in its old cookie
        // or events.
        fs::remove_all(folder);
        fs::create_directories(folder);
        settings.instantCookieFile = "instant_cookie.txt";
        settings.referrerText = "utm_source=setting";
        // No simulated wait for the ads to initialise.
        settings.simulatedAds.initSeconds = 0;
    }
    // The environment belongs to the whole process, so a key set by one test would otherwise reach
    // the next.
    void TearDown() override {
        ::unsetenv("SARUMPA_ANALYTICS_UPLOAD_KEY");
        fs::remove_all(folder);
    }
    fs::path folder;
    ServicesConfig settings;
};

TEST_F(DesktopServicesTest, TheCookieIsAFileOfTheDataFolderAndTheCommandLineReferrerWins) {
    DesktopServices services(settings, folder, "utm_source=cli&x=a%20b");
    ASSERT_NE(engine::InstantAppCookie::Current(), nullptr);
    EXPECT_EQ(engine::InstantAppCookie::Current()->Read(), "") << "no file: no cookie";
    // Written after the services were built, so this also shows that the file is read at each call
    // and not once at the start.
    std::ofstream(folder / "instant_cookie.txt") << "coins:x";
    EXPECT_EQ(engine::InstantAppCookie::Current()->Read(), "coins:x");

    engine::ReferrerInfo got;
    engine::InstallReferrer::Current()->Fetch([&got](engine::ReferrerInfo info) { got = std::move(info); });
    // The answer may arrive through the shared worker, so it is drained before the result is
    // looked at.
    engine::HttpWorker::Shared().Drain();
    // The raw referrer keeps its percent encoding; only the parsed arguments are decoded, so a%20b
    // becomes "a b".
    EXPECT_EQ(got.installReferrer, "utm_source=cli&x=a%20b");
    ASSERT_EQ(got.arguments.size(), 2u);
    EXPECT_EQ(got.arguments[1], (std::pair<std::string, std::string>{"x", "a b"}));
}

TEST_F(DesktopServicesTest, TheCookieIsReadOnlyFromARegularFileWithinItsCap) {
    hostile::Folder hostileFolder(folder / "hostile");
    DesktopServices services(settings, hostileFolder.data, "");
    // Each kind stands under the cookie's own name, and each must read as no cookie at all. A
    // plain read of a pipe without a writer would hang here.
    for (hostile::Kind kind : {hostile::Kind::Pipe, hostile::Kind::LinkOutside, hostile::Kind::Folder}) {
        SCOPED_TRACE(hostile::Name(kind));
        hostileFolder.Plant("instant_cookie.txt", kind);
        EXPECT_EQ(engine::InstantAppCookie::Current()->Read(), "");
    }
    // The last kind planted was a folder, which has to go before a file of that name can be
    // created.
    fs::remove_all(hostileFolder.data / "instant_cookie.txt");
    // One byte over the cap, the smallest size that must be refused.
    std::ofstream(hostileFolder.data / "instant_cookie.txt")
        << std::string(FirstSceneController::kMaxCookieBytes + 1, 'x');
    engine::LogCapture log;
    EXPECT_EQ(engine::InstantAppCookie::Current()->Read(), "");
    EXPECT_TRUE(log.Contains("not imported"));
}

TEST_F(DesktopServicesTest, EventsAreUploadedNowAndThenWithTheKeyAndLeaveTheFile) {
    LocalHttpServer server;
    settings.analyticsUploadUrl = server.Url("/events");
    ::setenv("SARUMPA_ANALYTICS_UPLOAD_KEY", "Up10adKey", 1);
    // Declared outside the block so that the engine outlives the services attached to it.
    engine::Engine e;
    {
        DesktopServices services(settings, folder, "");
        services.Attach(e);
        services.Analytics().SetCollectionEnabled(true);
        services.Analytics().LogEvent("PlayButtonPressed", {{"GameID", "id"}, {"param1", std::nullopt}});
        // Engine time drives the uploads: nothing at 1 second, one upload by 6 seconds, and still
        // only that one at 16. Draining before each count makes sure that a request already queued
        // would be seen.
        e.Advance(1);
        engine::HttpWorker::Shared().Drain();
        EXPECT_EQ(server.Count(), 0u) << "not in the busy first seconds";
        e.Advance(5);
        engine::HttpWorker::Shared().Drain();
        ASSERT_EQ(server.Count(), 1u);
        LocalHttpServer::Request sent = server.Requests()[0];
        EXPECT_EQ(sent.path, "/events");
        EXPECT_EQ(sent.headers["key"], "Up10adKey");
        EXPECT_NE(sent.body.find("PlayButtonPressed"), std::string::npos);
        e.Advance(10);
        engine::HttpWorker::Shared().Drain();
        EXPECT_EQ(server.Count(), 1u) << "the next upload waits its minute";
    }
    // Read after the block, once the services are gone. The file itself remains, only emptied; a
    // missing file would make file_size throw.
    EXPECT_EQ(fs::file_size(folder / "analytics.jsonl"), 0u) << "accepted lines leave the file";
    EXPECT_EQ(engine::AnalyticsService::Current(), nullptr) << "uninstalled with the services";
}

}  // namespace
}  // namespace desktop
