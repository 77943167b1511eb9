#include "services/ServicesConfig.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "platform/assets/JsonFields.h"

namespace {

using nlohmann::json;

std::string Text(const json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

double Number(const json& object, const char* field, double fallback) {
    auto it = object.find(field);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::unique_ptr<ServicesConfig>& Installed() {
    static std::unique_ptr<ServicesConfig> config;
    return config;
}

}  // namespace

engine::Result<ServicesConfig> ServicesConfig::Parse(const std::string& gameJson,
                                                     const std::string& fileName) {
    using R = engine::Result<ServicesConfig>;
    auto object = engine::ParseJsonObject(gameJson);
    if (!object)
        return R::Fail(fileName + ": " + object.error());
    ServicesConfig config;
    auto it = object.value().find("services");
    if (it == object.value().end())
        return R::Ok(config);
    if (!it->is_object())
        return R::Fail(fileName + ": field \"services\" is not an object");
    const json& s = *it;
    if (auto ads = s.find("adUnits"); ads != s.end() && ads->is_object()) {
        config.bannerA = Text(*ads, "bannerA");
        config.bannerC = Text(*ads, "bannerC");
        config.interstitialA = Text(*ads, "interstitialA");
        config.interstitialC = Text(*ads, "interstitialC");
        config.rewardedA = Text(*ads, "rewardedA");
        config.rewardedC = Text(*ads, "rewardedC");
        config.rewardedInterstitial = Text(*ads, "rewardedInterstitial");
    }
    config.remoteConfigUrl = Text(s, "remoteConfigUrl");
    config.referrerEndpoint = Text(s, "referrerEndpoint");
    config.referrerText = Text(s, "referrerText");
    config.analyticsUploadUrl = Text(s, "analyticsUploadUrl");
    config.instantCookieFile = Text(s, "instantCookieFile");
    config.privacyPolicyUrl = Text(s, "privacyPolicyUrl");
    config.privacyContactEmail = Text(s, "privacyContactEmail");
    if (auto links = s.find("privacyLinks"); links != s.end() && links->is_array())
        for (const json& link : *links)
            if (link.is_string())
                config.privacyLinks.push_back(link.get<std::string>());
    double cap = Number(s, "analyticsFileCap", static_cast<double>(config.analyticsFileCap));
    if (cap >= 1024)
        config.analyticsFileCap = static_cast<long>(cap);
    if (auto sim = s.find("simulatedAds"); sim != s.end() && sim->is_object()) {
        SimulatedAdsSettings& a = config.simulatedAds;
        a.fillRate = std::clamp(Number(*sim, "fillRate", a.fillRate), 0.0, 1.0);
        a.latencySeconds = std::max(0.0, Number(*sim, "latencySeconds", a.latencySeconds));
        a.closeAfterSeconds = std::max(0.0, Number(*sim, "closeAfterSeconds", a.closeAfterSeconds));
        a.videoSeconds = std::max(0.0, Number(*sim, "videoSeconds", a.videoSeconds));
        a.initSeconds = std::max(0.0, Number(*sim, "initSeconds", a.initSeconds));
        if (auto codes = sim->find("failureCodes"); codes != sim->end() && codes->is_array())
            for (const json& code : *codes)
                if (code.is_number_integer())
                    a.failureCodes.push_back(code.get<int>());
    }
    return R::Ok(config);
}

ServicesConfig ServicesConfig::Load() {
    const char* name = "config/game.json";
    engine::Result<std::string> text = engine::Assets::ReadText(name);
    if (!text) {
        engine::Log::Error("Services settings: " + text.error());
        return {};
    }
    engine::Result<ServicesConfig> config = Parse(text.value(), name);
    if (!config) {
        engine::Log::Error("Services settings: " + config.error());
        return {};
    }
    return config.value();
}

const ServicesConfig& ServicesConfig::Get() {
    static const ServicesConfig empty;
    return Installed() ? *Installed() : empty;
}

void ServicesConfig::Install(ServicesConfig config) {
    Installed() = std::make_unique<ServicesConfig>(std::move(config));
}

std::string ServicesConfig::ReferrerKey() {
    return Env("SARUMPA_REFERRER_KEY");
}

std::string ServicesConfig::UploadKey() {
    return Env("SARUMPA_ANALYTICS_UPLOAD_KEY");
}
