/*
 * Picks a random praise word for the banner and starts its show animation.
 */
#include "board/Compliment.h"

#include "platform/Random.h"

Compliment::~Compliment() {
    if (instance == this)
        instance = nullptr;
}

std::vector<std::string> Compliment::DefaultSprites() {
    return {"Jitu!", "Cemerlang!", "Bagus!", "Hebat!", "Mantap!", "Luar Biasa!", "Pintar!"};
}

void Compliment::ShowRandom() {
    // A call during a running animation is dropped, and the empty check keeps the random index
    // valid.
    if (!anim || !anim->IsInState("Idle") || sprites.empty())
        return;
    if (sRenderer)
        sRenderer->SetText(
            sprites[engine::Random::Shared().NextBelow(static_cast<std::uint32_t>(sprites.size()))]);
    anim->SetTrigger("show");
}
