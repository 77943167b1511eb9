/*
 * Keeps a text callback in step with the coin balance by listening to its change event between
 * Start and OnDestroy.
 */
#include "data/CurrencyBallance.h"

void CurrencyBallance::Start() {
    Refresh();
    // 0 means not subscribed, so a repeated Start adds no second listener.
    if (_listener == 0)
        _listener = CurrencyController::onBalanceChanged.Add([this] { Refresh(); });
}

void CurrencyBallance::OnDestroy() {
    if (_listener != 0)
        CurrencyController::onBalanceChanged.Remove(_listener);
    _listener = 0;
}

void CurrencyBallance::Refresh() {
    if (_setText)
        _setText(std::to_string(CurrencyController::GetBalance()));
}
