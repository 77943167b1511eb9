#pragma once
// The swipe: follows the pointer every frame, picks and un-picks wheel letters within RADIUS, draws
// the trail through them and sends the word to the grid on release.
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LineRenderer.h"

class TextPreview;

class LineDrawer : public engine::Behaviour {
  public:
    static inline LineDrawer* instance = nullptr;
    static constexpr float RADIUS = 0.35f;  // world units

    std::vector<engine::Vec3> letterPositions;
    std::vector<int> currentIndexes;
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> positions;
    TextPreview* textPreview = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;
    engine::Vec3 mousePoint;
    bool isDragging = false;

    LineDrawer() { instance = this; }
    ~LineDrawer() override;

    void Start() override;
    void Update() override;
    static int GetNearestPosition(engine::Vec3 point, const std::vector<engine::Vec3>& letters);
    void BuildPoints();
    // One frame's pointer state, as Update reads it from the input; public for tests.
    void Step(bool down, bool held, bool up, engine::Vec3 world);
};
