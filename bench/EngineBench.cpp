// The busy level screen: 200 nodes (40 of them texts), a 30-point swipe trail. The front end has
// 2 ms per frame for all of it; these show what the engine's share costs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/CatmullRom.h"
#include "platform/time/Tween.h"

using namespace engine;

namespace {

// Gives a node the least a behaviour can do per frame, one virtual Update that adds to a float, so
// a frame pays for the dispatch and hardly for the work.
class Idle : public Behaviour {
  public:
    float t = 0;
    void Update() override { t += Time::DeltaTime(); }
};

// 200 nodes: a background, a header with 8 buttons, a grid of 120 boxes (40 with letters), a wheel
// of 7 letters, and filler panels; plus the trail on its own layer.
LineRenderer* BuildBusyScene() {
    // Node::Create is not told which engine to use, so both callers construct their Engine before
    // building the scene.
    Node* background = Node::Create("Background");
    background->size = {1080, 1920};
    background->AddComponent<Image>()->shape = ImageShape::Gradient;
    // Running totals that the filler loop relies on: 1 background + 1 header + 8 buttons + 1 grid
    // + 120 cells + 1 wheel + 7 letters = 139. A node added below must be counted too, or the
    // total drifts from 200.
    int nodes = 1, texts = 0;
    Node* header = Node::Create("Header");
    header->anchor = EdgeAnchor::Top;
    header->size = {1080, 160};
    header->AddComponent<Image>();
    ++nodes;
    for (int i = 0; i < 8; ++i, ++nodes) {
        Node* b = Node::Create("Button", header);
        b->size = {100, 100};
        b->localPosition = {-420.f + 120.f * i, -80, 0};
        b->AddComponent<Image>()->shape = ImageShape::Circle;
        b->AddComponent<Button>();
    }
    Node* grid = Node::Create("Grid");
    grid->AddComponent<CanvasGroup>();
    ++nodes;
    for (int i = 0; i < 120; ++i, ++nodes) {
        Node* cell = Node::Create("Cell", grid);
        cell->size = {80, 80};
        // Ten columns, with the row from integer division: cell 37 is column 7, row 3, so x =
        // 604.8 - 400 = 204.8 and y = 259.2 - 200 = 59.2.
        cell->localPosition = {86.4f * (i % 10) - 400, 86.4f * (i / 10) - 200, 0};
        auto* image = cell->AddComponent<Image>();
        image->shape = ImageShape::RoundedRect;
        image->cornerRadius = 12;
        // Stops at 33 because the 7 wheel letters bring the texts to 40.
        if (texts < 33) {
            cell->AddComponent<Text>()->text = std::string(1, static_cast<char>('A' + i % 26));
            ++texts;
        }
        if (i % 4 == 0)
            cell->AddComponent<Idle>();
    }
    Node* wheel = Node::Create("Wheel");
    wheel->localPosition = {0, -600, 0};
    wheel->size = {500, 500};
    wheel->AddComponent<Image>()->shape = ImageShape::Circle;
    ++nodes;
    for (int i = 0; i < 7; ++i, ++nodes, ++texts) {
        Node* letter = Node::Create("Letter", wheel);
        // Starts at a quarter turn (the top) and steps by a seventh of a circle.
        float a = 1.5708f + static_cast<float>(i) * 6.2832f / 7;
        letter->localPosition = {180 * std::cos(a), 180 * std::sin(a), 0};
        letter->localRotation = static_cast<float>(i - 3);
        // Yields only A or K: i = 1, 3 and 5 pick an 'A' from the string, and the T at i = 2 and 6
        // becomes K like the rest.
        letter->AddComponent<Text>()->text = "KATA"[i % 4] == 'A' ? "A" : "K";
    }
    // Adds 60 panels, from 139 to 199; the trail node, which is not counted, is the 200th.
    while (nodes < 199) {
        Node* filler = Node::Create("Panel");
        filler->size = {60, 60};
        filler->AddComponent<Image>();
        ++nodes;
    }
    Node* trailNode = Node::Create("Trail");
    auto* trail = trailNode->AddComponent<LineRenderer>();
    trail->sortingLayerName = kLineRendererLayer;
    trail->width = 24;
    std::vector<Vec3> raw, smooth;
    for (int i = 0; i < 30; ++i)
        raw.push_back({std::cos(i * 0.2f) * 2, std::sin(i * 0.2f) * 2 - 6, kCanvasPlaneZ});
    // The 30 points span 29 * 0.2 = 5.8 radians, not quite a full circle.
    CatmullRom::Smooth(raw, smooth);
    trail->SetPositions(smooth);
    return trail;
}

void BM_BuildDrawList_BusyScene(benchmark::State& state) {
    Engine engine;
    BuildBusyScene();
    DrawList list;
    // An untimed build first, so that growing the list's storage stays out of the measurement.
    engine.BuildDrawList(list);
    for (auto _ : state) {
        engine.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    // How many such builds fit in the 2 ms frame budget.
    state.counters["per_2ms_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2e-3, benchmark::Counter::kIsRate);
}

void BM_SmoothTrail_30Points(benchmark::State& state) {
    std::vector<Vec3> raw, out;
    for (int i = 0; i < 30; ++i)
        raw.push_back({std::cos(i * 0.2f) * 2, std::sin(i * 0.2f) * 2, kCanvasPlaneZ});
    for (auto _ : state) {
        CatmullRom::Smooth(raw, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["samples"] = static_cast<double>(out.size());
}

// A whole frame of the busy scene: input, 30 behaviours, 20 running tweens, the trail, the draw list.
void BM_FullFrame_BusyScene(benchmark::State& state) {
    Engine engine;
    LineRenderer* trail = BuildBusyScene();
    std::vector<Vec3> raw, smooth;
    for (int i = 0; i < 30; ++i)
        raw.push_back({std::cos(i * 0.2f), std::sin(i * 0.2f), kCanvasPlaneZ});
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // Runs at frames 0, 60, 120 and so on. The counter is already incremented when the target
        // is chosen: 1 / 60 = 0 gives 1.1, 61 / 60 = 1 gives 1, so the cells grow and shrink in
        // turn.
        if (frame++ % 60 == 0) {
            Node* grid = engine.GetSceneRoot()->Find("Grid");
            for (int i = 0; i < 20; ++i)
                Tween::ScaleTo(grid->GetChild(i), (frame / 60) % 2 ? 1.f : 1.1f, 0.9f);
        }
        // Fed before RunFrame so that this frame has a move to handle; the point is the same each
        // time and no press is fed.
        engine.input.FeedPointerMove({540, 1500});
        engine.RunFrame(1.0 / 60);
        CatmullRom::Smooth(raw, smooth);
        // Must come before BuildDrawList for this frame's list to hold the new points.
        trail->SetPositions(smooth);
        engine.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    // The rate divides by the elapsed time, so 100 µs a frame gives 0.002 / 0.0001 = 20; below 1,
    // a frame overruns the budget.
    state.counters["per_2ms_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2e-3, benchmark::Counter::kIsRate);
}

}  // namespace

// With no fixed iteration count the library may call a function several times while it finds one,
// so each call builds its own engine and scene.
BENCHMARK(BM_BuildDrawList_BusyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothTrail_30Points)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFrame_BusyScene)->Unit(benchmark::kMicrosecond);
