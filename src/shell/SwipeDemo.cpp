/*
 * Works out the whole picture from the time within a round, then applies it to the nodes. PoseAt
 * is a pure function of the letter places and the time, so nothing is carried from frame to frame
 * but the loop's clock. Update steps that clock and hands the pose to Show.
 */
#include "shell/SwipeDemo.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/UiKit.h"

using engine::Vec2;

namespace {

int Segments(int letters) {
    return std::max(letters - 1, 0);
}

// Eases each step in and out, as a finger slows on a letter before it moves on.
float Smooth(float x) {
    return x * x * (3 - 2 * x);
}

}  // namespace

float SwipeDemo::RoundSeconds(int letters) {
    // Four letters take 0.4 + 3 * 0.45 + 4 * 0.12 + 1.3 + 0.4 = 3.93 s. With no letters it is
    // still 2.1 s, so the round is never zero.
    return kPress + Segments(letters) * kStep + letters * kBox + kHold + kRest;
}

SwipeDemo::Pose SwipeDemo::PoseAt(const std::vector<Vec2>& spots, float t) {
    Pose pose;
    const int letters = static_cast<int>(spots.size());
    if (letters == 0)
        return pose;
    const float round = RoundSeconds(letters);
    t = std::fmod(std::max(t, 0.f), round);
    const float swipeEnd = kPress + Segments(letters) * kStep;
    if (t < swipeEnd) {
        pose.fingerDown = true;
        const float along = std::max(t - kPress, 0.f) / kStep;  // segments travelled
        // With four letters at t = 1.0, along is 0.6 / 0.45 = 1.33: the finger has left the second
        // letter, two are lit, and Smooth(0.33) puts it about 26% of the way to the third. The min
        // keeps the index on the last letter, also for a word of one letter.
        const int from = std::min(static_cast<int>(along), Segments(letters));
        pose.lit = from + 1;
        pose.trail.assign(spots.begin(), spots.begin() + pose.lit);
        pose.finger = spots[static_cast<std::size_t>(from)];
        if (from < Segments(letters)) {
            const float k = Smooth(along - static_cast<float>(from));
            const Vec2 a = spots[static_cast<std::size_t>(from)],
                       b = spots[static_cast<std::size_t>(from + 1)];
            pose.finger = a + (b - a) * k;
        }
        pose.trail.push_back(pose.finger);
        return pose;
    }
    // Lifted: the word fills its boxes one by one and stays, then the picture empties.
    pose.finger = spots.back();
    const float sinceLift = t - swipeEnd;
    // 0.25 s after the lift gives 2 + 1 = 3 boxes. In the last kRest seconds boxesShown keeps its
    // 0.
    if (sinceLift < letters * kBox + kHold)
        pose.boxesShown = std::min(letters, static_cast<int>(sinceLift / kBox) + 1);
    return pose;
}

void SwipeDemo::Start() {
    Restart();
    Show(PoseAt(spots, 0));
}

void SwipeDemo::OnEnable() {
    // A page shown again starts its swipe from the beginning.
    Restart();
}

void SwipeDemo::Restart() {
    _loop.SetRound(RoundSeconds(static_cast<int>(spots.size())));
}

void SwipeDemo::Update() {
    Show(PoseAt(spots, _loop.Step()));
}

void SwipeDemo::Show(const Pose& pose) {
    namespace Palette = UiKit::Palette;
    for (std::size_t i = 0; i < bubbles.size() && i < glyphs.size(); ++i) {
        const bool on = static_cast<int>(i) < pose.lit;
        bubbles[i]->GetNode()->SetActive(on);
        glyphs[i]->color = on ? Palette::OnDark : Palette::Ink;
    }
    for (std::size_t i = 0; i < boxes.size() && i < boxLetters.size(); ++i) {
        const bool shown = static_cast<int>(i) < pose.boxesShown;
        boxes[i]->color = shown ? Palette::Secondary : Palette::PanelEdge;
        boxLetters[i]->GetNode()->SetActive(shown);
    }
    if (trail) {
        trail->positions.clear();
        for (Vec2 p : pose.trail)
            trail->positions.push_back({p.x, p.y, 0});
    }
    if (finger) {
        finger->SetActive(pose.fingerDown);
        finger->localPosition = {pose.finger.x + kFingerOffset.x, pose.finger.y + kFingerOffset.y, 0};
    }
}
