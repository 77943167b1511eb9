#pragma once
// The refresh logic of an on-screen balance: shows the balance in plain digits when started and
// again on every onBalanceChanged until destroyed. The screen component wraps it with its text.
#include <functional>
#include <string>

#include "data/CurrencyController.h"

class CurrencyBallance {
  public:
    using SetText = std::function<void(const std::string&)>;

    explicit CurrencyBallance(SetText setText) : _setText(std::move(setText)) {}
    ~CurrencyBallance() { OnDestroy(); }
    CurrencyBallance(const CurrencyBallance&) = delete;
    CurrencyBallance& operator=(const CurrencyBallance&) = delete;

    void Start();
    void OnDestroy();
    void Refresh();

  private:
    SetText _setText;
    engine::Event<>::Id _listener = 0;
};
