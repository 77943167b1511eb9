#pragma once
// A polyline. Positions are world units with useWorldSpace, else the node's local canvas units.
// On the sorting layer "MyLineRenderer" it is drawn after all the UI.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace engine {

inline constexpr const char* kLineRendererLayer = "MyLineRenderer";

class LineRenderer : public Component {
  public:
    LineRenderer() : Component(ComponentKind::LineRenderer) {}
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float width = 20;  // canvas units
    Color color = Color::White();
    std::string sortingLayerName;

    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vec3 p) {
        if (index >= 0 && index < GetPositionCount())
            positions[index] = p;
    }
    void SetPositions(const std::vector<Vec3>& points) { positions.assign(points.begin(), points.end()); }
};

template <>
inline constexpr ComponentKind kKindOf<LineRenderer> = ComponentKind::LineRenderer;

}  // namespace engine
