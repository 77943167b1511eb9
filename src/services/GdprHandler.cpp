/*
 * Gets the player's privacy answers, from the store or from a form, and then starts analytics and
 * ads. Awake loads the stored answers, and Start launches CheckRoutine, which either goes straight
 * to proceedToInitializeAdsAndAnalytics or hands over to DialogRoutine. That routine waits over
 * frames for a screen that can show the form, waits again for the form to go, and turns the
 * toggles it stored into the two consent states. The getters answer from these states and the age
 * pair, so they mean little before Awake has run.
 */
#include "services/GdprHandler.h"

#include <memory>

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Browser.h"
#include "services/AdmobController.h"
#include "services/AnalyticsHelper.h"
#include "services/ServicesConfig.h"

GdprHandler::GdprHandler() {
    Instance = this;
}

GdprHandler::~GdprHandler() {
    // A newer handler may have taken over Instance by now. Clearing it just for its current owner
    // keeps a late destruction from wiping the newer pointer.
    if (Instance == this)
        Instance = nullptr;
}

void GdprHandler::Awake() {
    ReadStoredAnswers();
}

void GdprHandler::ReadStoredAnswers() {
    // A key that was never written reads as kNotAsked, which later makes CheckRoutine open the
    // form.
    gdprAdsAcceptedState = CPlayerPrefs::GetInt(kAdsAcceptedKey, kNotAsked);
    gdprAnalyticsAcceptedState = CPlayerPrefs::GetInt(kAnalyticsAcceptedKey, kNotAsked);
    selectedAgeTuple = {CPlayerPrefs::GetInt(kAgeIndexKey, 0), CPlayerPrefs::GetString(kAgeTextKey, "")};
}

bool GdprHandler::IsChildren() const {
    return IsChildAge(selectedAgeTuple.first);
}

int GdprHandler::getAgeRating() const {
    // Indexes 0 to 3 give 1, index 4 gives 2 and index 5 gives 3, so an age not yet chosen is
    // rated like a child's.
    return AgeRating(selectedAgeTuple.first);
}

std::string GdprHandler::getAgeSelected() const {
    return selectedAgeTuple.second;
}

void GdprHandler::proceedToInitializeAdsAndAnalytics() {
    // Set before the two services start, so whatever they run already finds it true. Without an
    // AdmobController analytics still starts and the ads are skipped.
    isGdprConsentRetrieved = true;
    engine::Log::Debug("Initializing Ads & Analytics");
    AnalyticsHelper::InitializeAnalytics();
    if (AdmobController::instance)
        AdmobController::instance->InitializeAds();
}

namespace {

// Says what the age rules below do: under 16 no ad is personalised and only all-ages ads are asked
// for; from 16 the player may turn personalised ads on.
const char* kPolicyText =
    "Sarumpa tidak menyimpan data atau informasi apa pun dari interaksimu dengan gim ini secara langsung. "
    "Namun, kami memakai layanan pihak ketiga untuk iklan dan analitik.\n\n"
    "Data yang diambil dan iklan yang ditayangkan berbeda menurut usiamu. Jika usiamu di bawah 16 tahun, "
    "semua iklan yang ditayangkan tidak disesuaikan dengan minatmu dan hanya berupa iklan untuk semua umur. "
    "Jika usiamu 16 tahun ke atas, kamu dapat memilih untuk menyalakan iklan yang sesuai dengan minatmu.\n\n"
    "Jika usiamu di bawah 16 tahun, pada data analitik disisipkan tanda agar data itu tidak dipakai untuk "
    "iklan. Kamu dapat memilih untuk mematikan pengambilan data analitik.\n\n"
    "Layanan pihak ketiga yang kami pakai mungkin mengambil data berupa ID gim, ID perangkat, versi sistem "
    "operasi, versi aplikasi, merek perangkat, alamat IP, ID iklan (jika usiamu 16 tahun ke atas), dan "
    "lainnya.\n\n"
    "Data kinerja gawai dan aplikasi mungkin dibagikan kepada Google untuk memperbaiki dan mengembangkan "
    "aplikasi.\n\n"
    "Untuk informasi yang lebih lengkap, bacalah dengan saksama ketentuan layanan pihak ketiga yang kami "
    "pakai pada tautan di bawah.";

}  // namespace

