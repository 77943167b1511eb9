/*
 * Turns pointer movement and letter keys into a list of wheel slots, shows them as a smoothed
 * trail and a preview, and hands the finished word to the board. Update refreshes the slot
 * positions, then feeds the frame's pointer state to Step and its pressed keys to TypeKey. Swiping
 * and typing share currentIndexes, so a pointer press drops a typed word and keys are refused
 * during a drag. Either way the word ends in Release, which sends it, or in CancelDrag, which
 * discards it.
 */
#include "board/LineDrawer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "board/BoardOwner.h"
#include "board/LetterRing.h"
#include "board/TextPreview.h"
#include "platform/input/Input.h"
#include "platform/time/CatmullRom.h"
#include "shell/DialogController.h"
#include "shell/Sound.h"

LineDrawer::~LineDrawer() {
    if (instance == this)
        instance = nullptr;
}

void LineDrawer::Start() {
    // The trail's own layer draws over everything; a screen that places its trail in the tree (under
    // the wheel's letters) has named its layer already.
    if (lineRenderer && lineRenderer->sortingLayerName.empty())
        lineRenderer->sortingLayerName = engine::kLineRendererLayer;
}

void LineDrawer::Update() {
    if (DialogController::IsDialogOnScreen()) {
        // A dialog that opens mid-swipe (the back key, the how-to) ends the swipe unsent: no trail
        // or half word is left waiting behind it.
        if (isDragging || _typing)
            CancelDrag();
        return;
    }
    // Picks are judged where the letters are drawn now, not where they were when the level opened.
    RefreshLetterPositions();
    const engine::Input& input = engine::Input::Get();
    _passed.clear();
    for (engine::Vec2 px : input.GetPointerPath())
        _passed.push_back(input.ScreenToWorld(px));
    Step(input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.GetPointerWorld(), _passed);
    if (input.GetKeysDown().empty())
        return;
    // A copy: a key taken here leaves the frame's list.
    const std::vector<int> keys = input.GetKeysDown();
    for (int key : keys) {
        if (TypeKey(key))
            engine::Input::Get().UseKey(key);
    }
}

bool LineDrawer::TypeKey(int key) {
    if (isDragging)
        return false;
    if (engine::IsLetterKey(key)) {
        // The key counts as taken even when TypeLetter refuses the letter, so Update still removes
        // it from the frame's list.
        TypeLetter(static_cast<char>(key));
        return true;
    }
    // With no typed word in hand, Backspace, Enter and Back stay unclaimed for other readers of
    // the keys.
    if (!_typing)
        return false;
    switch (key) {
        case engine::kKeyBackspace:
            TakeBackLetter();
            return true;
        case engine::kKeyEnter:
            JudgeTyped();
            return true;
        case engine::kKeyBack:
            CancelDrag();
            return true;
        default:
            return false;
    }
}

int LineDrawer::FreeSlotOf(char letter) const {
    if (!textPreview)
        return -1;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const std::string& wheel = textPreview->word;
    // A slot number indexes both the preview's word and letterPositions, so the search stops at
    // the shorter of the two. On a wheel "ABA" with slot 0 picked, 'a' finds slot 2, and a third
    // 'a' gets -1.
    for (int s = 0; s < static_cast<int>(wheel.size()) && s < static_cast<int>(letterPositions.size()); ++s) {
        const bool picked =
            std::find(currentIndexes.begin(), currentIndexes.end(), s) != currentIndexes.end();
        if (!picked && std::toupper(static_cast<unsigned char>(wheel[static_cast<std::size_t>(s)])) == wanted)
            return s;
    }
    return -1;
}

bool LineDrawer::TypeLetter(char letter) {
    if (isDragging || !textPreview)
        return false;
    const int slot = FreeSlotOf(letter);
    if (slot < 0) {
        textPreview->Shake();
        return false;
    }
    if (!_typing) {
        // As a finger going down: a fresh, opaque preview.
        _typing = true;
        currentIndexes.clear();
        textPreview->SetText("");
        textPreview->FadeIn();
    }
    currentIndexes.push_back(slot);
    textPreview->SetIndexes(currentIndexes);
    textPreview->SetActive(true);
    Sound::PlayClip(PickTick(static_cast<int>(currentIndexes.size())));
    DrawTrail();
    return true;
}

void LineDrawer::TakeBackLetter() {
    if (!_typing || currentIndexes.empty())
        return;
    currentIndexes.pop_back();
    // Taking back the only letter ends typing altogether. DrawTrail below reads the last pick and
    // must not run on an empty list.
    if (currentIndexes.empty()) {
        CancelDrag();
        return;
    }
    if (textPreview)
        textPreview->SetIndexes(currentIndexes);
    Sound::PlayClip(PickTick(static_cast<int>(currentIndexes.size())));
    DrawTrail();
}

void LineDrawer::JudgeTyped() {
    if (_typing)
        Release();
}

void LineDrawer::DrawTrail() {
    // Typed, the trail runs through the picked letters and ends on the last one.
    mousePoint = letterPositions[static_cast<std::size_t>(currentIndexes.back())];
    // mousePoint now lies on the last letter, so with two or more picks BuildPoints adds no loose
    // end. A single pick gives the same point twice.
    BuildPoints();
    if (!lineRenderer)
        return;
    if (points.size() >= 2) {
        engine::CatmullRom::Smooth(points, positions, 8);
        lineRenderer->SetPositions(positions);
    } else {
        lineRenderer->SetPositionCount(0);
    }
}

