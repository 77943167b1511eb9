/*
 * Holds the installed analytics service and crash reporter in two independent atomic pointers,
 * both null at first, so threads can set and read either without a data race.
 */
#include "platform/services/Analytics.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<AnalyticsService*> analytics{nullptr};
std::atomic<CrashReporter*> crashes{nullptr};
}  // namespace

AnalyticsService* AnalyticsService::Current() {
    return analytics.load();
}
void AnalyticsService::Set(AnalyticsService* service) {
    analytics.store(service);
}
CrashReporter* CrashReporter::Current() {
    return crashes.load();
}
void CrashReporter::Set(CrashReporter* reporter) {
    crashes.store(reporter);
}

}  // namespace engine
