/*
 * Holds the startup services in atomic pointers and parses the install referrer's arguments. The
 * services check, referrer and cookie are null until set, while the social SDK falls back to a
 * logging object, so its callers get a reference in either case.
 */
#include "platform/services/StartupServices.h"

#include <atomic>
#include <cctype>

#include "platform/Log.h"

namespace engine {
namespace {

std::atomic<ServicesCheck*> currentCheck{nullptr};
std::atomic<SocialSdk*> currentSocial{nullptr};
std::atomic<InstallReferrer*> currentReferrer{nullptr};
std::atomic<InstantAppCookie*> currentCookie{nullptr};

// There is no social network on this machine: the calls are logged and go nowhere.
class LoggingSocialSdk : public SocialSdk {
  public:
    bool IsInitialized() const override { return _initialized.load(); }
    void Init(std::function<void()> done) override {
        Log::Debug("Social SDK: initialised (nothing is sent)");
        // Set before `done` runs, so the callback already sees IsInitialized() as true. The
        // callback runs on the caller's thread, before Init returns.
        _initialized = true;
        if (done)
            done();
    }
    void LimitEventUsage(bool limit) override {
        Log::Debug(std::string("Social SDK: limit event usage ") + (limit ? "on" : "off"));
    }
    void ActivateApp() override { Log::Debug("Social SDK: app activation"); }

  private:
    std::atomic<bool> _initialized{false};
};

// Gives -1 for anything but a hex digit, which PercentDecode tests for; 'B' is lowered to 'b' and
// gives 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "%3D" becomes 3 * 16 + 13 = 61, which is "=", and "+" becomes a space. An incomplete or
// malformed escape is copied unchanged, so "100%" stays "100%".
std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int high = 0, low = 0;
        if (text[i] == '%' && i + 2 < text.size() && (high = HexValue(text[i + 1])) >= 0 &&
            (low = HexValue(text[i + 2])) >= 0) {
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

}  // namespace

ServicesCheck* ServicesCheck::Current() {
    return currentCheck.load();
}
void ServicesCheck::Set(ServicesCheck* check) {
    currentCheck.store(check);
}

SocialSdk& SocialSdk::Current() {
    // Built on the first call and kept, so its initialised state lasts across calls and across a
    // later Set(nullptr).
    static LoggingSocialSdk fallback;
    SocialSdk* sdk = currentSocial.load();
    return sdk ? *sdk : fallback;
}
void SocialSdk::Set(SocialSdk* sdk) {
    currentSocial.store(sdk);
}

InstallReferrer* InstallReferrer::Current() {
    return currentReferrer.load();
}
void InstallReferrer::Set(InstallReferrer* referrer) {
    currentReferrer.store(referrer);
}

InstantAppCookie* InstantAppCookie::Current() {
    return currentCookie.load();
}
void InstantAppCookie::Set(InstantAppCookie* cookie) {
    currentCookie.store(cookie);
}

std::vector<std::pair<std::string, std::string>> ParseReferrerArguments(const std::string& referrer) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t at = 0;
    // An empty string or a trailing "&" brings `at` to the size itself, where substr still legally
    // gives an empty piece; the next step goes past the size and ends the loop.
    while (at <= referrer.size()) {
        std::size_t end = referrer.find('&', at);
        if (end == std::string::npos)
            end = referrer.size();
        std::string piece = referrer.substr(at, end - at);
        // Empty pieces are dropped, so "a=1&&b=2" gives two pairs. Repeated names are kept, in
        // order.
        if (!piece.empty()) {
            std::size_t eq = piece.find('=');
            // Decoding comes after the splitting, so an encoded separator stays data: "a%26b=1"
            // gives the name "a&b". Only the first "=" splits, so "a=b=c" gives the value "b=c".
            pairs.emplace_back(PercentDecode(piece.substr(0, eq)),
                               eq == std::string::npos ? "" : PercentDecode(piece.substr(eq + 1)));
        }
        at = end + 1;
    }
    return pairs;
}

}  // namespace engine
