#include "services/GdprHandler.h"

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"
#include "services/AdmobController.h"
#include "services/AnalyticsHelper.h"

GdprHandler::GdprHandler() {
    Instance = this;
}

GdprHandler::~GdprHandler() {
    if (Instance == this)
        Instance = nullptr;
}

void GdprHandler::Awake() {
    ReadStoredAnswers();
}

void GdprHandler::ReadStoredAnswers() {
    gdprAdsAcceptedState = CPlayerPrefs::GetInt(kAdsAcceptedKey, kNotAsked);
    gdprAnalyticsAcceptedState = CPlayerPrefs::GetInt(kAnalyticsAcceptedKey, kNotAsked);
    selectedAgeTuple = {CPlayerPrefs::GetInt(kAgeIndexKey, 0), CPlayerPrefs::GetString(kAgeTextKey, "")};
}

bool GdprHandler::IsChildren() const {
    return IsChildAge(selectedAgeTuple.first);
}

int GdprHandler::getAgeRating() const {
    return AgeRating(selectedAgeTuple.first);
}

std::string GdprHandler::getAgeSelected() const {
    return selectedAgeTuple.second;
}

void GdprHandler::proceedToInitializeAdsAndAnalytics() {
    isGdprConsentRetrieved = true;
    engine::Log::Debug("Initializing Ads & Analytics");
    AnalyticsHelper::InitializeAnalytics();
    if (AdmobController::instance)
        AdmobController::instance->InitializeAds();
}
