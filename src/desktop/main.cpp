// The desktop game: sarumpa [--size WxH] [--scene N] [--screenshot FILE [--frames K]] [--bench-frames N]
#include <cstdio>
#include <string>
#include <vector>

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "desktop/DesktopApp.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SqlitePrefStore.h"
#include "wordwheel/LevelScene.h"

namespace {

// Until the shell's start-up exists: the player's store, the designer's settings, and the game
// opening on the word-wheel level screen.
bool StartGame(desktop::DesktopApp& app) {
    engine::PrefStore::Install(engine::SqlitePrefStore::OpenInFolder(engine::DataFolder::Resolve()));
    auto config = ConfigController::Load();
    if (!config) {
        std::fprintf(stderr, "sarumpa: %s\n", config.error().c_str());
        return false;
    }
    auto salt = CPlayerPrefs::ParsePbkdf2Salt(config.value().prefsPbkdf2Salt);
    if (!salt) {
        std::fprintf(stderr, "sarumpa: %s\n", salt.error().c_str());
        return false;
    }
    CPlayerPrefs::Configure(config.value().prefsSalt, salt.value());
    ConfigController::Install(config.value());
    app.registerScenes = [](engine::Engine& e) { LevelScene::Register(e.scenes); };
    app.onSaveRequested = [] { CPlayerPrefs::Save(); };
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Result<desktop::Options> options = desktop::ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "sarumpa: %s\n%s", options.error().c_str(), desktop::Usage());
        return 64;
    }
    if (options.value().help) {
        std::fputs(desktop::Usage(), stdout);
        return 0;
    }
    desktop::DesktopApp app;
    if (!StartGame(app))
        return 1;
    return app.Run(options.value());
}
