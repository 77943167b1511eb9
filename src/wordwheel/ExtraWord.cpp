/*
 * Handles a word that earns progress without being an answer. ProcessWorld either shows the repeat
 * message or schedules a flight of letter nodes, storing the word at once; FlightComplete later
 * refreshes the lights and removes the nodes. Apart from that, the static coin methods move a
 * claim from a pending count in the store to the balance.
 */
#include "wordwheel/ExtraWord.h"

#include "board/Letters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/MonoUtils.h"
#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/ConfigController.h"
#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"

ExtraWord::~ExtraWord() {
    // A newer ExtraWord may already have taken over the pointer in its constructor; that one must
    // stay.
    if (instance == this)
        instance = nullptr;
}

void ExtraWord::Start() {
    level = Prefs::CurrentLevel();
    extraWords = Prefs::GetExtraWords(level);
    if (existMessage)
        existMessage->SetActive(false);
    // Pays out what a claim cut short in an earlier session or screen still owes.
    if (int pending = PendingCoins(); pending > 0)
        LandCoins(pending);
    UpdateUI();
}

void ExtraWord::UpdateUI() {
    if (lightOpenEffect)
        lightOpenEffect->SetActive(Prefs::ExtraProgress() >= ConfigController::Config().extraWordTarget);
}

void ExtraWord::ShowMessage(const std::string& message) {
    if (!existMessage)
        return;
    // An empty message keeps the text the label already has; ProcessWorld relies on this for
    // repeats.
    if (!message.empty()) {
        if (auto* text = existMessage->GetComponentInChildren<engine::Text>(true))
            text->SetText(message);
    }
    existMessage->SetActive(true);
    if (!existMessageCG)
        return;
    existMessageCG->alpha = 0;
    // Fades in for 0.3 s, holds for 0.5 s and fades out for 0.3 s. Only then is isMessageShowing
    // cleared, so further repeats within that time do not restart the message.
    engine::Tween::FadeTo(existMessageCG, 1, 0.3f).SetOwner(this).OnComplete([this] {
        engine::Tween::FadeTo(existMessageCG, 0, 0.3f).SetDelay(0.5f).SetOwner(this).OnComplete([this] {
            isMessageShowing = false;
            existMessage->SetActive(false);
        });
    });
}

void ExtraWord::ProcessWorld(const std::string& word) {
    if (std::find(extraWords.begin(), extraWords.end(), word) != extraWords.end()) {
        if (!isMessageShowing) {
            isMessageShowing = true;
            ShowMessage("");
        }
        return;
    }
    // Shared by the scheduled callbacks, which run after this method has returned. The handles are
    // weak because a node may be gone before FlightComplete reaches it.
    auto letters = std::make_shared<std::vector<engine::Weak<engine::Node>>>();
    const std::vector<std::string> split = Letters::Split(word);
    const int n = static_cast<int>(split.size());
    for (int k = 0; k < n; ++k) {
        // The last letter leaves first: for four letters, k = 0 takes split[3].
        const std::string letter = split[static_cast<std::size_t>(n - 1 - k)];
        Schedule(k * kLetterGap, [this, letters, letter] {
            if (!MonoUtils::instance || !beginPoint || !endPoint)
                return;
            engine::Node* parent = MonoUtils::instance->textFlyTransform;
            engine::Node* node = engine::Instantiate(MonoUtils::instance->letter, parent);
            if (!node)
                return;
            if (auto* text = node->GetComponentInChildren<engine::Text>(true))
                text->SetText(letter);
            node->localRotation = 0;
            node->SetWorldPosition(beginPoint->GetWorldPosition());
            node->SetLocalScale(0.8f);
            engine::Vec3 b = beginPoint->GetWorldPosition(), e = endPoint->GetWorldPosition();
            engine::Tween::MoveAlongPath(node, {MiddlePoint(b, e, 0.4f), e}, kFlightSeconds).SetOwner(this);
            engine::Tween::ScaleTo(node, 0.4f, kFlightSeconds).SetOwner(this);
            letters->push_back(node);
        });
    }
    // Stored now rather than on landing, so an interrupted flight loses nothing and a quick repeat
    // is already found in extraWords.
    AddNewExtraWord(word);
    // One gap after the last landing: four letters leave at 0 to 0.15 s, the last lands at 0.55 s,
    // and this runs at 0.6 s.
    Schedule(n * kLetterGap + kFlightSeconds, [this, letters] { FlightComplete(letters); });
}

