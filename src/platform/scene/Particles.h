#pragma once
// A confetti burst: pieces thrown out from the node's origin that fall, spin and fade. The same seed
// gives the same burst every time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class Particles : public Behaviour {
  public:
    Particles() : Behaviour(ComponentKind::Particles) {}
    struct Particle {
        Vec2 position;  // local canvas units
        Vec2 velocity;  // canvas units per second
        float rotation = 0;
        float spin = 0;  // degrees per second
        float age = 0;
        float life = 1;
        Color color;
    };

    int count = 60;
    float lifetime = 1.6f;  // seconds; each piece lives 70-100 % of it
    float speedMin = 700;
    float speedMax = 1500;
    float direction = 90;   // degrees; 90 is up
    float spread = 120;     // degrees around direction
    float gravity = -2200;  // canvas units per second squared
    Vec2 pieceSize{26, 16};
    std::vector<Color> colors;  // empty: a bright default set
    std::string sprite;         // drawn as this asset when set, else as rectangles
    std::uint64_t seed = 1;

    void Play();
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& GetParticles() const { return _particles; }

    void Update() override;

  private:
    std::vector<Particle> _particles;
};

template <>
inline constexpr ComponentKind kKindOf<Particles> = ComponentKind::Particles;

}  // namespace engine