const std::vector<std::string>& GdprHandler::AgeLabels() {
    // The position in this list is the age index that is stored and that IsChildAge compares with
    // 4: "16–17 tahun" must stay at index 4. Inserting or reordering a label would change the
    // meaning of ages already stored.
    static const std::vector<std::string> labels = {
        "Pilih usia", "Di bawah 10 tahun", "10–12 tahun", "13–15 tahun", "16–17 tahun", "18 tahun ke atas",
    };
    return labels;
}

void GdprHandler::Start() {
    StartRoutine(CheckRoutine());
    engine::Log::Debug("GdprAdsAcceptedState " + std::to_string(gdprAdsAcceptedState));
    engine::Log::Debug("GdprAnalyticsAcceptedState " + std::to_string(gdprAnalyticsAcceptedState));
    engine::Log::Debug("SelectedAge (" + std::to_string(selectedAgeTuple.first) + ", " +
                       selectedAgeTuple.second + ")");
}

engine::Routine GdprHandler::CheckRoutine() {
    // No public endpoint answers the applicability question here; not knowing counts as applying.
    isGdprApplicable = true;
    // Returning here leaves analytics and ads unstarted as well as the form unshown.
    if (ServicesConfig::servicesOff) {
        engine::Log::Info("Consent: no services in this run, nothing to ask");
        co_return;
    }
    // A refusal is an answer too: states 2 and 1 with age index 5 go straight on. Both consents
    // given but age index 0 still brings up the form.
    if (gdprAdsAcceptedState != kNotAsked && gdprAnalyticsAcceptedState != kNotAsked &&
        selectedAgeTuple.first != 0)
        proceedToInitializeAdsAndAnalytics();
    else
        StartRoutine(DialogRoutine());
    co_await engine::NextFrame();
}

void GdprHandler::ShowGdprDialog() {
    // Asks again whatever is stored. Closing the form then replaces both consents and runs the
    // start of analytics and ads once more.
    StartRoutine(DialogRoutine());
}

