#include "services/GdprHandler.h"

#include <memory>

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Browser.h"
#include "services/AdmobController.h"
#include "services/AnalyticsHelper.h"
#include "services/ServicesConfig.h"
#include "shell/DialogController.h"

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

namespace {

const char* kPolicyText =
    "[Sarumpa] tidak menyimpan data dan informasi apapun dari interaksi dengan game secara langsung. Tetapi "
    "kami menggunakan layanan pihak ketiga untuk iklan dan analytics. \n\nTerdapat perbedaan pengambilan "
    "data "
    "dan penampilan iklan pada pengguna dibawah usia 16 tahun dan diatas usia 16 tahun. Pada pengguna "
    "berusia "
    "dibawah 16 tahun semua iklan yang di tampilkan tidak menggunakan personalisasi dan hanya menampilkan "
    "iklan "
    "dengan rating G. Sedangkan pada pengguna berusia diatas 16 tahun, pengguna dapat memilih untuk "
    "mengaktifkan personalisasi iklan.\n\nPengambilan data analytics pada pengguna berusia dibawah 16 tahun, "
    "di "
    "sisipkan tanda untuk tidak menggunakan data analytics untuk iklan. Pengguna dapat memilih untuk "
    "mematikan "
    "pengambilan data analytics.\n\nLayanan pihak ketiga yang kami gunakan mungkin mengambil data berupa: "
    "game "
    "ID, android ID, versi OS, versi aplikasi, merk perangkat, IP address, pada pengguna berusia diatas 16 "
    "tahun "
    "Advertising ID, dan lainnya.\n\n Data performa gawai dan aplikasi mungkin akan di bagikan kepada Google "
    "untuk keperluan perbaikan dan improvisasi aplikasi \n\nUntuk informasi lebih jelas, mohon baca dengan "
    "seksama ketentuan dari layanan pihak ketiga yang kami gunakan di tautan di bawah.";

}  // namespace

const std::vector<std::string>& GdprHandler::AgeLabels() {
    static const std::vector<std::string> labels = {
        "Pilih usia",    "Di bawah 10 tahun", "10 - 12 tahun",
        "13 - 15 tahun", "16 - 17 tahun",     "18 tahun ke atas",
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
    if (gdprAdsAcceptedState != kNotAsked && gdprAnalyticsAcceptedState != kNotAsked &&
        selectedAgeTuple.first != 0)
        proceedToInitializeAdsAndAnalytics();
    else
        StartRoutine(DialogRoutine());
    co_await engine::NextFrame();
}

void GdprHandler::ShowGdprDialog() {
    StartRoutine(DialogRoutine());
}

engine::Routine GdprHandler::DialogRoutine() {
    if (_dialogRunning)
        co_return;
    _dialogRunning = true;
    // The scene's dialogs may not be there in the very first frame of a screen.
    while (!DialogController::instance || !engine::Node::FindWithTag(DialogController::kDialogRootTag))
        co_await engine::NextFrame();
    const ServicesConfig& settings = ServicesConfig::Get();
    ConsentPelkDialog::Form form;
    form.ageLabels = AgeLabels();
    ConsentPelkDialog::Section policy;
    policy.title = "Kebijakan Privasi";
    policy.description = kPolicyText;
    policy.buttonLabel = "Baca Selengkapnya";
    policy.onClick = [this] { OpenPrivacyPolicy(); };
    ConsentPelkDialog::Section ads;
    ads.id = ADS_PERSONALIZATION_CONSENT;
    ads.title = "Iklan Personal";
    ads.description =
        "Apabila menyala, anda akan melihat iklan yang relevan terhadap anda. Jika tidak, anda akan masih "
        "melihat "
        "iklan, tapi iklan-iklan tersebut tidak akan relevan.";
    ConsentPelkDialog::Section analytics;
    analytics.id = ANALYTICS_PERSONALIZATION_CONSENT;
    analytics.title = "Data Analytics";
    analytics.description =
        "Apabila menyala, kami akan mengambil data permainan anda. Data permainan yang dikumpulkan melalui "
        "pihak "
        "ketiga membantu kami untuk mengembangkan permainan lebih baik lagi. Apabila dimatikan, kami tidak "
        "akan "
        "mengambil data apapun.";
    ConsentPelkDialog::Section email;
    email.title = "Analytics";
    email.description =
        " Untuk melihat atau menghapus data yang tersimpan, di server pihak ketiga, kirimkan email ke " +
        settings.privacyContactEmail +
        " dan kami akan membantu untuk mengambil atau menghapus data dari server pihak ketiga.";
    email.buttonLabel = "Kirim Email";
    email.onClick = [this] { SendEmailButtonClicked(); };
    form.sections = {policy, ads, analytics, email};
    if (!settings.privacyPolicyUrl.empty())
        form.links.push_back(settings.privacyPolicyUrl);
    for (const std::string& link : settings.privacyLinks)
        form.links.push_back(link);

    engine::Node* root = engine::Node::FindWithTag(DialogController::kDialogRootTag);
    ConsentPelkDialog* dialog = ConsentPelkDialog::Build(root, form);
    _dialog = dialog;
    auto closed = std::make_shared<bool>(false);
    dialog->onClosed = [closed] { *closed = true; };
    DialogController::instance->ShowDialog(dialog, DialogShow::STACK);
    // g++ 12 destroys an awaited lambda's captures twice when the routine is stopped mid-wait, so the
    // wait holds no owning capture; the frame keeps `closed` alive while it waits.
    const bool* closedNow = closed.get();
    co_await engine::WaitUntil([closedNow, this] { return *closedNow || !_dialog; });
    _dialogRunning = false;
    if (!*closed)
        co_return;  // the screen went away with the dialog: asked again on the next screen
    gdprAdsAcceptedState = CPlayerPrefs::GetInt(std::string(kSectionKeyPrefix) + ADS_PERSONALIZATION_CONSENT,
                                                0) == ConsentPelkDialog::kToggleOn
                               ? kAccepted
                               : kDeclined;
    gdprAnalyticsAcceptedState =
        CPlayerPrefs::GetInt(std::string(kSectionKeyPrefix) + ANALYTICS_PERSONALIZATION_CONSENT, 0) ==
                ConsentPelkDialog::kToggleOn
            ? kAccepted
            : kDeclined;
    CPlayerPrefs::SetInt(kAdsAcceptedKey, gdprAdsAcceptedState);
    CPlayerPrefs::SetInt(kAnalyticsAcceptedKey, gdprAnalyticsAcceptedState);
    CPlayerPrefs::Save();
    // The age just chosen counts from now on, not only from the next start.
    selectedAgeTuple = {CPlayerPrefs::GetInt(kAgeIndexKey, 0), CPlayerPrefs::GetString(kAgeTextKey, "")};
    proceedToInitializeAdsAndAnalytics();
}

void GdprHandler::OpenPrivacyPolicy() {
    const std::string& url = ServicesConfig::Get().privacyPolicyUrl;
    if (!url.empty())
        engine::Browser::Current().OpenURL(url);
}

void GdprHandler::SendEmailButtonClicked() {
    const std::string& address = ServicesConfig::Get().privacyContactEmail;
    if (!address.empty())
        engine::Browser::Current().OpenURL("mailto:" + address);
}
