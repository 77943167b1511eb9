/*
 * Switches analytics on once consent is known, the services are ready and the GDPR handler exists,
 * then forwards events, the coin balance and crash lines to the platform services. isInitialized
 * gates the events and the balance, while crash lines pass regardless of it. InitializeAnalytics
 * can be called repeatedly: it has no effect until its conditions hold, and none after it has
 * succeeded.
 */
#include "services/AnalyticsHelper.h"

#include <mutex>

#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "services/GdprHandler.h"

namespace {
std::mutex& InitMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

void AnalyticsHelper::InitializeAnalytics() {
    // Held through the check and the whole set-up, so two threads cannot both initialise.
    // TrackEvent is called below with the lock held and must not take it, because std::mutex is
    // not recursive.
    std::lock_guard lock(InitMutex());
    if (isInitialized)
        return;
    GdprHandler* gdpr = GdprHandler::Instance;
    if (!GdprHandler::isGdprConsentRetrieved || !servicesReady || !gdpr)
        return;
    bool consent = gdpr->gdprAnalyticsAcceptedState == GdprHandler::kAccepted;
    bool child = gdpr->IsChildren();
    int rating = gdpr->getAgeRating();
    std::string label = gdpr->getAgeSelected();
    engine::AnalyticsService* analytics = engine::AnalyticsService::Current();
    engine::CrashReporter* crashes = engine::CrashReporter::Current();
    if (analytics)
        analytics->SetCollectionEnabled(consent);
    if (crashes)
        crashes->SetCollectionEnabled(true);
    // Children and players who refused get no user id and no user properties.
    if (consent && !child) {
        if (analytics) {
            analytics->SetUserId(installId);
            analytics->SetUserProperty("game_id", installId);
            analytics->SetUserProperty("last_level", std::to_string(Prefs::CurrentLevel()));
            analytics->SetUserProperty("age_selected_name", label);
            analytics->SetUserProperty("age_selected", std::to_string(rating));
            analytics->SetUserProperty("allow_personalized_ads", "true");
        }
        if (crashes)
            crashes->SetUserId(installId);
    }
    // Must be set before TrackEvent, which drops everything while the flag is false. After a
    // refusal it stays false, so the event below is dropped and a later call runs the set-up again
    // with the consent of that moment.
    isInitialized = consent;
    TrackEvent("initialized_analytics", std::to_string(rating), label);
}

void AnalyticsHelper::TrackEvent(const std::string& eventName, std::optional<std::string> value1,
                                 std::optional<std::string> value2) {
    if (!isInitialized)
        return;
    // Logged before the values are moved into the event below. A missing value is logged as empty
    // text.
    engine::Log::Debug("Analytics event " + eventName + " param1=" + value1.value_or("") +
                       " param2=" + value2.value_or(""));
    if (engine::AnalyticsService* analytics = engine::AnalyticsService::Current())
        analytics->LogEvent(
            eventName, {{"GameID", installId}, {"param1", std::move(value1)}, {"param2", std::move(value2)}});
}

void AnalyticsHelper::increaseUserPropMoney(int balance) {
    if (!isInitialized)
        return;
    engine::Log::Debug("Analytics user property koin=" + std::to_string(balance));
    if (engine::AnalyticsService* analytics = engine::AnalyticsService::Current())
        analytics->SetUserProperty("koin", std::to_string(balance));
}

void AnalyticsHelper::HookBalance() {
    // A second subscription would send each balance twice. Reset does not clear this, so the hook
    // lasts for the whole process.
    static bool hooked = false;
    if (hooked)
        return;
    hooked = true;
    CurrencyController::onBalanceStored.Add([](int balance) { increaseUserPropMoney(balance); });
}

void AnalyticsHelper::CrashLog(const std::string& line) {
    engine::Log::Info(line);
    if (engine::CrashReporter* crashes = engine::CrashReporter::Current())
        crashes->Log(line);
}

void AnalyticsHelper::CrashException(const std::string& what) {
    engine::Log::Error(what);
    if (engine::CrashReporter* crashes = engine::CrashReporter::Current())
        crashes->LogException(what);
}

// Clears only the flag; servicesReady and installId keep their values.
void AnalyticsHelper::Reset() {
    std::lock_guard lock(InitMutex());
    isInitialized = false;
}
