/*
 * Makes coin icons at the claim and sends them one after another along a curve to the badge, where
 * each destroys itself. Launch only starts the tweens and returns at once, so the caller gets the
 * length of the flight before it has happened.
 */
#include "shell/CoinFlight.h"

#include <algorithm>

#include "platform/Math.h"
#include "platform/scene/Node.h"
#include "platform/time/Tween.h"
#include "shell/DialogController.h"
#include "shell/UiKit.h"

namespace CoinFlight {

float Launch(const engine::Node* from, int coins) {
    engine::Node* balance = engine::Node::FindWithTag("RubyBalance");
    if (!from || !balance || coins <= 0)
        return 0;
    // Above any dialog that is closing over the claim.
    engine::Node* layer = engine::Node::FindWithTag(DialogController::kDialogRootTag);
    if (!layer)
        layer = balance->GetParent();
    if (!layer)
        return 0;
    // From (0, 0) to (100, 200) the middle point below is (50 - 60, 100 + 30) = (-10, 130), the
    // halfway point pushed sideways by 0.3 of the distance.
    const engine::Vec3 start = from->GetWorldPosition(), end = balance->GetWorldPosition();
    // A curve rather than a line: through a point to one side of the way.
    const engine::Vec3 mid{(start.x + end.x) / 2 - (end.y - start.y) * 0.3f,
                           (start.y + end.y) / 2 + (end.x - start.x) * 0.3f, start.z};
    const int flying = std::min(coins, kMaxCoins);
    for (int k = 0; k < flying; ++k) {
        engine::Node* coin = UiKit::MakeIcon(layer, UiKit::Icon::Coin, 70, UiKit::Palette::Coin);
        coin->name = "FlyingCoin";
        coin->SetWorldPosition(start);
        coin->SetLocalScale(0);
        const float delay = k * kGap;
        engine::Tween::ScaleTo(coin, 1, 0.15f).SetDelay(delay);
        engine::Tween::MoveAlongPath(coin, {mid, end}, kFlightSeconds).SetDelay(delay).OnComplete([coin] {
            engine::Node::Destroy(coin);
        });
    }
    // The last coin waits flying - 1 gaps: 3 coins take 2 * 0.06 + 0.6 = 0.72 seconds, 10 or more
    // take 1.14.
    return (flying - 1) * kGap + kFlightSeconds;
}

}  // namespace CoinFlight
