/*
 * Simulates a burst piece by piece: Play rolls all the random values up front from the seed, and
 * Update then ages, moves and drops pieces until the list is empty and IsPlaying turns false.
 */
#include "platform/scene/Particles.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/time/Time.h"

namespace engine {

void Particles::Play() {
    static const Color kDefault[] = {Color::Hex(0xFF5A5F), Color::Hex(0xFFC145), Color::Hex(0x3EC1D3),
                                     Color::Hex(0x7BD389), Color::Hex(0xB388EB)};
    // The order of the draws below is part of the result: adding or swapping one changes the burst
    // a given seed gives.
    Random random(seed);
    _particles.clear();
    _particles.reserve(count);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // With direction 90 and spread 120 the angles run from 30 to 150 degrees.
        float angle = (direction + (random.NextFloat() - 0.5f) * spread) * kPi / 180.f;
        float speed = speedMin + (speedMax - speedMin) * random.NextFloat();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.rotation = random.NextFloat() * 360.f;
        p.spin = (random.NextFloat() - 0.5f) * 720.f;
        p.life = lifetime * (0.7f + 0.3f * random.NextFloat());
        if (colors.empty())
            p.color = kDefault[random.Range(0, 5)];
        else
            p.color = colors[random.Range(0, static_cast<int>(colors.size()))];
        _particles.push_back(p);
    }
}

void Particles::Update() {
    float dt = Time::DeltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        // The cap stops a piece dead on a very long frame (dt above about 0.83 s) where the factor
        // would otherwise turn negative and reverse it.
        p.velocity = p.velocity * (1.f - std::min(1.f, 1.2f * dt));  // air drag
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace engine
