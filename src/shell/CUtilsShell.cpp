/*
 * Switches scenes, opens web addresses and keeps the rating flag and visit counts in the
 * preferences. Scene changes go through LoadScene, which checks the scene table before it picks
 * the fader or a direct load. Store and page ids are checked for plain characters before they are
 * joined to an address, and OpenAddress then tells the player when the browser fails.
 */
#include "shell/CUtilsShell.h"

#include <cctype>

#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/ConfigController.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/Browser.h"
#include "shell/JobWorker.h"
#include "shell/ScreenFader.h"
#include "shell/Toast.h"

namespace CUtils {
namespace {

constexpr const char* kRateKey = "rate_game";
constexpr const char* kComingSoon = "Segera hadir";

// Store and page identifiers go into an address: letters, digits, '.', '_' and '-' only.
bool IsPlainId(const std::string& id) {
    // The loop below would let an empty id pass, so it is refused here.
    if (id.empty())
        return false;
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (unsigned char c : id) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

}  // namespace

bool LoadScene(int sceneIndex, bool useScreenFader) {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.scenes.HasScene(sceneIndex)) {
        engine::Log::Error("LoadScene: scene " + std::to_string(sceneIndex) + " is not in the game yet");
        Toast::ShowMessage(kComingSoon, 1.5f);
        return false;
    }
    // An inactive or disabled fader is passed over and the scene is loaded directly. True from
    // this branch means that the fader was asked, not that the scene has loaded.
    if (useScreenFader && ScreenFader::instance && ScreenFader::instance->IsActiveAndEnabled()) {
        ScreenFader::instance->GotoScene(sceneIndex);
        return true;
    }
    return engine.scenes.LoadScene(sceneIndex);
}

bool ReloadScene(bool useScreenFader) {
    return LoadScene(engine::Engine::Current().scenes.GetActiveSceneIndex(), useScreenFader);
}

void RateGame(bool isFromDialog) {
    if (JobWorker::instance && JobWorker::instance->onLink2Store)
        JobWorker::instance->onLink2Store();
    OpenStore();
    if (isFromDialog)
        SetRateGame();
}

std::string StorePageAddress() {
    const std::string& id = ConfigController::Config().androidPackageID;
    if (!IsPlainId(id)) {
        engine::Log::Error("The store package id \"" + id + "\" is not a plain identifier");
        // OpenAddress takes an empty address as a failure and shows its toast without calling the
        // browser.
        return "";
    }
    return ConfigController::Config().storeLinkPrefix + id;
}

bool OpenAddress(const std::string& url) {
    if (!url.empty() && engine::Browser::Current().OpenURL(url))
        return true;
    Toast::ShowMessage(kBrowserFailedMessage, 2);
    return false;
}

void OpenStore() {
    OpenAddress(StorePageAddress());
}

bool IsGameRated() {
    return CPlayerPrefs::GetBool(kRateKey, false);
}

void SetRateGame() {
    CPlayerPrefs::SetBool(kRateKey, true);
}

void LikeFacebookPage(const std::string& faceID) {
    if (!IsPlainId(faceID)) {
        engine::Log::Error("The page id \"" + faceID + "\" is not a plain identifier");
        Toast::ShowMessage(kBrowserFailedMessage, 2);
        return;
    }
    OpenAddress(ConfigController::Config().pageLinkPrefix + faceID);
    CPlayerPrefs::SetBool("like_page_" + faceID, true);
}

int IncreaseNumofEnterScene(const std::string& sceneName) {
    std::string key = "numof_enter_scene_" + sceneName;
    // A scene with no stored count starts from 0.
    int count = OneMore(CPlayerPrefs::GetInt(key, 0));
    CPlayerPrefs::SetInt(key, count);
    return count;
}

}  // namespace CUtils
