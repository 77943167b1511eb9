#include "app/SceneTable.h"

#include "crossword/ClassicScene.h"
#include "crossword/MapScene.h"
#include "daily/HomeScene.h"
#include "wordwheel/LevelScene.h"

namespace SceneTable {

void RegisterAll() {
    LevelScene::Register();
    MapScene::Register();
    DailyScenes::Register();
    ClassicScene::Register();
}

}  // namespace SceneTable
