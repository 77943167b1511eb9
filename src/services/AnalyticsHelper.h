#pragma once
// The one way to record an analytics event. Silent until analytics is initialised (consent and the
// services, a later part of start-up); events before that are dropped, nothing is queued.
#include <optional>
#include <string>

class AnalyticsHelper {
  public:
    static inline bool isInitialized = false;

    static void TrackEvent(const std::string& eventName, std::optional<std::string> value1 = std::nullopt,
                           std::optional<std::string> value2 = std::nullopt);
    // The "koin" user property; called with every balance written.
    static void increaseUserPropMoney(int balance);
    // Connects increaseUserPropMoney to the coin balance; once at start-up.
    static void HookBalance();
};
