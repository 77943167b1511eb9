#pragma once
// Shared state of the open level screen.
#include <unordered_map>

#include "board/Position.h"
#include "shell/Scenes.h"

class Cell;

struct GameState {
    // A bought box pick is armed: the next tap on a hidden box opens it.
    static inline bool enablePickBox = false;
    // The canonical box of every occupied board position; replaced when a level screen starts.
    static inline std::unordered_map<Position, Cell*> mainCells;
    // 1 while a word-wheel level screen is open, 2 in the TTS mode.
    static inline int& CurrentGameMode = Scenes::currentGameMode;
};
