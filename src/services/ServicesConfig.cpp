/*
 * Turns the text of the game's settings file into a ServicesConfig and keeps one installed copy
 * for the whole process. Parse does the reading and reports a failure as a message. Load wraps it,
 * logging a failure and falling back to defaults, but does not install what it returns: Install
 * must be called before Get gives anything other than an empty configuration. The two keys bypass
 * all this and are read from the environment at each call.
 */
#include "services/ServicesConfig.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>

#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "platform/assets/JsonFields.h"

namespace {

using nlohmann::json;

// A missing field and one of another type both give "", so a number where an address belongs
// counts as not set and raises no error, unlike the numeric settings.
std::string Text(const json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// Whole numbers in full (1073741824, not 1.07374e+09); others as the shortest text that says them.
std::string Shown(double value) {
    std::ostringstream text;
    // The range is tested before the cast because converting a double too large for long long is
    // undefined. 3600 prints as "3600", while 0.5 takes the other branch.
    if (value > -1e15 && value < 1e15 && value == std::trunc(value))
        text << static_cast<long long>(value);
    else
        text << std::setprecision(6) << value;
    return text.str();
}

// Reads the optional numeric settings of one object, each within its range; the first one that is
// not a number or out of its range is the error, by its full name.
class Numbers {
  public:
    // The object is held by reference, so the parsed JSON must outlive this reader.
    Numbers(const json& object, std::string prefix) : _object(object), _prefix(std::move(prefix)) {}

    // Absent: `out` keeps its default.
    void Read(const char* field, double low, double high, double& out) {
        auto it = _object.find(field);
        if (!error.empty() || it == _object.end())
            return;
        // The 0 is a filler for a value that is not a number, as asking the library to convert a
        // string would throw. The type test below rejects it even where 0 is in range.
        double value = it->is_number() ? it->get<double>() : 0;
        if (!it->is_number() || !(value >= low && value <= high)) {
            // A fillRate of 2 gives: field "services.simulatedAds.fillRate" must be a number from
            // 0 to 1 (is 2). For a value that is not a number the bracket is left out.
            error = "field \"" + _prefix + field + "\" must be a number from " + Shown(low) + " to " +
                    Shown(high) + (it->is_number() ? " (is " + Shown(value) + ")" : "");
            return;
        }
        out = value;
    }
    std::string error;

  private:
    const json& _object;
    std::string _prefix;
};

std::string Env(const char* name) {
    // The result is null for an unset variable, from which a string must not be built. Unset and
    // empty therefore look the same to callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::unique_ptr<ServicesConfig>& Installed() {
    // Created at the first call, so the order in which other static objects start does not matter.
    // It stays null until Install.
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
    // No "services" object is a valid file with every default in force. One of the wrong type is
    // an error.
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
    Numbers numbers(s, "services.");
    // Numbers works on doubles, so the cap passes through one. An absent field brings back 1048576
    // unchanged, and a fraction is cut off: 2048.7 becomes 2048. The upper limit of 1073741824
    // also fits a 32-bit long.
    double cap = static_cast<double>(config.analyticsFileCap);
    numbers.Read("analyticsFileCap", kMinFileCap, kMaxFileCap, cap);
    config.analyticsFileCap = static_cast<long>(cap);
    if (!numbers.error.empty())
        return R::Fail(fileName + ": " + numbers.error);
    if (auto sim = s.find("simulatedAds"); sim != s.end() && sim->is_object()) {
        SimulatedAdsSettings& a = config.simulatedAds;
        Numbers times(*sim, "services.simulatedAds.");
        times.Read("fillRate", 0, 1, a.fillRate);
        // The pointers lead into the configuration being built, so each valid time lands there
        // directly. 0 and 3600 are accepted, 3601 is not.
        for (auto [field, value] : {std::pair{"latencySeconds", &a.latencySeconds},
                                    {"closeAfterSeconds", &a.closeAfterSeconds},
                                    {"videoSeconds", &a.videoSeconds},
                                    {"initSeconds", &a.initSeconds}})
            times.Read(field, 0, kMaxSeconds, *value);
        if (!times.error.empty())
            return R::Fail(fileName + ": " + times.error);
        if (auto codes = sim->find("failureCodes"); codes != sim->end() && codes->is_array())
            for (const json& code : *codes) {
                // The type is tested first so that the conversions after it never meet a string. A
                // code written as 3.0 is refused, since the library holds it as a floating-point
                // number. Unlike a bad privacy link, one bad code fails the whole parse.
                if (!code.is_number_integer() || code.get<long long>() < 0 || code.get<long long>() > 1000)
                    return R::Fail(fileName +
                                   ": field \"services.simulatedAds.failureCodes\" must hold "
                                   "whole numbers from 0 to 1000");
                a.failureCodes.push_back(code.get<int>());
            }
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
    // One bad number discards the other settings too: the caller gets plain defaults, not the part
    // already read.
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
    // The former configuration is destroyed here, so a reference obtained earlier from Get must
    // not be used afterwards.
    Installed() = std::make_unique<ServicesConfig>(std::move(config));
}

std::string ServicesConfig::ReferrerKey() {
    return Env("SARUMPA_REFERRER_KEY");
}

std::string ServicesConfig::UploadKey() {
    return Env("SARUMPA_ANALYTICS_UPLOAD_KEY");
}
