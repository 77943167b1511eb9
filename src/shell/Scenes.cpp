/*
 * Keeps one table of screen builders for the whole program and builds the layers that screens
 * share. Register fills the table and Install passes its current entries to an engine, so a later
 * registration reaches that engine only through another Install. SceneKit wraps a screen's own
 * content: Begin puts the background beneath it, and End stacks the dialog, toast and fader layers
 * above it.
 */
#include "shell/Scenes.h"

#include <map>

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "shell/DialogController.h"
#include "shell/DialogOverlay.h"
#include "shell/DialogTemplates.h"
#include "shell/JobWorker.h"
#include "shell/ScreenFader.h"
#include "shell/Toast.h"
#include "shell/UiKit.h"

namespace Scenes {
namespace {

struct Entry {
    std::string name;
    engine::SceneBuilder builder;
};

// A static local is made on first use, so Register works even when called during static
// initialisation.
std::map<int, Entry>& Table() {
    static std::map<int, Entry> table;
    return table;
}

}  // namespace

void Register(int buildIndex, const std::string& name, engine::SceneBuilder builder) {
    if (buildIndex < 0 || buildIndex >= kSceneCount) {
        engine::Log::Error("Scenes: build index " + std::to_string(buildIndex) + " is not one of the game's");
        return;
    }
    // Registering an index again replaces its earlier entry.
    Table()[buildIndex] = {name, std::move(builder)};
}

bool Has(int buildIndex) {
    return Table().count(buildIndex) > 0;
}

void Install(engine::Engine& engine) {
    for (const auto& [index, entry] : Table())
        engine.scenes.Register(index, entry.name, entry.builder);
}

int FirstScene() {
    if (Has(kHome))
        return kHome;
    // The word-wheel level is returned without a check, so the index may have no entry when the
    // table is empty.
    return Has(kLevelSelection) ? kLevelSelection : kWordWheelLevel;
}

void Clear() {
    Table().clear();
}

}  // namespace Scenes

namespace SceneKit {

// Has to run before End, which copies root->size to the layers it makes.
engine::Vec2 FitRoot(engine::Node* root) {
    engine::Engine& e = engine::Engine::Current();
    root->size = {e.CanvasWidth(), root->size.y > 0 ? root->size.y : e.CanvasHeight()};
    return root->size;
}

void Begin(engine::Node* root) {
    UiKit::MakeBackground(root);
}

void End(engine::Node* root) {
    using engine::Node;
    // A window wider than the game shows the backdrop's deep tone beside it rather than black.
    if (Node* background = root->Find("Background")) {
        if (auto* image = background->GetComponent<engine::Image>()) {
            engine::Color deep = image->color2;
            // Each channel is taken at three quarters: 0.4 becomes 0.3.
            engine::Engine::Current().backgroundColor = {deep.r * 0.75f, deep.g * 0.75f, deep.b * 0.75f, 1};
        }
    }
    engine::Image* image = UiKit::MakeBackdrop(root, "DialogOverlay");
    image->SetEnabled(false);
    Node* backdrop = image->GetNode();
    Node* fade = Node::Create("Fade", backdrop);
    fade->size = root->size;
    fade->AddComponent<UiKit::StretchToParent>();
    fade->AddComponent<engine::Image>()->color = UiKit::Palette::Backdrop;
    fade->SetActive(false);
    backdrop->AddComponent<DialogOverlay>();

    // Creation order is stacking order: dialogs lie over the backdrop, the toast over the dialogs,
    // and the fader, made last, over everything.
    Node* dialogRoot = Node::Create("DialogRoot", root);
    // ShortOfCoins finds the parent for its offer by this tag.
    dialogRoot->tag = DialogController::kDialogRootTag;
    dialogRoot->size = root->size;
    dialogRoot->AddComponent<UiKit::StretchToParent>();
    auto* controller = dialogRoot->AddComponent<DialogController>();
    DialogTemplates::InstallCommon(*controller);

    Toast::Build(root);
    Node* worker = Node::Create("JobWorker", root);
    worker->AddComponent<JobWorker>();
    ScreenFader::Build(root);
}

}  // namespace SceneKit
