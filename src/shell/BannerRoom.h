#pragma once
// Keeps a screen's bottom controls clear of the banner ad: while a banner is shown, the listed
// bottom-anchored nodes sit higher by the banner's height, and the screen is told so that it can fit
// what lies above them into the room left.
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class BannerRoom : public engine::Behaviour {
  public:
    // The banner strip at the bottom edge, in canvas units (a 50-unit banner on a 360-unit-wide phone).
    static constexpr float kBannerHeight = 150;

    std::vector<engine::Node*> lifted;
    std::function<void(float inset)> onChanged;

    // What the banner covers of the bottom edge now: kBannerHeight while one is shown, else 0.
    static float Inset();

    void Start() override { Update(); }
    void Update() override;

  private:
    float _applied = 0;
    std::vector<float> _baseY;
};