engine::Routine GdprHandler::DialogRoutine() {
    if (_dialogRunning)
        co_return;
    // Raised before the wait for a screen, so a second request made during that wait ends at once
    // instead of queueing another form.
    _dialogRunning = true;
    // The scene's dialogs may not be there in the very first frame of a screen.
    while (!formShower || !formShower->CanShow())
        co_await engine::NextFrame();
    const ServicesConfig& settings = ServicesConfig::Get();
    ConsentForm form;
    form.ageLabels = AgeLabels();
    ConsentForm::Section policy;
    policy.title = "Kebijakan Privasi";
    policy.description = kPolicyText;
    policy.buttonLabel = "Baca Selengkapnya";
    policy.onClick = [this] { OpenPrivacyPolicy(); };
    ConsentForm::Section ads;
    // The id is also the tail of the store key read back after closing, "GDPR_Iklan" here, so the
    // form and this routine must use the same constant.
    ads.id = ADS_PERSONALIZATION_CONSENT;
    ads.title = "Iklan Sesuai Minat";
    ads.description =
        "Jika dinyalakan, kamu akan melihat iklan yang sesuai dengan minatmu. Jika dimatikan, kamu tetap "
        "melihat iklan, tetapi iklannya tidak disesuaikan.";
    ConsentForm::Section analytics;
    analytics.id = ANALYTICS_PERSONALIZATION_CONSENT;
    analytics.title = "Data Analitik";
    analytics.description =
        "Jika dinyalakan, kami akan mengambil data permainanmu lewat pihak ketiga. Data itu membantu kami "
        "mengembangkan permainan yang lebih baik. Jika dimatikan, kami tidak mengambil data permainanmu.";
    ConsentForm::Section email;
    email.title = "Data Kamu";
    email.description =
        "Untuk melihat atau menghapus data yang tersimpan di server pihak ketiga, kirim surel ke " +
        settings.privacyContactEmail +
        ". Kami akan membantu mengambil atau menghapus data itu dari server pihak ketiga.";
    email.buttonLabel = "Kirim Surel";
    email.onClick = [this] { SendEmailButtonClicked(); };
    form.sections = {policy, ads, analytics, email};
    if (!settings.privacyPolicyUrl.empty())
        form.links.push_back(settings.privacyPolicyUrl);
    for (const std::string& link : settings.privacyLinks)
        form.links.push_back(link);

    // The flag is shared with the callback, which the shower may still hold after this routine has
    // ended or been stopped. A plain local would be gone by then.
    auto closed = std::make_shared<bool>(false);
    // Kept in a local so that the wait questions the shower that got this form, even if formShower
    // is set to another one meanwhile.
    ConsentFormShower* shower = formShower;
    shower->Show(form, [closed] { *closed = true; });
    // g++ 12 destroys an awaited lambda's captures twice when the routine is stopped mid-wait, so the
    // wait holds no owning capture; the frame keeps `closed` alive while it waits.
    const bool* closedNow = closed.get();
    // Two ways out: the player closed the form, or the screen took it away. Waiting for the
    // callback alone would hang in the second case and leave _dialogRunning set.
    co_await engine::WaitUntil([closedNow, shower] { return *closedNow || !shower->IsOpen(); });
    _dialogRunning = false;
    if (!*closed)
        co_return;  // the screen went away with the dialog: asked again on the next screen
    // A toggle stored as 2 becomes kAccepted. Both 1 and a missing key (0) become kDeclined, so
    // consent is never assumed from silence, and neither state is left at kNotAsked.
    gdprAdsAcceptedState = CPlayerPrefs::GetInt(std::string(kSectionKeyPrefix) + ADS_PERSONALIZATION_CONSENT,
                                                0) == ConsentForm::kToggleOn
                               ? kAccepted
                               : kDeclined;
    gdprAnalyticsAcceptedState =
        CPlayerPrefs::GetInt(std::string(kSectionKeyPrefix) + ANALYTICS_PERSONALIZATION_CONSENT, 0) ==
                ConsentForm::kToggleOn
            ? kAccepted
            : kDeclined;
    // These are the keys ReadStoredAnswers reads, apart from the form's own toggle keys. Without
    // them the next start would ask again.
    CPlayerPrefs::SetInt(kAdsAcceptedKey, gdprAdsAcceptedState);
    CPlayerPrefs::SetInt(kAnalyticsAcceptedKey, gdprAnalyticsAcceptedState);
    CPlayerPrefs::Save();
    // The age just chosen counts from now on, not only from the next start.
    selectedAgeTuple = {CPlayerPrefs::GetInt(kAgeIndexKey, 0), CPlayerPrefs::GetString(kAgeTextKey, "")};
    // Comes after the states and the age are updated, so the services start under the new answers.
    // Should the age index still be 0, they start under the child rules and the next start asks
    // again.
    proceedToInitializeAdsAndAnalytics();
}

void GdprHandler::OpenPrivacyPolicy() {
    const std::string& url = ServicesConfig::Get().privacyPolicyUrl;
    if (!url.empty())
        engine::Browser::Current().OpenURL(url);
}

void GdprHandler::SendEmailButtonClicked() {
    const std::string& address = ServicesConfig::Get().privacyContactEmail;
    // With no address set the button does nothing, rather than opening a bare "mailto:".
    if (!address.empty())
        engine::Browser::Current().OpenURL("mailto:" + address);
}
