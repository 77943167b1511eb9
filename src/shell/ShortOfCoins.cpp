#include "shell/ShortOfCoins.h"

#include "data/CurrencyController.h"
#include "shell/DialogController.h"

namespace ShortOfCoins {

std::string Message(int price, int balance) {
    return "Perlu " + std::to_string(price) + " koin, koinmu baru " + std::to_string(balance) +
           ".\nKumpulkan kata bonus untuk dapat koin!";
}

void Show(int price) {
    if (DialogController* dialogs = DialogController::Get())
        dialogs->ShowOkDialog(kTitle, Message(price, CurrencyController::GetBalance()), nullptr,
                              DialogShow::REPLACE_CURRENT);
}

}  // namespace ShortOfCoins
