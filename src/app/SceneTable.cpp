/*
 * Registers each mode's screens in one call; the daily screens also receive a callback that adds
 * FirstSceneController to the controllers node they pass it.
 */
#include "app/SceneTable.h"

#include "app/FirstSceneController.h"
#include "crossword/ClassicScene.h"
#include "crossword/MapScene.h"
#include "daily/HomeScene.h"
#include "platform/scene/Node.h"
#include "wordwheel/LevelScene.h"

namespace SceneTable {

void RegisterAll() {
    LevelScene::Register();
    MapScene::Register();
    DailyScenes::Register(
        [](engine::Node* controllers) { controllers->AddComponent<FirstSceneController>(); });
    ClassicScene::Register();
}

}  // namespace SceneTable
