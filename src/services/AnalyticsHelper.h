#pragma once
// The one way to record an analytics event, and the crash reporter's lines. Silent until
// InitializeAnalytics has run with the consent known (and accepted) and the services ready; events
// before that are dropped, nothing is queued. Every event carries "GameID" (the install identifier),
// "param1" and "param2".
#include <optional>
#include <string>

class AnalyticsHelper {
  public:
    static inline bool isInitialized = false;
    // The remote services passed their check, and the install identifier events carry: the boot's
    // (GameMaster::isFirebaseReady and GameMaster::deviceId are these).
    static inline bool servicesReady = false;
    static inline std::string installId;

    // Starts analytics once both the consent and the services are ready; whichever call comes last
    // succeeds. Any thread (the services' start-up may call it from theirs).
    static void InitializeAnalytics();
    static void TrackEvent(const std::string& eventName, std::optional<std::string> value1 = std::nullopt,
                           std::optional<std::string> value2 = std::nullopt);
    // The "koin" user property; called with every balance written.
    static void increaseUserPropMoney(int balance);
    // Connects increaseUserPropMoney to the coin balance; once at start-up.
    static void HookBalance();

    // A line for the crash reporter (also logged); the reporter collects for every player.
    static void CrashLog(const std::string& line);
    static void CrashException(const std::string& what);

    // Back to a fresh run (tests).
    static void Reset();
};
