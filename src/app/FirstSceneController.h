#pragma once
// The first scene's start-up work, before its first frame: imports the progress an instant version
// of the game left (once per install) and reports the install referrer until the endpoint has
// accepted it. Neither waits: the cookie is a small local read, the report goes on the HTTP worker.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/services/StartupServices.h"

namespace engine {
class HttpWorker;
}

class FirstSceneController : public engine::Behaviour {
  public:
    static inline FirstSceneController* instance = nullptr;
    static constexpr const char* kCookieProcessedKey = "FROM_INSTANT_COOKIE_PROCESSED";
    static constexpr const char* kCookieSplit = "~*~SPLIT_HERE~*~";
    static constexpr const char* kReferrerPath = "/reff";
    // A cookie holds a few levels and the coins; anything longer is not one.
    static constexpr std::size_t kMaxCookieBytes = 64 * 1024;
    // The worker the report goes through (nullptr: the process's shared one).
    static inline engine::HttpWorker* httpWorker = nullptr;

    FirstSceneController();
    ~FirstSceneController() override;
    void Awake() override;
    void Start() override;

    // Stores the cookie's preferences that the game itself keeps: the coin balance (its enciphered
    // text, a whole number not below 0) among the strings, the word-wheel levels (within the levels)
    // among the integers. Other entries are skipped and logged by key; the good ones are kept.
    // Returns the keys skipped (printable), or the entry where it has no key.
    static std::vector<std::string> ProcessCookie(const std::string& cookie);
    static void Instance_ReferrerInformationCollected(const engine::ReferrerInfo& info);
    static void PostReferrer(const engine::ReferrerInfo& info);

    // The report's form, in its order (the values as the endpoint gets them).
    static std::vector<std::pair<std::string, std::string>> ReferrerForm(const engine::ReferrerInfo& info);
    // "06/15/2024 14:03:07" (UTC).
    static std::string FormatDateTime(double secondsSince1970);

    // A new run (tests).
    static void ResetRun() { _referrerAsked = false; }

  private:
    static inline bool _referrerAsked = false;  // once per run, however often the first scene opens
};
