/*
 * Tracks progress toward the extra-word reward, pays the reward out as flying coins and builds the
 * dialog's node tree. Build wires the widgets into the component's fields, Start loads the target
 * and the saved counter into the bar, and UpdateUI derives the button, texts and fill from the
 * bar's two numbers. Claim takes one target off the counter, saves the coins as owed and starts
 * the coin effect, which pays them through ExtraWord::LandCoins. _inFlight links the effect to
 * OnDestroy: it counts the coins that are scheduled but not yet paid.
 */
#include "wordwheel/ExtraWordPelkDialog.h"

#include "board/MonoUtils.h"
#include "data/CPlayerPrefs.h"
#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/time/Tween.h"
#include "shell/DialogTemplates.h"
#include "shell/Settings.h"
#include "shell/UiKit.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/RubyFly.h"

void ExtraWordPelkDialog::Start() {
    PelkDialog::Start();
    // The bar's numbers are read here once; from then on Claim lowers them together with the saved
    // counter.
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
    const bool full = extraProgress->current >= extraProgress->target;
    if (claimButton)
        claimButton->SetActive(full);
    // The button and this text exclude each other. At 3 of 5 the text reads "2 kata lagi" and the
    // button is hidden; at 7 of 5 the text would hold -2, but it is hidden by then.
    if (remainingText) {
        remainingText->GetNode()->SetActive(!full);
        remainingText->SetText(
            std::to_string(static_cast<int>(extraProgress->target - extraProgress->current)) +
            " kata lagi untuk hadiahmu");
    }
    // An empty bar shows no sliver of fill.
    if (extraProgress->mainProgressBar)
        extraProgress->mainProgressBar->SetActive(extraProgress->current > 0);
    if (progressText)
        progressText->SetText(std::to_string(static_cast<int>(extraProgress->current)) + "/" +
                              std::to_string(static_cast<int>(extraProgress->target)));
}

void ExtraWordPelkDialog::Claim() {
    if (!IsShowing())
        return;
    // Only a full target can be claimed, however fast the button is pressed.
    if (!extraProgress || extraProgress->target <= 0 || extraProgress->current < extraProgress->target)
        return;
    // Coins still flying from a claim just before land now, so that one claim is owed at a time.
    ExtraWord::LandCoins(ExtraWord::PendingCoins());
    // Kept in the field because StartCoinEffect reads the number of coins from there.
    claimQuantity = ExtraWord::ClaimCoins();
    // Subtracting instead of clearing keeps the surplus: 7 of 5 leaves 2, and 12 of 5 leaves 7,
    // which is still full, so UpdateUI keeps the button for another claim.
    extraProgress->current -= extraProgress->target;
    extraProgress->UpdateUI();
    // The counter drops and the coins become owed in one save; each landing coin pays one of them.
    Prefs::SetExtraProgress(static_cast<int>(extraProgress->current));
    // This replaces the owed amount instead of adding to it, so the earlier coins have to be
    // landed before this point.
    CPlayerPrefs::SetInt(ExtraWord::kPendingKey, claimQuantity);
    CPlayerPrefs::Save();
    UpdateUI();
    StartCoinEffect();
    if (ExtraWord::instance)
        ExtraWord::instance->OnClaimed();
}

void ExtraWordPelkDialog::StartCoinEffect() {
    engine::Node* balance = engine::Node::FindWithTag("RubyBalance");
    // Without a start, an end or a coin factory there is nothing to fly, so the whole claim is
    // paid at once.
    if (!balance || !claimTr || !MonoUtils::instance) {
        ExtraWord::LandCoins(claimQuantity);
        return;
    }
    // The points are read once and copied into the callbacks, so the coins of one claim share a
    // path even if the button or balance moves meanwhile.
    engine::Vec3 b = claimTr->GetWorldPosition();
    engine::Vec3 e = balance->GetWorldPosition();
    engine::Vec3 mid = ExtraWord::MiddlePoint(b, e, -0.4f);
    engine::Node* layer =
        coinLayer ? coinLayer : (GetNode()->GetChildCount() > 0 ? GetNode()->GetChild(0) : GetNode());
    for (int k = 0; k < claimQuantity; ++k) {
        // Counted when scheduled, not when launched, so that OnDestroy also pays coins whose turn
        // has not come. With five coins the last one starts after 0.4 s and arrives at 0.9 s.
        ++_inFlight;
        Schedule(k * kCoinGap, [this, layer, b, mid, e] {
            engine::Node* coin = engine::Instantiate(MonoUtils::instance->rubyFly, layer);
            RubyFly* fly = coin ? coin->GetComponent<RubyFly>() : nullptr;
            // A coin without RubyFly could never report its arrival, so it is paid now and leaves
            // the count.
            if (!fly) {
                --_inFlight;
                ExtraWord::LandCoins(1);
                return;
            }
            // Set ahead of the reduced-motion branch, which completes the move directly. The count
            // and the payment change together, so no coin is paid here and again in OnDestroy.
            fly->onArrived = [this] {
                --_inFlight;
                ExtraWord::LandCoins(1);
            };
            // With reduced motion the coin does not fly: it is paid where the balance is.
            if (Settings::ReducedMotion()) {
                coin->SetWorldPosition(e);
                fly->OnMoveComplete();
                return;
            }
            coin->SetWorldPosition(b);
            coin->SetLocalScale(0.5f);
            engine::Tween::MoveAlongPath(coin, {mid, e}, kCoinFlight).OnComplete([fly] {
                fly->OnMoveComplete();
            });
            // The growth from 0.5 to 0.7 ends 0.2 s before the flight does.
            engine::Tween::ScaleTo(coin, 0.7f, 0.3f);
        });
    }
}

