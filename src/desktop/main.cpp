// The desktop game: sarumpa [--size WxH] [--scene N] [--screenshot FILE [--frames K]] [--bench-frames N]
//                           [--dialog N]
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "shell/DialogController.h"
#include "shell/GameMaster.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/Scenes.h"
#include "wordwheel/LevelScene.h"

namespace {

// --dialog N opens dialog type N over the first screen (for looking at dialogs in screenshots); it is
// taken out of the arguments before the front end reads them. -1 when absent, -2 when malformed.
int TakeDialogOption(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--dialog")
            continue;
        int type = -2;
        if (i + 1 < args.size()) {
            const std::string& v = args[i + 1];
            auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), type);
            if (error != std::errc() || end != v.data() + v.size() || type < 0 || type > 20)
                type = -2;
        }
        args.erase(args.begin() + i, args.begin() + std::min(args.size(), i + 2));
        return type;
    }
    return -1;
}

void OpenDialog(int type) {
    DialogController* controller = DialogController::Get();
    if (!controller)
        return;
    auto dialogType = static_cast<DialogType>(type);
    switch (dialogType) {
        case DialogType::Ok:
            controller->ShowOkDialog("Info", "Tantangan harian sudah kamu mainkan hari ini.", nullptr,
                                     DialogShow::REPLACE_CURRENT);
            return;
        case DialogType::YesNo:
            controller->ShowYesNoDialog("Laporkan Level",
                                        "Kamu menemukan kata yang tidak terdeteksi?\n Atau ada kata yang "
                                        "aneh?\nLaporkan sekarang juga!",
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

// Opens the dialog in its first frame, once the screen has settled in.
class DialogOpener : public engine::Behaviour {
  public:
    int type = 0;
    void Start() override { OpenDialog(type); }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int dialog = TakeDialogOption(args);
    if (dialog == -2) {
        std::fprintf(stderr, "sarumpa: --dialog needs a dialog type from 0 to 20\n");
        return 64;
    }
    engine::Result<desktop::Options> options = desktop::ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "sarumpa: %s\n%s", options.error().c_str(), desktop::Usage());
        return 64;
    }
    if (options.value().help) {
        std::fputs(desktop::Usage(), stdout);
        std::fputs("  --dialog N         open dialog type N over the first screen\n", stdout);
        return 0;
    }
    engine::Result<bool> boot = GameMaster::Boot();
    if (!boot) {
        std::fprintf(stderr, "sarumpa: cannot start: %s\n", boot.error().c_str());
        return 1;
    }
    Scenes::Register(Scenes::kWordWheelLevel, "WordWheelLevel", LevelScene::Build);
    desktop::DesktopApp app;
    int scene = options.value().scene;
    app.registerScenes = [dialog, scene](engine::Engine& engine) {
        Scenes::Install(engine);
        if (dialog < 0)
            return;
        // A bare screen under the dialog when the screen asked for is not built yet.
        if (!engine.scenes.HasScene(scene))
            engine.scenes.Register(scene, "Preview", [](engine::Node* root) {
                SceneKit::Begin(root);
                SceneKit::End(root);
            });
        engine.scenes.sceneLoaded.Add([dialog](int) {
            engine::Node::Create("DialogOpener")->AddComponent<DialogOpener>()->type = dialog;
        });
    };
    app.onSaveRequested = GameMaster::SavePrefs;
    return app.Run(options.value());
}
