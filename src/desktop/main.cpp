// The desktop game: sarumpa [--size WxH] [--scene N] [--screenshot FILE [--frames K]] [--bench-frames N]
//                           [--dialog N] [--level N] [--swipe] [--praise]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameMaster.h"
#include "app/SaveTransfer.h"
#include "app/SceneTable.h"
#include "board/Compliment.h"
#include "crossword/ClassicMainController.h"
#include "crossword/ClassicPan.h"
#include "daily/DailyChallengeController.h"
#include "daily/DailyChallengeSelection.h"
#include "data/CPlayerPrefs.h"
#include "data/ClassicPrefs.h"
#include "data/Const.h"
#include "data/Prefs.h"
#include "desktop/DesktopApp.h"
#include "desktop/DesktopServices.h"
#include "desktop/QuitSignal.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/time/Time.h"
#include "shell/DialogController.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/Scenes.h"
#include "shell/Settings.h"
#include "wordwheel/MainController.h"
#include "wordwheel/Pan.h"

namespace {

// --export-save / --import-save: the player's progress moved through a file, without a window.
// Exit 0 done, 1 refused (nothing changed), 3 a game runs on the data folder.
int TransferSave(const desktop::Options& options) {
    std::filesystem::path folder = engine::DataFolder::Resolve();
    if (folder.empty()) {
        std::fprintf(stderr, "sarumpa: tidak ada folder data (HOME dan SARUMPA_DATA_DIR tidak diatur)\n");
        return 1;
    }
    SaveTransfer::Outcome outcome = options.exportSave.empty()
                                        ? SaveTransfer::Import(folder, options.importSave)
                                        : SaveTransfer::Export(folder, options.exportSave);
    bool done = outcome.status == SaveTransfer::Status::Done;
    std::fprintf(done ? stdout : stderr, "%s%s\n", done ? "" : "sarumpa: ", outcome.message.c_str());
    if (done)
        return 0;
    return outcome.status == SaveTransfer::Status::GameRunning ? 3 : 1;
}

// Options for looking at screens; taken out of the arguments before the front end reads them.
void OpenDialog(int type) {
    DialogController* controller = DialogController::Get();
    if (!controller)
        return;
    auto dialogType = static_cast<DialogType>(type);
    switch (dialogType) {
        case DialogType::Ok:
            controller->ShowOkDialog("Info", "Tantangan hari ini sudah kamu selesaikan. Main lagi besok, ya!",
                                     nullptr, DialogShow::REPLACE_CURRENT);
            return;
        case DialogType::YesNo:
            controller->ShowYesNoDialog(
                "Laporkan Level", "Ada kata benar yang ditolak,\natau kata yang aneh?\nLaporkan sekarang!",
                nullptr, nullptr, DialogShow::REPLACE_CURRENT);
            return;
        case DialogType::RewardedVideo:
            if (auto* reward = dynamic_cast<RewardedVideoPelkDialog*>(controller->GetDialog(dialogType))) {
                reward->SetAmount(50);
                controller->ShowDialog(reward, DialogShow::REPLACE_CURRENT);
            }
            return;
        default:
            controller->ShowDialog(dialogType, DialogShow::REPLACE_CURRENT);
    }
}

// Opens the dialog and moves a finger over the wheel once the screen has settled in.
class PreviewDriver : public engine::Behaviour {
  public:
    int dialog = -1;
    bool swipe = false;
    bool praise = false;
    void Update() override {
        ++_frame;
        if (_frame == 2 && dialog >= 0)
            OpenDialog(dialog);
        if (_frame == 2 && praise && Compliment::instance)
            Compliment::instance->ShowRandom();
        if (swipe && Slots() && Slots()->size() >= 3)
            Swipe();
    }

  private:
    // The wheel's slots on the word-wheel screens, the tray's on the TTS screen.
    static const std::vector<engine::Vec3>* Slots() {
        if (Pan::instance)
            return &Pan::instance->letterPositions;
        return ClassicPan::instance ? &ClassicPan::instance->letterPositions : nullptr;
    }
    // Over slots 0, 1 and 2, then on the way to slot 3.
    void Swipe() {
        const auto& slots = *Slots();
        engine::Input& input = engine::Engine::Current().input;
        auto at = [&](float s) {
            std::size_t a = static_cast<std::size_t>(s) % slots.size(), b = (a + 1) % slots.size();
            float t = s - static_cast<float>(static_cast<int>(s));
            engine::Vec3 w = slots[a] + (slots[b] - slots[a]) * t;
            return input.CanvasToScreen(
                {w.x * engine::kCanvasUnitsPerWorldUnit, w.y * engine::kCanvasUnitsPerWorldUnit});
        };
        const int start = 3;
        if (_frame == start)
            input.FeedPointerDown(at(0));
        else if (_frame > start && _frame <= start + 10)
            input.FeedPointerMove(at(2.6f * static_cast<float>(_frame - start) / 10));
    }
    int _frame = 0;
};

}  // namespace

