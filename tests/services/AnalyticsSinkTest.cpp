/*
 * Checks the analytics sink and the crash reporter through the files they write and the requests a
 * local server receives. Events go through LogEvent into analytics.jsonl, and Upload sends them
 * from there on the fixture's worker, so a test drains the worker before it looks at the file or
 * the server. The cases cover what is written, the size caps, which lines leave the file after an
 * upload, which addresses are refused, and odd things planted where the files belong.
 */
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LocalHttpServer.h"
#include "ServiceFixture.h"
#include "platform/HostileFiles.h"
#include "platform/net/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;

// Parsing throws on a line that is not JSON, so each use also checks that the file or body is well
// formed. Empty text gives an empty vector.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

// A missing file reads as "", the same as an empty one.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnalyticsSinkTest : public ServiceTest {};

TEST_F(AnalyticsSinkTest, EventsAreJsonLinesWithTheirThreeParametersOnlyWhileCollecting) {
    // The cap of 1 << 20 bytes, 1,048,576, is far above what these few lines need, so the size
    // limit plays no part here.
    engine::JsonLinesAnalytics sink(folder, 1 << 20);
    sink.LogEvent("before", {});
    sink.SetCollectionEnabled(true);
    sink.SetUserId("install-1");
    sink.LogEvent("PlayGameStart", {{"GameID", "install-1"}, {"param1", "3"}, {"param2", std::nullopt}});
    sink.SetUserProperty("koin", "25");
    sink.SetCollectionEnabled(false);
    sink.LogEvent("after", {});
    auto lines = Lines(Read(folder / "analytics.jsonl"));
    // Four things are logged but two lines are expected: "before" and "after" fall outside the
    // time of collection, which leaves the event and the user property, in the order they were
    // made.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "PlayGameStart");
    EXPECT_EQ(lines[0]["params"]["param1"], "3");
    // A parameter without a value is written as null and keeps its key.
    EXPECT_TRUE(lines[0]["params"]["param2"].is_null());
    EXPECT_EQ(lines[0]["user"], "install-1");
    EXPECT_EQ(lines[1]["property"], "koin");
    EXPECT_EQ(lines[1]["value"], "25");
}

// At 60 bytes or more a line, 500 events come to over 30,000 bytes, several times the 8192 that
// the two files may hold together. Old lines therefore have to be dropped, not just moved to the
// .1 file.
TEST_F(AnalyticsSinkTest, TheFilesNeverGrowPastTwiceTheCap) {
    const long cap = 4096;
    engine::JsonLinesAnalytics sink(folder, cap);
    sink.SetCollectionEnabled(true);
    for (int i = 0; i < 500; ++i)
        sink.LogEvent("HintUsed", {{"GameID", "g"}, {"param1", std::to_string(i)}, {"param2", std::nullopt}});
    EXPECT_LE(static_cast<long>(fs::file_size(folder / "analytics.jsonl")), cap);
    EXPECT_LE(static_cast<long>(fs::file_size(folder / "analytics.jsonl.1")), cap);
    // The newest event is in the current file.
    EXPECT_NE(Read(folder / "analytics.jsonl").find("\"499\""), std::string::npos);
}