// Coins still owed when the dialog goes (closed mid-flight, screen left) land at once.
void ExtraWordPelkDialog::OnDestroy() {
    // If two of five coins have landed, the other three are paid here; clearing the count keeps a
    // repeated call from paying them again.
    if (_inFlight > 0) {
        ExtraWord::LandCoins(_inFlight);
        _inFlight = 0;
    }
}

engine::Node* ExtraWordPelkDialog::Build(engine::Node* parent) {
    using engine::Node;
    namespace Palette = UiKit::Palette;
    Node* root = DialogTemplates::Root(parent, "ExtraWordDialog");
    auto* dialog = root->AddComponent<ExtraWordPelkDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "Kata Bonus", {860, 820});
    DialogTemplates::CloseButton(panel, dialog);
    const float top = panel->size.y / 2;
    const GameConfig& config = ConfigController::Config();

    UiKit::MakeIcon(panel, UiKit::Icon::Coin, 150, Palette::Coin)->localPosition = {0, top - 190, 0};
    UiKit::MakeText(panel,
                    "Temukan " + std::to_string(config.extraWordTarget) + " kata bonus untuk mendapat " +
                        std::to_string(config.extraWordAward * config.extraWordTarget) + " koin!",
                    UiKit::FontSize::Small, Palette::Ink, true, {0, top - 320}, panel->size.x - 140)
        ->GetNode()
        ->size.y = 100;  // between the coin and the bar: a larger text size shrinks its letters there

    // The bar: a sunken track and a teal fill that grows from the left edge.
    Node* track = Node::Create("Track", panel);
    track->localPosition = {0, top - 430, 0};
    track->size = {640, 72};
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->shape = engine::ImageShape::RoundedRect;
    trackImage->cornerRadius = 36;
    trackImage->color = Palette::PanelEdge;
    Node* fillPivot = Node::Create("Fill", track);
    // The 640-wide track spans -320 to 320, so the pivot sits 8 units inside its left edge. The
    // 624-wide bar is centred 312 to the right of it, which puts the bar's left edge exactly on
    // the pivot and leaves the same 8 units free at the right.
    fillPivot->localPosition = {-312, 0, 0};
    Node* bar = Node::Create("Bar", fillPivot);
    bar->localPosition = {312, 0, 0};
    bar->size = {624, 56};
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->shape = engine::ImageShape::Gradient;
    barImage->cornerRadius = 28;
    barImage->color = Palette::Secondary;
    barImage->color2 = Palette::SecondaryDark;
    auto* progress = root->AddComponent<NewProgressBar>();
    // The pivot is handed over, not the bar itself: scaling the bar would shrink it toward its own
    // centre.
    progress->mainProgressBar = fillPivot;
    dialog->extraProgress = progress;
    dialog->progressText = UiKit::MakeText(track, "0/0", UiKit::FontSize::Small, Palette::Ink, true, {0, 2});

    Node* claim = UiKit::MakeButton(
        panel, "Ambil", {480, 130}, UiKit::ButtonStyle::Primary, [dialog] { dialog->Claim(); }, "Claim");
    claim->localPosition = {0, -top + 200, 0};
    dialog->claimButton = claim;
    // The button is also the point the coins start from.
    dialog->claimTr = claim;
    dialog->remainingText =
        UiKit::MakeText(panel, "", UiKit::FontSize::Body, Palette::InkSoft, true, {0, -top + 200});
    dialog->remainingText->GetNode()->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = panel->size.x - 120;
    UiKit::MakeText(panel, "Kata bonus: kata benar yang bukan jawaban", 32, Palette::InkSoft, false,
                    {0, -top + 70}, panel->size.x - 120);

    Node* coins = Node::Create("CoinLayer", root);
    coins->size = root->size;
    dialog->coinLayer = coins;
    return root;
}
