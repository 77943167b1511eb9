#pragma once
// The shell's part of CUtils: scene switching, rating, the store page and screen visit counts.
#include <string>

namespace CUtils {

// Through the screen fader when asked (and the scene has one). A scene that is not in the table is
// logged, a "Segera hadir" toast tells the player, and nothing else changes. False then.
bool LoadScene(int sceneIndex, bool useScreenFader);
bool ReloadScene(bool useScreenFader);

// Opens an address in the player's browser; when it cannot be opened a short message says so.
bool OpenAddress(const std::string& url);
inline constexpr const char* kBrowserFailedMessage = "Peramban tidak dapat dibuka";

// Opens the store page; from the rating prompt also remembers that the player agreed to rate.
void RateGame(bool isFromDialog);
void OpenStore();
bool IsGameRated();
void SetRateGame();
void LikeFacebookPage(const std::string& faceID);
// The store's page address of the game (the app-details address and the package id).
std::string StorePageAddress();

// Reads "numof_enter_scene_" + sceneName, adds one, stores and returns it.
int IncreaseNumofEnterScene(const std::string& sceneName);

}  // namespace CUtils
