/*
 * Turns the configuration's JSON text into a GameConfig, or into an error that starts with the
 * file name. Parse reads the nested ad ids, then the top-level fields, then checks the value
 * ranges, and all three steps report into the same JsonFields. Its state is tested once at the
 * end, so a partly filled config is never returned.
 */
#include "data/GameConfig.h"

#include <cctype>

#include "platform/assets/JsonFields.h"

namespace {

// Uses its own field reader with the "admob." prefix, so a failure inside the nested object has to
// be carried to `outer` by hand.
void ReadAdmob(const nlohmann::json& object, engine::JsonFields& outer, Admob& admob) {
    engine::JsonFields fields(object, "admob.");
    // The && chain serves as a sequence: the first field that fails ends it, and the ids after it
    // are not read.
    fields.String("androidBanner", admob.androidBanner) && fields.String("iosBanner", admob.iosBanner) &&
        fields.String("androidInterstitial", admob.androidInterstitial) &&
        fields.String("iosInterstitial", admob.iosInterstitial) &&
        fields.String("androidRewarded", admob.androidRewarded) &&
        fields.String("iosRewarded", admob.iosRewarded);
    if (!fields.ok())
        outer.Fail("admob", "is incomplete: " + fields.error());
}

bool IsHex(const std::string& text) {
    // unsigned char keeps bytes above 127 from reaching isxdigit as negative values, for which it
    // is undefined.
    for (unsigned char c : text)
        if (!std::isxdigit(c))
            return false;
    return true;
}

// A price, period or amount below zero would pay the player for using it.
void CheckNotNegative(engine::JsonFields& fields, const char* field, int value) {
    // ok() is asked first, so an earlier error is kept and a field that was never read is not
    // judged by its default. Zero is allowed.
    if (fields.ok() && value < 0)
        fields.Fail(field, "is negative");
}

void CheckValues(const GameConfig& config, engine::JsonFields& fields) {
    CheckNotNegative(fields, "adPeriod", config.adPeriod);
    CheckNotNegative(fields, "rewardedVideoPeriod", config.rewardedVideoPeriod);
    CheckNotNegative(fields, "rewardedVideoAmount", config.rewardedVideoAmount);
    CheckNotNegative(fields, "hintCost", config.hintCost);
    CheckNotNegative(fields, "pickBoxCost", config.pickBoxCost);
    CheckNotNegative(fields, "extraWordAward", config.extraWordAward);
    // Unlike the prices and periods above, the target may not be 0.
    if (fields.ok() && config.extraWordTarget < 1)
        fields.Fail("extraWordTarget", "is less than 1");
    // 26 digits make the 13 bytes of CPlayerPrefs::Pbkdf2Salt. The length is tested as well
    // because IsHex accepts empty text.
    if (fields.ok() && (config.prefsPbkdf2Salt.size() != 26 || !IsHex(config.prefsPbkdf2Salt)))
        fields.Fail("prefsPbkdf2Salt", "is not 26 hex digits");
}

}  // namespace

engine::Result<GameConfig> GameConfig::Parse(const std::string& text, const std::string& fileName) {
    auto object = engine::ParseJsonObject(text);
    if (!object)
        return engine::Result<GameConfig>::Fail(fileName + ": " + object.error());
    GameConfig config;
    engine::JsonFields fields(object.value());
    // Starts null and is dereferenced only when Object() reports success.
    const nlohmann::json* admob = nullptr;
    if (fields.Object("admob", admob))
        ReadAdmob(*admob, fields, config.admob);
    // Stops at the first field that fails, like the chain in ReadAdmob; the order here decides
    // which of several bad fields is named.
    fields.Int("adPeriod", config.adPeriod) &&
        fields.Int("rewardedVideoPeriod", config.rewardedVideoPeriod) &&
        fields.Int("rewardedVideoAmount", config.rewardedVideoAmount) &&
        fields.String("androidPackageID", config.androidPackageID) &&
        fields.String("iosAppID", config.iosAppID) && fields.String("macAppID", config.macAppID) &&
        fields.String("facebookPageID", config.facebookPageID) &&
        fields.String("storeLinkPrefix", config.storeLinkPrefix) &&
        fields.String("pageLinkPrefix", config.pageLinkPrefix) && fields.Int("hintCost", config.hintCost) &&
        fields.Int("pickBoxCost", config.pickBoxCost) &&
        fields.Int("extraWordTarget", config.extraWordTarget) &&
        fields.Int("extraWordAward", config.extraWordAward) &&
        fields.Bool("isRightToLeftLanguage", config.isRightToLeftLanguage) &&
        fields.Int("prefsSalt", config.prefsSalt) && fields.String("prefsPbkdf2Salt", config.prefsPbkdf2Salt);
    // Runs even after a failed read, which is harmless because each check asks ok() first.
    CheckValues(config, fields);
    if (!fields.ok())
        return engine::Result<GameConfig>::Fail(fileName + ": " + fields.error());
    return engine::Result<GameConfig>::Ok(std::move(config));
}
