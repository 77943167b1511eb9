#include "wordwheel/ExtraWordPelkDialog.h"

#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/time/Tween.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/MonoUtils.h"
#include "wordwheel/RubyFly.h"

void ExtraWordPelkDialog::Start() {
    LevelDialog::Start();
    if (extraProgress) {
        extraProgress->target = static_cast<float>(ConfigController::Config().extraWordTarget);
        extraProgress->current = static_cast<float>(Prefs::ExtraProgress());
        extraProgress->UpdateUI();
    }
    UpdateUI();
}

void ExtraWordPelkDialog::UpdateUI() {
    if (!extraProgress)
        return;
    if (claimButton)
        claimButton->SetActive(extraProgress->current >= extraProgress->target);
    if (progressText)
        progressText->SetText(std::to_string(static_cast<int>(extraProgress->current)) + "/" +
                              std::to_string(static_cast<int>(extraProgress->target)));
}

void ExtraWordPelkDialog::Claim() {
    // Only a full target can be claimed, however fast the button is pressed.
    if (!extraProgress || extraProgress->target <= 0 || extraProgress->current < extraProgress->target)
        return;
    const GameConfig& config = ConfigController::Config();
    claimQuantity = config.extraWordAward * config.extraWordTarget;
    extraProgress->current -= extraProgress->target;
    extraProgress->UpdateUI();
    // The counter drops and the coins become owed in one save; each landing coin pays one of them.
    Prefs::SetExtraProgress(static_cast<int>(extraProgress->current));
    CPlayerPrefs::SetInt(ExtraWord::kPendingKey, ExtraWord::PendingCoins() + claimQuantity);
    CPlayerPrefs::Save();
    UpdateUI();
    StartCoinEffect();
    if (ExtraWord::instance)
        ExtraWord::instance->OnClaimed();
}

void ExtraWordPelkDialog::StartCoinEffect() {
    engine::Node* balance = engine::Node::FindWithTag("RubyBalance");
    if (!balance || !claimTr || !MonoUtils::instance) {
        ExtraWord::LandCoins(claimQuantity);
        return;
    }
    engine::Vec3 b = claimTr->GetWorldPosition();
    engine::Vec3 e = balance->GetWorldPosition();
    engine::Vec3 mid = ExtraWord::MiddlePoint(b, e, -0.4f);
    engine::Node* layer =
        coinLayer ? coinLayer : (GetNode()->GetChildCount() > 0 ? GetNode()->GetChild(0) : GetNode());
    for (int k = 0; k < claimQuantity; ++k) {
        ++_inFlight;
        Schedule(k * kCoinGap, [this, layer, b, mid, e] {
            engine::Node* coin = engine::Instantiate(MonoUtils::instance->rubyFly, layer);
            RubyFly* fly = coin ? coin->GetComponent<RubyFly>() : nullptr;
            if (!fly) {
                --_inFlight;
                ExtraWord::LandCoins(1);
                return;
            }
            fly->onArrived = [this] {
                --_inFlight;
                ExtraWord::LandCoins(1);
            };
            coin->SetWorldPosition(b);
            coin->SetLocalScale(0.5f);
            engine::Tween::MoveAlongPath(coin, {mid, e}, kCoinFlight).OnComplete([fly] {
                fly->OnMoveComplete();
            });
            engine::Tween::ScaleTo(coin, 0.7f, 0.3f);
        });
    }
}

// Coins still owed when the dialog goes (closed mid-flight, screen left) land at once.
void ExtraWordPelkDialog::OnDestroy() {
    if (_inFlight > 0) {
        ExtraWord::LandCoins(_inFlight);
        _inFlight = 0;
    }
}
