#pragma once
// The small services the first scene starts with: the check that the remote services can run, the
// social network SDK, the install referrer and the instant-app cookie. Installed services are not
// owned; with none installed the game goes on without the feature.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Whether the remote services (remote configuration, analytics, crash reporter) can run here.
class ServicesCheck {
  public:
    virtual ~ServicesCheck() = default;
    // `done(available, status)` runs on the service's own thread.
    virtual void CheckAndFixDependencies(std::function<void(bool available, std::string status)> done) = 0;

    static ServicesCheck* Current();
    static void Set(ServicesCheck* check);
};

// The social network's SDK: initialise once, then record app activations.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `done` on any thread.
    virtual void Init(std::function<void()> done) = 0;
    virtual void LimitEventUsage(bool limit) = 0;
    virtual void ActivateApp() = 0;

    // The installed SDK; the default one only logs.
    static SocialSdk& Current();
    static void Set(SocialSdk* sdk);
};

struct ReferrerInfo {
    std::string error;  // not empty: the referrer could not be read
    bool isException = false;
    std::string installReferrer;
    double clickTime = 0;    // seconds since 1970 (UTC)
    double installTime = 0;  // seconds since 1970 (UTC)
    bool googlePlayInstant = false;
    std::vector<std::pair<std::string, std::string>> arguments;  // the referrer's name=value pairs
};

class InstallReferrer {
  public:
    virtual ~InstallReferrer() = default;
    // Delivers the information once, on the service's own thread.
    virtual void Fetch(std::function<void(ReferrerInfo)> onInformation) = 0;

    static InstallReferrer* Current();
    static void Set(InstallReferrer* referrer);
};

// The progress an instant version of the game left for the installed one.
class InstantAppCookie {
  public:
    virtual ~InstantAppCookie() = default;
    // The cookie's bytes; empty when there is none.
    virtual std::string Read() = 0;

    static InstantAppCookie* Current();
    static void Set(InstantAppCookie* cookie);
};

// "utm_source=a&utm_medium=b" as its pairs, percent-decoded; pieces without "=" have an empty value.
std::vector<std::pair<std::string, std::string>> ParseReferrerArguments(const std::string& referrer);

}  // namespace engine