TEST_F(AnalyticsSinkTest, UploadsRemoveEventsOnlyAfterAcceptanceAndSendNothingTwice) {
    // Atomic because the test changes it while the handler reads it on the server's thread.
    std::atomic<bool> accept{false};
    LocalHttpServer server([&](const LocalHttpServer::Request&) {
        return LocalHttpServer::Response{accept ? 204 : 503, ""};
    });
    engine::JsonLinesAnalytics sink(folder, 1 << 20);
    sink.SetCollectionEnabled(true);
    auto event = [&](int i) {
        sink.LogEvent("e", {{"GameID", "g"}, {"param1", std::to_string(i)}, {"param2", std::nullopt}});
    };
    for (int i = 0; i < 5; ++i)
        event(i);
    // The server answers 503 to this first upload, so its five events must still be in the file
    // for the next one.
    sink.Upload(*worker, server.Url("/events"), "upload-key");
    worker->Drain();
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(Lines(Read(folder / "analytics.jsonl")).size(), 5u);  // refused: all kept

    accept = true;
    event(5);
    sink.Upload(*worker, server.Url("/events"), "upload-key");
    event(6);  // written while the upload may be under way
    worker->Drain();
    sink.Upload(*worker, server.Url("/events"), "upload-key");
    worker->Drain();
    // Every event arrived exactly once among the accepted uploads; the file is empty.
    std::multiset<std::string> received;
    auto requests = server.Requests();
    // Request 0 is the refused one, so counting starts at 1. Event 6 may travel in the second or
    // the third upload depending on timing; the multiset accepts either but fails on a lost or
    // doubled event.
    for (std::size_t r = 1; r < requests.size(); ++r) {
        EXPECT_EQ(requests[r].method, "POST");
        EXPECT_EQ(requests[r].path, "/events");
        EXPECT_EQ(requests[r].headers["key"], "upload-key");
        for (const auto& line : Lines(requests[r].body))
            received.insert(line["params"]["param1"].get<std::string>());
    }
    EXPECT_EQ(received, (std::multiset<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Read(folder / "analytics.jsonl"), "");
}

// No call switches collection on here, unlike for the analytics sink. The 200 exceptions carry at
// least 29 characters each, 5800 in all, so the 2048 cap is really reached.
TEST_F(AnalyticsSinkTest, CrashLinesCollectByDefaultAndAreCapped) {
    engine::FileCrashReporter crashes(folder, 2048);
    crashes.Log("BannerLoadFailed No fill. AdError{code=3, message=No fill.}");
    auto lines = Lines(Read(folder / "crash.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "log");
    for (int i = 0; i < 200; ++i)
        crashes.LogException("ForwardGoogleConsent failed " + std::to_string(i));
    EXPECT_LE(static_cast<long>(fs::file_size(folder / "crash.log")), 2048);
}

TEST_F(AnalyticsSinkTest, NothingInPlaceOfTheEventsOrCrashFileHoldsTheGameOrTakesItsLines) {
    hostile::Folder hostileFolder(folder / "hostile");
    // Each kind is planted under both file names before the sink and the reporter are made.
    // Opening a pipe that has no reader can block forever, so getting through the loop at all is
    // part of the check; VictimUnchanged covers writes that follow a link out of the folder.
    for (hostile::Kind kind : {hostile::Kind::Pipe, hostile::Kind::LinkOutside, hostile::Kind::Folder}) {
        SCOPED_TRACE(hostile::Name(kind));
        hostileFolder.Plant("analytics.jsonl", kind);
        hostileFolder.Plant("crash.log", kind);
        engine::JsonLinesAnalytics sink(hostileFolder.data, 1 << 20);
        engine::FileCrashReporter crashes(hostileFolder.data, 1 << 20);
        sink.SetCollectionEnabled(true);
        sink.LogEvent("PlayGameStart", {{"GameID", "g"}, {"param1", "1"}, {"param2", std::nullopt}});
        crashes.Log("BannerLoadFailed No fill.");
        EXPECT_TRUE(hostileFolder.VictimUnchanged());
    }
}

TEST_F(AnalyticsSinkTest, EventsGoOnlyToHttpsOrThisMachine) {
    LocalHttpServer server;
    engine::JsonLinesAnalytics sink(folder, 1 << 20);
    sink.SetCollectionEnabled(true);
    sink.LogEvent("e", {{"GameID", "g"}, {"param1", "1"}, {"param2", std::nullopt}});
    // Url("") ends with the port, so the text after the last colon is the port number.
    std::string port = server.Url("").substr(server.Url("").rfind(':') + 1);
    // Plain http that the check does not take for this machine's (it reaches the server here all the same).
    bool sent = true;
    sink.Upload(*worker, "http://[::ffff:127.0.0.1]:" + port + "/events", "", [&](bool s) { sent = s; });
    worker->Drain();
    EXPECT_FALSE(sent);
    sink.Upload(*worker, "http://user@127.0.0.1:" + port + "/events", "upload-key",
                [&](bool s) { sent = s; });
    worker->Drain();
    EXPECT_FALSE(sent) << "a key never goes to an address with a user in it";
    EXPECT_EQ(server.Count(), 0u);
    // A refused address costs no events: the line stays for a later upload.
    EXPECT_EQ(Lines(Read(folder / "analytics.jsonl")).size(), 1u);
}

TEST_F(AnalyticsSinkTest, AnUploadCutShortAtQuitLeavesItsEventsForTheNextRun) {
    // The answer is held back for 600 seconds, so the transfer is surely still open when it is
    // aborted. The server's destructor cuts this wait short.
    LocalHttpServer hung([](const auto&) { return LocalHttpServer::Response{204, "", 600}; });
    engine::JsonLinesAnalytics sink(folder, 1 << 20);
    sink.SetCollectionEnabled(true);
    for (int i = 0; i < 3; ++i)
        sink.LogEvent("e", {{"GameID", "g"}, {"param1", std::to_string(i)}, {"param2", std::nullopt}});
    sink.Upload(*worker, hung.Url("/events"), "upload-key");
    // The server records a request before it starts the delay, so this returns while the client is
    // still waiting for its answer.
    ASSERT_TRUE(hung.WaitForRequests(1));
    engine::HttpClient::AbortTransfers();
    worker->Drain();
    EXPECT_EQ(Lines(Read(folder / "analytics.jsonl")).size(), 3u);

    // The abort was made on the class, not on one client, so transfers are allowed again before
    // the next upload.
    engine::HttpClient::AllowTransfers();
    LocalHttpServer next([](const auto&) { return LocalHttpServer::Response{204, ""}; });
    sink.Upload(*worker, next.Url("/events"), "upload-key");
    worker->Drain();
    ASSERT_EQ(next.Count(), 1u);
    EXPECT_EQ(Lines(next.Requests()[0].body).size(), 3u);
    EXPECT_EQ(Read(folder / "analytics.jsonl"), "");
}

}  // namespace
