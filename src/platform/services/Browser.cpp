/*
 * Checks an address before the installed browser gets it. OpenURL logs and refuses what IsAllowed
 * rejects and passes the rest to Launch of the current object, which is a logging default until
 * Set installs another.
 */
#include "platform/services/Browser.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace engine {
namespace {

class LoggingBrowser final : public Browser {
  protected:
    bool Launch(const std::string& url) override {
        // The address is logged as it stands, since OpenURL has already refused control
        // characters.
        Log::Info("Browser: no browser here; would open " + url);
        return false;
    }
};

LoggingBrowser gLogging;
Browser* gCurrent = &gLogging;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// Keeps a refused address from forging log lines.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            c = '?';
    }
    return out;
}

}  // namespace

bool Browser::IsAllowed(const std::string& url) {
    // The whole address is searched, so a line break at its end refuses it too; bytes from 0x80 up
    // pass.
    bool hasControl = std::any_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (hasControl)
        return false;
    for (const char* scheme : {"https://", "http://", "mailto:"}) {
        std::string prefix = scheme;
        // The length test refuses a bare scheme such as "mailto:" with nothing after it.
        if (StartsWithNoCase(url, prefix) && url.size() > prefix.size())
            return true;
    }
    return false;
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Error("Browser: refused to open \"" + Printable(url) +
                   "\" (only http, https and mailto addresses)");
        return false;
    }
    return Launch(url);
}

Browser& Browser::Current() {
    return *gCurrent;
}
void Browser::Set(Browser* browser) {
    // Falling back here keeps gCurrent non-null, which Current() needs to dereference it.
    gCurrent = browser ? browser : &gLogging;
}

}  // namespace engine
