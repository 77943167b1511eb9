/*
 * Work shared by the screens at start: Awake fills the static kept node and counts the visit, and
 * Start saves that count before it reports the scene to the job worker.
 */
#include "shell/BaseController.h"

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"
#include "shell/CUtilsShell.h"
#include "shell/JobWorker.h"

BaseController::BaseController() : gameMaster(keptObject) {}

void BaseController::Awake() {
    // _kept is static, so a later screen finds it set and makes no second one.
    if (!_kept && gameMaster)
        _kept = engine::Instantiate(gameMaster);
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
    CPlayerPrefs::Save();
    if (JobWorker::instance && JobWorker::instance->onEnterScene)
        JobWorker::instance->onEnterScene(sceneName);
}

void BaseController::OnApplicationPause(bool paused) {
    engine::Log::Info("On Application Pause");
    CPlayerPrefs::Save();
}
