/*
 * Makes one configuration reachable from anywhere through a static pointer to the latest
 * controller. Load only reads and parses; its result is seen by Config() once the caller passes it
 * to Install.
 */
#include "data/ConfigController.h"

#include <memory>

#include "platform/Log.h"
#include "platform/assets/Assets.h"

ConfigController* ConfigController::instance = nullptr;

ConfigController::ConfigController() {
    instance = this;
}

ConfigController::ConfigController(GameConfig gameConfig) : config(std::move(gameConfig)) {
    instance = this;
}

ConfigController::~ConfigController() {
    // A newer controller may have taken over the pointer, and destroying an older one must not
    // clear it.
    if (instance == this)
        instance = nullptr;
}

const GameConfig& ConfigController::Config() {
    if (instance)
        return instance->config;
    static const GameConfig fallback;
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error("ConfigController.Config read before the configuration was installed");
    }
    return fallback;
}

engine::Result<GameConfig> ConfigController::Load(const std::string& assetName) {
    auto text = engine::Assets::ReadText(assetName);
    if (!text)
        return engine::Result<GameConfig>::Fail(assetName + ": " + text.error());
    return GameConfig::Parse(text.value(), assetName);
}

void ConfigController::Install(GameConfig gameConfig) {
    static std::unique_ptr<ConfigController> installed;
    if (installed) {
        // Assigned in place, so references handed out by Config() stay valid and show the new
        // values.
        installed->config = std::move(gameConfig);
        // Set again because a controller created since may have taken the pointer, or cleared it
        // when destroyed.
        instance = installed.get();
    } else {
        installed = std::make_unique<ConfigController>(std::move(gameConfig));
    }
}
