#pragma once
// Easing curves: map a tween's progress t in [0, 1] to the eased fraction (0 -> 0, 1 -> 1).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
