#pragma once
// The player's privacy answers: an age bracket and two consents (personalised ads, analytics). Reads
// the stored answers when created; if one is missing, shows the consent form (through formShower) and
// waits for it to close; then starts analytics and ads. Children (age index below 4, no age counts as a
// child) get no personalised ads, G-rated ads only and rewarded interstitials instead of rewarded videos.
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "services/ConsentForm.h"

class GdprHandler : public engine::Behaviour {
  public:
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Iklan";
    static constexpr const char* ANALYTICS_PERSONALIZATION_CONSENT = "Analytics";
    static constexpr const char* kAdsAcceptedKey = "gpdr_ads_accepted";
    static constexpr const char* kAnalyticsAcceptedKey = "gpdr_analytics_accepted";
    static constexpr const char* kAgeIndexKey = "AGE_INDEX";
    static constexpr const char* kAgeTextKey = "AGE_TEXT";
    static constexpr const char* kSectionKeyPrefix = "GDPR_";
    // Consent states.
    static constexpr int kNotAsked = 0, kAccepted = 1, kDeclined = 2;

    static inline bool isGdprConsentRetrieved = false;
    static inline GdprHandler* Instance = nullptr;
    int gdprAdsAcceptedState = 0;
    int gdprAnalyticsAcceptedState = 0;
    bool isGdprApplicable = true;
    std::pair<int, std::string> selectedAgeTuple{0, ""};

    GdprHandler();
    ~GdprHandler() override;
    void Awake() override;
    void Start() override;

    bool IsChildren() const;
    int getAgeRating() const;
    std::string getAgeSelected() const;
    bool getGdprAdsConsentStatus() const { return gdprAdsAcceptedState == kAccepted; }
    bool getGdprAnalyticsConsentStatus() const { return gdprAnalyticsAcceptedState == kAccepted; }

    void ShowGdprDialog();
    void OpenPrivacyPolicy();
    void SendEmailButtonClicked();
    void proceedToInitializeAdsAndAnalytics();

    // The labels of the age list; index 0 means no age chosen, 1-3 are under 16.
    static const std::vector<std::string>& AgeLabels();
    // Where the form is shown (the consent dialog); installed by the boot. Until there is one the
    // handler waits, as it waits for a screen with dialogs.
    static inline ConsentFormShower* formShower = nullptr;

    // The stored answers (what the handler reads when created and after the dialog closes).
    void ReadStoredAnswers();

    // The age rules as plain functions of the age index.
    static bool IsChildAge(int ageIndex) { return ageIndex < 4; }
    static int AgeRating(int ageIndex) { return IsChildAge(ageIndex) ? 1 : ageIndex == 4 ? 2 : 3; }

  private:
    engine::Routine CheckRoutine();
    engine::Routine DialogRoutine();
    bool _dialogRunning = false;
};
