#pragma once
// The stand-in ads drawn by the game for the simulated network: a full-screen card over everything
// (interstitial or video) and a strip at the bottom (banner). Both say plainly that they are samples.
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"

namespace engine {
class Node;
class Text;
class Image;
}  // namespace engine

namespace desktop {

class StandInAd {
  public:
    struct Card {
        bool rewarded = false;
        double closeAfterSeconds = 5;
        double videoSeconds = 0;  // rewarded: seconds to watch for the reward
        bool muted = false;
        std::string unitId;
        std::function<void(bool watched)> onClosed;  // once, on the main thread
    };
    static constexpr const char* kCardName = "StandInAdCard";
    static constexpr const char* kBannerName = "StandInAdBanner";

    // Over everything, above scene changes. Without an engine the card closes at once, unwatched.
    static void ShowCard(Card card);
    static bool ShowBanner(const std::string& unitId);
    static void RemoveBanner();
};

// The card's clock and its close button.
class StandInAdCard : public engine::Behaviour {
  public:
    StandInAd::Card card;
    engine::Node* content = nullptr;  // everything but the veil, scaled down on a short canvas
    engine::Node* closeButton = nullptr;
    engine::Text* status = nullptr;
    engine::Node* progressFill = nullptr;
    float progressWidth = 0;

    void Update() override;
    void FitContent();
    void OnDestroy() override;
    void Close();
    bool Watched() const { return !card.rewarded || _elapsed >= card.videoSeconds; }
    bool CanClose() const { return _elapsed >= card.closeAfterSeconds; }
    double Elapsed() const { return _elapsed; }

  private:
    void Report();
    double _elapsed = 0;
    bool _reported = false;
};

}  // namespace desktop
