/*
 * Ends a coin's flight once: the node shrinks for 0.15 s, is destroyed at 0.2 s, and the coin is
 * paid through onArrived or else straight to the balance.
 */
#include "wordwheel/RubyFly.h"

#include "data/CurrencyController.h"
#include "platform/scene/Node.h"
#include "platform/time/Tween.h"

void RubyFly::OnMoveComplete() {
    if (_arrived)
        return;
    _arrived = true;
    engine::Tween::ScaleTo(GetNode(), 0, 0.15f).SetOwner(this);
    engine::Node::Destroy(GetNode(), 0.2);
    if (onArrived)
        onArrived();
    else
        CurrencyController::CreditBalance(1);
}