void ExtraWord::FlightComplete(std::shared_ptr<std::vector<engine::Weak<engine::Node>>> letters) {
    UpdateUI();
    // UpdateUI has just set lightOpenEffect; the short flash plays only while that light is off,
    // that is, before the target is reached.
    if (lightEffect && !(lightOpenEffect && lightOpenEffect->IsActiveSelf())) {
        lightEffect->SetActive(true);
        lightEffect->localRotation = 0;
        engine::Tween::RotateBy(lightEffect, -60, 0.4f).SetOwner(this).OnComplete([this] {
            lightEffect->SetActive(false);
        });
    }
    for (auto& weak : *letters) {
        if (engine::Node* node = weak.Get())
            engine::Node::Destroy(node);
    }
    letters->clear();
}

void ExtraWord::AddNewExtraWord(const std::string& word) {
    extraWords.push_back(word);
    Prefs::SetExtraWords(level, extraWords);
    Prefs::SetExtraProgress(CUtils::OneMore(Prefs::ExtraProgress()));
    Prefs::SetTotalExtraAdded(CUtils::OneMore(Prefs::TotalExtraAdded()));
    CPlayerPrefs::Save();
}

int ExtraWord::FlyingLetters() const {
    auto* parent = MonoUtils::instance ? MonoUtils::instance->textFlyTransform : nullptr;
    if (!parent)
        return 0;
    int live = 0;
    // Nodes already marked for destruction can still be among the children, so they are not
    // counted.
    for (const auto& child : parent->GetChildren())
        live += child->IsDestroying() ? 0 : 1;
    return live;
}

engine::Vec3 ExtraWord::MiddlePoint(engine::Vec3 b, engine::Vec3 e, float delta) {
    engine::Vec3 mid{(b.x + e.x) / 2, (b.y + e.y) / 2, (b.z + e.z) / 2};
    const float dx = e.x - b.x, dy = e.y - b.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no sideways direction, and dividing by the length would fail.
    if (length <= 0.00001f)
        return mid;
    // Shifts the midpoint along the unit normal of the flight. From (0, 0) to (10, 0) with delta
    // 0.4 the result is (5, 0.4); a negative delta bends to the other side.
    return {mid.x + delta * -dy / length, mid.y + delta * dx / length, mid.z};
}

int ExtraWord::ClaimCoins() {
    const GameConfig& config = ConfigController::Config();
    // Multiplied in 64 bits, so a large configured product is clamped below instead of overflowing
    // int.
    const long long coins = static_cast<long long>(config.extraWordAward) * config.extraWordTarget;
    return static_cast<int>(std::clamp<long long>(coins, 0, std::numeric_limits<int>::max()));
}

int ExtraWord::PendingCoins() {
    // The key is plain, so a damaged or edited store may hold anything: never more than a claim.
    return std::clamp(CPlayerPrefs::GetInt(kPendingKey, 0), 0, ClaimCoins());
}

void ExtraWord::LandCoins(int coins) {
    // Limits the payment to what is owed: with 50 pending, a request for 80 lands 50, and a second
    // request lands nothing.
    coins = std::min(coins, PendingCoins());
    if (coins <= 0)
        return;
    // Must come before the credit, whose save writes both; the other way round, the store could
    // hold the paid coins and still list them as pending.
    CPlayerPrefs::SetInt(kPendingKey, PendingCoins() - coins);
    CurrencyController::CreditBalance(coins);  // saves the pending count with the balance
}
