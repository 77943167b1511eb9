// The HTTP client against servers on this machine: where a key may go, proxies, the cap on an
// answer, and transfers cut short when the game quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/MappedLibraries.h"
#include "platform/net/HttpClient.h"
#include "services/LocalHttpServer.h"

namespace {

using engine::HttpClient;

// libcurl is loaded by the first address used: a game whose every address is empty never loads it.
// Each case runs in a process of its own, where nothing has loaded it yet.
TEST(HttpClientTest, LibcurlIsLoadedOnlyOnceAnAddressIsUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::string url;
        bool loads;
    };
    const Case cases[] = {{"no address", "", false}, {"an address", "http://127.0.0.1:1/", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                engine::HttpWorker worker;
                engine::HttpRequest request;
                request.url = c.url;
                request.timeoutSeconds = 1;
                worker.Send(request, nullptr);
                worker.Drain();
                engine::HttpClient::IsProtected(c.url);
                std::_Exit(enginetest::LibraryIsMapped("libcurl") == c.loads ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(HttpClientTest, KeysGoOnlyToHttpsOrThisMachineAndNeverToAnAddressWithAUser) {
    struct Case {
        const char* url;
        bool isProtected, safeForSecret;
    };
    const Case cases[] = {
        {"https://lapor.example", true, true},
        {"https://lapor.example:8443/reff?a=1", true, true},
        {"http://127.0.0.1:8080", true, true},
        {"http://127.20.30.40/reff", true, true},
        {"http://localhost/x", true, true},
        {"http://LocalHost:80/x", true, true},
        {"http://[::1]:8080/reff", true, true},
        {"http://lapor.example", false, false},
        {"http://localhost.lapor.example", false, false},
        {"http://127.0.0.1.lapor.example/", false, false},
        {"http://128.0.0.1/", false, false},
        {"http://[::2]/", false, false},
        // The host is what follows the user part: these go to 127.0.0.2 and lapor.example.
        {"http://localhost:1@127.0.0.2:8080/reff", true, false},
        {"http://127.0.0.1@lapor.example/reff", false, false},
        {"http://user:kata@127.0.0.1/", true, false},
        {"https://user@lapor.example/", true, false},
        {"ftp://127.0.0.1/", false, false},
        {"127.0.0.1:8080/reff", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpClient::IsProtected(c.url), c.isProtected);
        EXPECT_EQ(HttpClient::SafeForSecret(c.url), c.safeForSecret);
    }
}

TEST(HttpClientTest, AKeyedRequestIsRefusedWhereTheKeyWouldBeExposed) {
    LocalHttpServer server;
    engine::HttpRequest request;
    request.url = "http://localhost:1@" + server.Url("/reff").substr(std::string("http://").size());
    request.headers = {{"key", "Ab12Cd34Ef56Gh78"}};
    request.carriesSecret = true;
    engine::HttpResponse response = HttpClient::Perform(request);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(server.Count(), 0u);
    request.url = server.Url("/reff");
    EXPECT_TRUE(HttpClient::Perform(request).Ok());
    EXPECT_EQ(server.Count(), 1u);
}

// A proxy set for the environment is another program: the loopback it would reach is its own.
class ProxyEnvironment {
  public:
    explicit ProxyEnvironment(const std::string& proxy) {
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"}) {
            const char* value = std::getenv(name);
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("http_proxy", proxy.c_str(), 1);
    }
    ~ProxyEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(HttpClientTest, PlainHttpToThisMachineNeverGoesThroughAProxy) {
    LocalHttpServer target, proxy;
    ProxyEnvironment environment(proxy.Url(""));
    engine::HttpRequest request;
    request.url = target.Url("/reff");
    request.headers = {{"key", "Ab12Cd34Ef56Gh78"}};
    request.carriesSecret = true;
    EXPECT_TRUE(HttpClient::Perform(request).Ok());
    EXPECT_EQ(target.Count(), 1u);
    EXPECT_EQ(proxy.Count(), 0u) << "the key went to the proxy";
}

TEST(HttpClientTest, AnAnswerLongerThanItsCapEndsTheTransferAsFailed) {
    std::string body;
    bool withoutLength = false;
    LocalHttpServer server([&](const auto&) {
        return LocalHttpServer::Response{200, body, 0, withoutLength};
    });
    struct Case {
        std::size_t length, cap;
        bool withoutLength, ok;
    };
    const Case cases[] = {
        {999, 1000, false, true},
        {1000, 1000, false, true},
        {1001, 1000, false, false},
        {1001, 1000, true, false},  // no length told: counted as it comes
        {1000, 1000, true, true},
        {2 * engine::HttpRequest::kMaxBodyBytes, engine::HttpRequest::kMaxBodyBytes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.withoutLength ? " without length" : ""));
        body.assign(c.length, 'x');
        withoutLength = c.withoutLength;
        engine::HttpRequest request;
        request.url = server.Url();
        request.maxBodyBytes = c.cap;
        engine::HttpResponse response = HttpClient::Perform(request);
        EXPECT_EQ(response.Ok(), c.ok) << response.error;
        EXPECT_EQ(response.body.size(), c.ok ? c.length : 0u);
        if (!c.ok) {
            EXPECT_NE(response.error.find("longer than"), std::string::npos) << response.error;
        }
    }
}

TEST(HttpClientTest, QuittingEndsATransferToAHungServerAndTheNextOnesUntilAllowedAgain) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Response{200, "{}", 600}; });
    engine::HttpWorker worker;
    engine::HttpResponse answer;
    engine::HttpRequest request;
    request.url = server.Url("/config.json");
    request.timeoutSeconds = 600;
    worker.Send(request, [&](engine::HttpResponse response) { answer = std::move(response); });
    ASSERT_TRUE(server.WaitForRequests(1));
    HttpClient::AbortTransfers();
    worker.Drain();
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("aborted"), std::string::npos) << answer.error;

    EXPECT_FALSE(HttpClient::Perform(request).Ok());
    EXPECT_EQ(server.Count(), 1u) << "nothing new is sent while quitting";

    HttpClient::AllowTransfers();
    LocalHttpServer answering;
    request.url = answering.Url("/config.json");
    EXPECT_TRUE(HttpClient::Perform(request).Ok());
}

}  // namespace
