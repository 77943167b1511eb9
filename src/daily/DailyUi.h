#pragma once
// Pieces the daily screens share: the header bar (back button, title, coin badge), the fit of the
// content below it, the pictures of the two daily features, and the guard of screen buttons.
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace DailyUi {

inline constexpr float kHeaderHeight = 180;
// Kept free at the bottom edge for the banner ad (150 units) and a little air, whether or not a
// banner is up, so that nothing moves when one arrives.
inline constexpr float kBannerRoom = 170;

// Keeps its node centred between the header (and `gap` below it) and the banner room, scaled down
// where the room is shorter than `contentHeight`.
class FitBelowHeader : public engine::Behaviour {
  public:
    float contentHeight = 0;
    float gap = 0;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

// A bar at the top edge with a back button on the left (running `onBack`), the title and the coin
// balance on the right. Returns the bar; its "Title" child holds the title text.
engine::Node* Header(engine::Node* root, const std::string& title, std::function<void()> onBack);
// A small clock face (the daily challenge) and a small prize wheel (the daily reward).
engine::Node* ClockPicture(engine::Node* parent, float size, engine::Color color);
engine::Node* WheelPicture(engine::Node* parent, float size);
// An annular slice of one colour from `fromDeg` to `toDeg` (counter-clockwise, local units), drawn
// as a fan of radial strokes whose round ends hide under a rim at `outer` and a hub at `inner`.
engine::Node* Slice(engine::Node* parent, float inner, float outer, float fromDeg, float toDeg,
                    engine::Color color);
// Runs `action` unless a dialog is in front (or still closing).
std::function<void()> ScreenAction(std::function<void()> action);

}  // namespace DailyUi