int main(int argc, char** argv) {
    desktop::QuitSignal::Install();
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
    if (!options.value().exportSave.empty() || !options.value().importSave.empty())
        return TransferSave(options.value());
    engine::Result<bool> boot = GameMaster::Boot();
    if (!boot && GameMaster::alreadyRunning) {
        // Two games on one store would undo each other's progress: this one stops.
        std::fprintf(stderr, "sarumpa: %s\n", GameMaster::kAlreadyRunningMessage);
        if (options.value().screenshot.empty() && options.value().benchFrames == 0)
            desktop::DesktopApp::ShowMessage("Sarumpa", GameMaster::kAlreadyRunningMessage);
        return 3;
    }
    if (!boot) {
        std::fprintf(stderr, "sarumpa: cannot start: %s\n", boot.error().c_str());
        // A player who started the game from a menu sees no terminal.
        if (!GameMaster::cannotStartMessage.empty() && options.value().screenshot.empty() &&
            options.value().benchFrames == 0 && !options.value().headless)
            desktop::DesktopApp::ShowMessage("Sarumpa", GameMaster::cannotStartMessage);
        return 1;
    }
    if (options.value().level >= 0) {
        // A look at a level must not move the player's own progress.
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        Prefs::ResetCache();
        Prefs::SetUnlockedLevel(options.value().level - 1);
        Prefs::SetCurrentLevel(options.value().level - 1);
        // The TTS screen (scene 5) and its map take the same number, within the TTS levels.
        ClassicPrefs::ResetCache();
        ClassicPrefs::SetUnlockedLevel(std::min(options.value().level, Const::CLASSIC_TOTAL_LEVEL) - 1);
        ClassicPrefs::SetCurrentLevel(std::min(options.value().level, Const::CLASSIC_TOTAL_LEVEL) - 1);
    }
    // A look at the reading settings, in a store of its own so that the player's stay as they are.
    if (options.value().textSize > 0 || options.value().highContrast) {
        if (options.value().level < 0) {
            engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
            Prefs::ResetCache();
            ClassicPrefs::ResetCache();
        }
        if (options.value().textSize > 0)
            Settings::SetTextSize(options.value().textSize);
        Settings::SetHighContrast(options.value().highContrast);
    }
    // The dialog asked for is the one to look at, not the first level's how-to that would replace it.
    if (options.value().dialog >= 0) {
        MainController::showFirstLevelHowTo = false;
        ClassicMainController::showFirstLevelHowTo = false;
        DailyChallengeController::showHowTo = false;
    }
    // The services start with the first scene; none of them can stop the game from starting. A
    // recorded session plays without them: their answers come on wall-clock time and would not replay.
    std::unique_ptr<desktop::DesktopServices> services;
    ServicesConfig::servicesOff = options.value().noServices;
    if (!options.value().noServices && options.value().record.empty() && options.value().replay.empty())
        services = std::make_unique<desktop::DesktopServices>(
            ServicesConfig::Load(), engine::DataFolder::Resolve(), options.value().referrer);
    SceneTable::RegisterAll();
    desktop::DesktopApp app;
    // A scene not in the game yet opens the game's first one (home) instead.
    const desktop::Options preview = options.value();
    app.registerScenes = [preview, &services](engine::Engine& engine) {
        Scenes::Install(engine);
        if (services)
            services->Attach(engine);
        if (preview.dialog >= 0 || preview.swipe || preview.praise)
            engine.scenes.sceneLoaded.Add([preview](int) {
                auto* driver = engine::Node::Create("PreviewDriver")->AddComponent<PreviewDriver>();
                driver->dialog = preview.dialog;
                driver->swipe = preview.swipe;
                driver->praise = preview.praise;
            });
    };
    app.onSaveRequested = GameMaster::SavePrefs;
    // The start's saves (the install id, first-run marks, the scene's entry) are made as one once the
    // first frame is shown: a save waits for the disk, and nothing the player does comes before it.
    std::optional<CPlayerPrefs::SaveTogether> startSaves(std::in_place);
    app.onFirstFrameShown = [&startSaves] { startSaves.reset(); };
    // A replay lives on the day it was recorded, moving on with the recorded frame times.
    app.onReplayClock = [](std::int64_t start) {
        DailyChallengeSelection::SetToday([start] {
            return DayStamp::Local(
                static_cast<std::time_t>(start + static_cast<std::int64_t>(engine::Time::UnscaledTime())));
        });
    };
    return app.Run(options.value());
}
