/*
 * Turns the pointer's state into picked letters, a smoothed trail and, on release, an answer for
 * the word grid. Update feeds Step once a frame; Step changes currentIndexes, BuildPoints turns
 * those picks into trail corners, and the curve is drawn from them. The typed word itself is read
 * back from the preview, so the preview has to be told of each change to the picks.
 */
#include "wordwheel/LineDrawer.h"

#include "platform/input/Input.h"
#include "platform/time/CatmullRom.h"
#include "wordwheel/MainController.h"
#include "wordwheel/TextPreview.h"
#include "wordwheel/WordRegion.h"

LineDrawer::~LineDrawer() {
    // A newer LineDrawer may already have taken the slot, so only the current holder clears it.
    if (instance == this)
        instance = nullptr;
}

void LineDrawer::Start() {
    if (lineRenderer)
        lineRenderer->sortingLayerName = engine::kLineRendererLayer;
}

void LineDrawer::Update() {
    if (MainController::IsDialogOnScreen())
        return;
    const engine::Input& input = engine::Input::Get();
    Step(input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.GetPointerWorld());
}

void LineDrawer::Step(bool down, bool held, bool up, engine::Vec3 world) {
    if (down && textPreview) {
        textPreview->SetText("");
        textPreview->FadeIn();
    }
    if (held) {
        isDragging = true;
        mousePoint = {world.x, world.y, engine::kCanvasPlaneZ};
        int i = GetNearestPosition(mousePoint, letterPositions);
        // A negative index means no letter was found and must not reach the subscript.
        if (i >= 0 &&
            engine::Vec3::Distance(letterPositions[static_cast<std::size_t>(i)], mousePoint) < RADIUS) {
            const std::size_t n = currentIndexes.size();
            bool picked = false;
            for (int s : currentIndexes)
                picked = picked || s == i;
            // Tested before the plain pick because the last letter but one is itself already
            // picked. With picks {0, 3, 5}, moving back onto 3 drops 5; resting on 5 changes
            // nothing.
            if (n >= 2 && currentIndexes[n - 2] == i) {
                currentIndexes.pop_back();
                if (textPreview)
                    textPreview->SetIndexes(currentIndexes);
            } else if (!picked) {
                currentIndexes.push_back(i);
                if (textPreview)
                    textPreview->SetIndexes(currentIndexes);
            }
        }
        if (textPreview)
            textPreview->SetActive(true);
        BuildPoints();
    } else if (up) {
        // The picks can go before the answer is checked, since the word comes from the preview's
        // text.
        isDragging = false;
        currentIndexes.clear();
        points.clear();
        if (lineRenderer)
            lineRenderer->SetPositionCount(0);
        if (WordRegion::instance)
            WordRegion::instance->CheckAnswer(textPreview ? textPreview->GetText() : std::string());
    }
    // A curve needs two points; after a release points is empty, so the cleared trail is not
    // redrawn.
    if (points.size() >= 2 && isDragging) {
        engine::CatmullRom::Smooth(points, positions, 8);
        if (lineRenderer)
            lineRenderer->SetPositions(positions);
    }
}

int LineDrawer::GetNearestPosition(engine::Vec3 point, const std::vector<engine::Vec3>& letters) {
    return engine::NearestPointIndex(point, letters);
}

void LineDrawer::BuildPoints() {
    points.clear();
    for (int s : currentIndexes)
        points.push_back(letterPositions[static_cast<std::size_t>(s)]);
    // A single letter gets the pointer as its second point even within RADIUS, or there would be
    // no line to draw. From two letters on, the pointer is added only once it is RADIUS or more
    // from the last letter.
    if (currentIndexes.size() == 1) {
        points.push_back(mousePoint);
    } else if (currentIndexes.size() >= 2) {
        if (engine::Vec3::Distance(points.back(), mousePoint) >= RADIUS)
            points.push_back(mousePoint);
    }
}
