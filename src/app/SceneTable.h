#pragma once
// The game's screens, every mode's: the boot puts them in the scene table (shell/Scenes.h) before
// the first screen opens.
namespace SceneTable {

void RegisterAll();

}  // namespace SceneTable
