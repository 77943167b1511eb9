#include "services/AnalyticsHelper.h"

#include "data/CurrencyController.h"
#include "platform/Log.h"

void AnalyticsHelper::TrackEvent(const std::string& eventName, std::optional<std::string> value1,
                                 std::optional<std::string> value2) {
    if (!isInitialized)
        return;
    // The analytics service arrives with consent; until then the event goes to the log.
    engine::Log::Debug("Analytics event " + eventName + " param1=" + value1.value_or("") +
                       " param2=" + value2.value_or(""));
}

void AnalyticsHelper::increaseUserPropMoney(int balance) {
    if (!isInitialized)
        return;
    engine::Log::Debug("Analytics user property koin=" + std::to_string(balance));
}

void AnalyticsHelper::HookBalance() {
    static bool hooked = false;
    if (hooked)
        return;
    hooked = true;
    CurrencyController::onBalanceStored.Add([](int balance) { increaseUserPropMoney(balance); });
}
