#include "platform/services/Browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace {

class RecordingBrowser final : public Browser {
  public:
    std::vector<std::string> opened;

  protected:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST(BrowserTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/lapor?level=12", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:tim@example.org?subject=Level%2012", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"https://", false},
        {"", false},
        {"https://example.org/\nsecond line", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Browser::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(BrowserTest, RefusedAddressIsLoggedAndNeverLaunched) {
    RecordingBrowser browser;
    LogCapture log;
    EXPECT_FALSE(browser.OpenURL("file:///home/player/.ssh/id_rsa"));
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(browser.OpenURL("https://example.org"));
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.org"});
}

TEST(BrowserTest, CurrentFallsBackToTheLoggingBrowser) {
    RecordingBrowser browser;
    Browser::Set(&browser);
    EXPECT_TRUE(Browser::Current().OpenURL("https://example.org"));
    Browser::Set(nullptr);
    LogCapture log;
    EXPECT_FALSE(Browser::Current().OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains("example.org"));
}

}  // namespace
}  // namespace engine
