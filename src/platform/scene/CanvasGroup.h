#pragma once
// Opacity and tap handling for a whole subtree: alpha multiplies into everything beneath;
// interactable false disables the buttons beneath; blocksRaycasts false lets taps pass through.
#include "platform/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    CanvasGroup() : Component(ComponentKind::CanvasGroup) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

template <>
inline constexpr ComponentKind kKindOf<CanvasGroup> = ComponentKind::CanvasGroup;

}  // namespace engine