void LineDrawer::Release() {
    isDragging = false;
    _typing = false;
    currentIndexes.clear();
    points.clear();
    if (lineRenderer)
        lineRenderer->SetPositionCount(0);
    // Clearing the picks above does not touch the preview's text, so the word can still be read
    // here. The drag and typing flags are already down when the board gets it; without a preview
    // an empty word is sent.
    SendAnswer(textPreview ? textPreview->GetText() : std::string());
}

void LineDrawer::Step(bool down, bool held, bool up, engine::Vec3 world,
                      const std::vector<engine::Vec3>& passed) {
    if (down) {
        // A drag whose release was missed (lifted while a dialog was up), or a typed word not judged,
        // leaves no picks behind.
        _typing = false;
        currentIndexes.clear();
        if (textPreview) {
            textPreview->SetText("");
            textPreview->FadeIn();
        }
    }
    // The frame of the release counts too, so letters crossed just before the finger lifts are
    // still picked. A hold whose press was not seen here has no earlier point to continue from;
    // its path is skipped and picking starts at the current position below.
    if ((held || up) && (down || isDragging) && !passed.empty()) {
        // A running drag continues from last frame's point, closing the gap between frames. A new
        // press starts at its own first point, otherwise a line from the previous swipe's end
        // would pick letters in between.
        engine::Vec3 from = (isDragging && !down) ? mousePoint : passed.front();
        for (engine::Vec3 point : passed) {
            PickAlong(from, point);
            from = point;
        }
    }
    if (held) {
        isDragging = true;
        mousePoint = {world.x, world.y, engine::kCanvasPlaneZ};
        PickAt(mousePoint);
        if (textPreview)
            textPreview->SetActive(true);
        BuildPoints();
    } else if (up) {
        Release();
    }
    // After a release the points are gone and isDragging is false, so the trail just removed is
    // not drawn again.
    if (points.size() >= 2 && isDragging) {
        engine::CatmullRom::Smooth(points, positions, 8);
        if (lineRenderer)
            lineRenderer->SetPositions(positions);
    }
}

void LineDrawer::CancelDrag() {
    isDragging = false;
    _typing = false;
    currentIndexes.clear();
    points.clear();
    if (lineRenderer)
        lineRenderer->SetPositionCount(0);
    // Release sends whatever text the preview holds, so an abandoned word must be cleared from it
    // as well as hidden.
    if (textPreview) {
        textPreview->ClearText();
        textPreview->SetActive(false);
    }
}

void LineDrawer::RefreshLetterPositions() {
    if (ring)
        ring->RefreshLetterPositions();
}

void LineDrawer::SendAnswer(const std::string& word) {
    if (board)
        board->CheckAnswer(word);
}

void LineDrawer::PickAt(engine::Vec3 point) {
    // Flattened onto the canvas plane, so that a difference in depth does not add to the distance
    // from a letter.
    point.z = engine::kCanvasPlaneZ;
    int i = GetNearestPosition(point, letterPositions);
    if (i < 0 || engine::Vec3::Distance(letterPositions[static_cast<std::size_t>(i)], point) >= RADIUS)
        return;
    const std::size_t n = currentIndexes.size();
    bool picked = false;
    for (int s : currentIndexes)
        picked = picked || s == i;
    // Tested before the plain "already picked" case, because the letter before the last is picked
    // too. With picks 2, 5, 7, moving onto 5 drops 7, while moving onto 2 changes nothing.
    if (n >= 2 && currentIndexes[n - 2] == i) {
        currentIndexes.pop_back();  // back over the previous letter un-picks the last one
    } else if (!picked) {
        currentIndexes.push_back(i);
    } else {
        // Resting on the last letter lands here frame after frame, so the tick does not repeat.
        return;
    }
    if (textPreview)
        textPreview->SetIndexes(currentIndexes);
    Sound::PlayClip(PickTick(static_cast<int>(currentIndexes.size())));
}

std::string LineDrawer::PickTick(int letters) {
    // The clamp keeps the name within the numbered clips: a ten-letter word still plays
    // "sounds/pick8", and a count of 0 would play "sounds/pick1".
    return std::string(kPickTickPrefix) + std::to_string(std::clamp(letters, 1, kPickTicks));
}

void LineDrawer::PickAlong(engine::Vec3 from, engine::Vec3 to) {
    // Steps of half the pick radius cannot jump over a letter's pick circle.
    const float step = RADIUS / 2;
    const float distance = engine::Vec3::Distance(from, to);
    // A move of 0.5 with steps of 0.175 is tested at three points, the last exactly on `to`. At
    // least one test is made even when both ends coincide, which is how the first point of a press
    // gets judged.
    const int count = std::max(1, static_cast<int>(std::ceil(distance / step)));
    for (int k = 1; k <= count; ++k)
        PickAt(from + (to - from) * (static_cast<float>(k) / static_cast<float>(count)));
}

int LineDrawer::GetNearestPosition(engine::Vec3 point, const std::vector<engine::Vec3>& letters) {
    return engine::NearestPointIndex(point, letters);
}

void LineDrawer::BuildPoints() {
    points.clear();
    for (int s : currentIndexes)
        points.push_back(letterPositions[static_cast<std::size_t>(s)]);
    // One letter alone is joined to the pointer at any distance, giving the two points a trail
    // needs. From two letters on, the pointer is added only once it has left the last letter's
    // pick radius.
    if (currentIndexes.size() == 1) {
        points.push_back(mousePoint);
    } else if (currentIndexes.size() >= 2) {
        if (engine::Vec3::Distance(points.back(), mousePoint) >= RADIUS)
            points.push_back(mousePoint);
    }
}
