#pragma once
// The small dialog that says the coins are short for something the player asked to buy (a hint, a
// box pick). Nothing is debited; it tells the price and the balance, and offers the free-coins video
// when one is ready.
#include <string>

namespace ShortOfCoins {

inline constexpr const char* kTitle = "Koin Tidak Cukup";
inline constexpr const char* kVideoLabel = "Tonton Video";
inline constexpr const char* kLaterLabel = "Nanti";

// "Perlu 10 koin, koinmu baru 4." and how to get more.
std::string Message(int price, int balance);
// The same with the video's coins ("... dapat 20 koin gratis!").
std::string OfferMessage(int price, int balance, int videoCoins);
// "Video berikutnya dalam 04:12": when the free-coins video is offered again.
std::string NextVideoIn(int seconds);
// Opens the dialog (replacing one in front, as the screens' own dialogs do).
void Show(int price);
// The dialog is on screen (a timed screen stops its clock: the dialog is not the player's time).
bool IsShowing();

}  // namespace ShortOfCoins
