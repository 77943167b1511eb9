/*
 * Credits its amount at most once, however the dialog ends. Claim goes through Close, which
 * credits after the base class has closed; OnDestroy covers a dialog that was shown but never
 * closed. Both paths meet in Credit, where _credited stops a second payment.
 */
#include "shell/RewardedVideoPelkDialog.h"

#include "data/CPlayerPrefs.h"
#include "data/CurrencyController.h"
#include "services/AnalyticsHelper.h"
#include "shell/CExtension.h"

void RewardedVideoPelkDialog::SetAmount(int value) {
    amount = value;
    CExtension::SetText(amountText, "x" + std::to_string(value));
    std::string format = CExtension::GetText(messageText);
    std::size_t at = format.find("{0}");
    if (at != std::string::npos)
        CExtension::SetText(messageText, format.replace(at, 3, std::to_string(value)));
}

void RewardedVideoPelkDialog::Claim() {
    if (!IsShowing())
        return;
    AnalyticsHelper::TrackEvent("RewardedVideoClaimed", std::to_string(amount));
    Close();
    PlayButton();
}

void RewardedVideoPelkDialog::Close() {
    // Tested here as well as in the base class, whose own early return would not keep Credit from
    // running.
    if (!IsShowing())
        return;
    PelkDialog::Close();
    Credit();
}

void RewardedVideoPelkDialog::Show() {
    PelkDialog::Show();
    // Once true it stays true, so OnDestroy still knows the dialog was shown after it has been
    // hidden.
    _shown = _shown || IsShowing();
}

void RewardedVideoPelkDialog::OnDestroy() {
    // Still open (or hidden under another dialog) when its scene went away: the coins were earned
    // all the same.
    if (_shown)
        Credit();
}

void RewardedVideoPelkDialog::Credit() {
    if (_credited)
        return;
    _credited = true;
    if (!owedKey.empty())
        CPlayerPrefs::DeleteKey(owedKey);
    CurrencyController::CreditBalance(amount);
}
