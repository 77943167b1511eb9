#pragma once
// The small dialog that says the coins are short for something the player asked to buy (a hint, a
// box pick). Nothing is debited; it only tells the price and the balance.
#include <string>

namespace ShortOfCoins {

inline constexpr const char* kTitle = "Koin Kurang";

// "Perlu 10 koin, koinmu baru 4."
std::string Message(int price, int balance);
// Opens the dialog (replacing one in front, as the screens' own dialogs do).
void Show(int price);

}  // namespace ShortOfCoins
