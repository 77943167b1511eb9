#include "desktop/ReplayTarget.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "board/LineDrawer.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace desktop {
namespace {

constexpr const char* kLetterPrefix = "letter:";
constexpr const char* kSlotPrefix = "slot:";

bool OnCanvas(const engine::Node* node) {
    const engine::Engine& engine = engine::Engine::Current();
    const engine::Vec2 at = engine::InputScript::CanvasPointOf(node);
    return std::abs(at.x) <= engine.CanvasWidth() / 2 && std::abs(at.y) <= engine.CanvasHeight() / 2;
}

// Every active node of the name whose centre is on the canvas, in tree order (drawing order).
void FindAll(const engine::Node* node, const std::string& name, std::vector<const engine::Node*>& found) {
    if (!node || !node->IsActiveInHierarchy())
        return;
    if (node->name == name && OnCanvas(node))
        found.push_back(node);
    for (int i = 0; i < node->GetChildCount(); ++i)
        FindAll(node->GetChild(i), name, found);
}

// A tap at the node's centre reaches it (a page slid out of view behind a mask holds buttons of the
// same names, and a dialog covers what is under it).
bool TapReaches(const engine::Node* node) {
    const engine::Button* hit = engine::Engine::Current().HitTest(engine::InputScript::CanvasPointOf(node));
    return hit && (hit->GetNode() == node || hit->GetNode()->IsChildOf(node));
}

// The topmost match a tap reaches; else, for what is not a button (the wheel's centre), the topmost.
const engine::Node* Topmost(const std::vector<const engine::Node*>& found) {
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (TapReaches(*it))
            return *it;
    }
    return found.empty() ? nullptr : found.back();
}

std::optional<engine::Vec2> LetterSlot(char letter) {
    const LineDrawer* drawer = LineDrawer::instance;
    if (!drawer)
        return std::nullopt;
    const int slot = drawer->FreeSlotOf(letter);
    if (slot < 0)
        return std::nullopt;
    const engine::Vec3 at = drawer->letterPositions[static_cast<std::size_t>(slot)];
    return engine::Vec2{at.x * engine::kCanvasUnitsPerWorldUnit, at.y * engine::kCanvasUnitsPerWorldUnit};
}

// Part way along the ring of slots, whatever they hold: the finger of a swipe in progress.
std::optional<engine::Vec2> SlotPoint(const std::string& position) {
    const LineDrawer* drawer = LineDrawer::instance;
    char* end = nullptr;
    const double s = std::strtod(position.c_str(), &end);
    if (!drawer || drawer->letterPositions.empty() || end == position.c_str() || *end != '\0' ||
        !std::isfinite(s) || s < 0)
        return std::nullopt;
    const std::vector<engine::Vec3>& slots = drawer->letterPositions;
    const double whole = std::floor(s);
    const std::size_t a = static_cast<std::size_t>(std::fmod(whole, static_cast<double>(slots.size())));
    const std::size_t b = (a + 1) % slots.size();
    const auto t = static_cast<float>(s - whole);
    const engine::Vec3 at = slots[a] + (slots[b] - slots[a]) * t;
    return engine::Vec2{at.x * engine::kCanvasUnitsPerWorldUnit, at.y * engine::kCanvasUnitsPerWorldUnit};
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::optional<engine::Vec2> FindReplayTarget(const std::string& target) {
    const std::string prefix = kLetterPrefix;
    if (target.size() == prefix.size() + 1 && StartsWith(target, prefix))
        return LetterSlot(target.back());
    if (StartsWith(target, kSlotPrefix))
        return SlotPoint(target.substr(std::string(kSlotPrefix).size()));
    if (!engine::Engine::Exists())
        return std::nullopt;
    const engine::Engine& engine = engine::Engine::Current();
    const std::string first = target.substr(0, target.find('/'));
    std::vector<const engine::Node*> matches;
    FindAll(engine.GetPersistentRoot(), first, matches);
    FindAll(engine.GetSceneRoot(), first, matches);
    const engine::Node* found = Topmost(matches);
    if (found && first.size() < target.size())
        found = found->Find(target.substr(first.size() + 1));
    if (!found || !found->IsActiveInHierarchy())
        return std::nullopt;
    return engine::InputScript::CanvasPointOf(found);
}

}  // namespace desktop
