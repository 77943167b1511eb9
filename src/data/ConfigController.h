#pragma once
// Holds the GameConfig of the running game. Start-up loads it from the assets and installs it
// (a failed load stops the game there); tests install one directly.
#include <string>

#include "data/GameConfig.h"
#include "platform/Result.h"

class ConfigController {
  public:
    static constexpr const char* kAssetName = "config/game.json";

    GameConfig config;
    static ConfigController* instance;  // the last one created

    ConfigController();
    explicit ConfigController(GameConfig gameConfig);
    ~ConfigController();
    ConfigController(const ConfigController&) = delete;
    ConfigController& operator=(const ConfigController&) = delete;

    // The configuration of the running game. Before any controller exists this is a default
    // GameConfig, and the mistake is logged once.
    static const GameConfig& Config();

    // Reads and checks the configuration asset; the error names the file and the field.
    static engine::Result<GameConfig> Load(const std::string& assetName = kAssetName);

    // Makes a process-wide controller (kept until exit) hold `gameConfig` and be the instance.
    static void Install(GameConfig gameConfig);
};
