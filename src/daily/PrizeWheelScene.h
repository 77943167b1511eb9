#pragma once
// Builds the prize wheel screen (scene 4) and sets the wheel's content: eight gold pieces of 5 to 100
// coins whose odds fall as the prize rises (a mean near 20 coins), a free turn, and the counter panel
// with gold alone (the other reward kinds buy nothing in this game).
namespace engine {
class Node;
}

namespace PrizeWheelScene {

inline constexpr int kSceneIndex = 4;
inline constexpr float kWheelRadius = 360;

void Build(engine::Node* root);

}  // namespace PrizeWheelScene
