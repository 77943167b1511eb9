/*
 * Pages through the chapters of the level map with a set of page objects used in turn. pagesQueue
 * keeps the shown page at its front; a slide moves that one to the back and fills the next with
 * the new chapter before it comes in. A swipe ends in SlideLeft or SlideRight, which change
 * currentIndex and start updateSlideLocation, while _sliding holds off a second slide during the
 * first. The classic variant brings its own unlocked level, page count and caption.
 */
#include "crossword/LevelSlideController.h"

#include <algorithm>
#include <cmath>

#include "crossword/LevelSlidePage.h"
#include "data/ClassicPrefs.h"
#include "data/Const.h"
#include "data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "shell/UiKit.h"

namespace {

std::string Caption(const char* prefix, int chapter, int chapters) {
    return prefix + std::to_string(chapter) + "/" + std::to_string(chapters);
}

}  // namespace

void LevelSlideController::EnqueuePages() {
    pagesQueue.clear();
    for (Orvane::LevelSlidePage* page : configuredPages)
        pagesQueue.push_back(page);
}

// The queue has to be filled before Start, which puts the chapter into its front page and hides
// the others.
void LevelSlideController::Awake() {
    EnqueuePages();
}

void LevelSlideController::Start() {
    currentIndex = GetCurrentIndex();
    SetIndexInCurrentPage();
    // Only the page shown is live: the keys' Tab and arrows never reach a page out of sight.
    for (std::size_t i = 1; i < pagesQueue.size(); ++i)
        pagesQueue[i]->GetPageObject()->SetActive(false);
    if (slideText)
        slideText->SetText(getLevelText());
    // The arrows start as the chapter allows, so a spent one never looks pressable.
    enableButton();
}

// Turns a zero-based level into a zero-based chapter. A negative level counts as 0, and a level
// past the last page stays on the last: with 5 pages, a division that gives 5 or more returns 4.
int LevelSlideController::PageOf(int unlocked) const {
    int page = std::max(unlocked, 0) / Orvane::LevelSlidePage::ITEM_PER_PAGE;
    return page >= maxNumberPage ? maxNumberPage - 1 : page;
}

int LevelSlideController::GetCurrentIndex() {
    return PageOf(Prefs::UnlockedLevel());
}

std::string LevelSlideController::getLevelText() {
    return Caption("Bab ", currentIndex + 1, maxNumberPage);
}

void LevelSlideController::SetIndexInCurrentPage() {
    if (!pagesQueue.empty())
        pagesQueue.front()->SetIndex(currentIndex);
}

float LevelSlideController::SlideSeconds() {
    // With reduced motion the new page is there at once.
    return Settings::ReducedMotion() ? 0.f : kSlideSeconds;
}

void LevelSlideController::SlideLeft() {
    if (currentIndex == 0 || _sliding)
        return;
    Sound::PlayButton(Sound::Button::Default);
    // The index changes before the routine starts, because both the caption and the incoming page
    // are filled from it.
    --currentIndex;
    StartRoutine(updateSlideLocation(true, SlideSeconds()));
}

void LevelSlideController::SlideRight() {
    if (currentIndex + 1 >= maxNumberPage || _sliding)
        return;
    Sound::PlayButton(Sound::Button::Default);
    ++currentIndex;
    StartRoutine(updateSlideLocation(false, SlideSeconds()));
}

engine::Routine LevelSlideController::updateSlideLocation(bool isLeft, float time) {
    _sliding = true;
    if (slideText)
        slideText->SetText(getLevelText());
    disableButton();
    co_await engine::NextFrame();
    if (pagesQueue.size() < 2) {
        SetIndexInCurrentPage();
        enableButton();
        co_return;
    }
    Orvane::LevelSlidePage* old = pagesQueue.front();
    // The old page has to leave the front first, so that SetIndexInCurrentPage fills the incoming
    // page and not the one still in view.
    pagesQueue.pop_front();
    SetIndexInCurrentPage();
    engine::Node* incoming = pagesQueue.front()->GetPageObject();
    engine::Node* outgoing = old->GetPageObject();
    // Going left brings the new page in from the left and sends the old one off to the right;
    // going right mirrors this. The position is set before the page is activated, so it does not
    // appear at its old place.
    incoming->localPosition.x = isLeft ? -kSlideDistance : kSlideDistance;
    incoming->SetActive(true);
    engine::Vec3 away = outgoing->localPosition;
    away.x = isLeft ? kSlideDistance : -kSlideDistance;
    // A tween still running on either page would compete with the new one for its position.
    engine::Tween::KillAll(outgoing);
    engine::Tween::KillAll(incoming);
    engine::Tween::MoveLocalTo(outgoing, away, time).SetEase(engine::Ease::OutCubic).SetOwner(this);
    engine::Vec3 home = incoming->localPosition;
    home.x = 0;
    // Both moves share one duration and ease, so the pages travel in step. The callback holds the
    // outgoing node weakly, as it may be gone by then, and does not hide it if it is the front
    // page again.
    engine::Tween::MoveLocalTo(incoming, home, time)
        .SetEase(engine::Ease::OutCubic)
        .SetOwner(this)
        .OnComplete([this, gone = engine::Weak<engine::Node>(outgoing)] {
            if (engine::Node* page = gone.Get(); page && page != pagesQueue.front()->GetPageObject())
                page->SetActive(false);
            _sliding = false;
            enableButton();
        });
    // With two pages A and B the queue goes from A B to B A and back, so each slide reuses the
    // page that was shown before.
    pagesQueue.push_back(old);
}

void LevelSlideController::SetArrow(engine::Button* arrow, bool pressable) {
    // A spent arrow fades, so the end of the chapters shows.
    UiKit::SetPressable(arrow, pressable, 0.35f);
}

void LevelSlideController::disableButton() {
    SetArrow(left, false);
    SetArrow(right, false);
}

// The first chapter is tested before the last, so with a single chapter both arrows are spent.
void LevelSlideController::enableButton() {
    if (currentIndex == 0) {
        SetArrow(left, false);
        SetArrow(right, maxNumberPage > 1);
    } else if (currentIndex + 1 == maxNumberPage) {
        SetArrow(left, true);
        SetArrow(right, false);
    } else {
        SetArrow(left, true);
        SetArrow(right, true);
    }
}

void LevelSlideController::Update() {
    TrackSwipe();
}

void LevelSlideController::TrackSwipe() {
    const engine::Input& input = engine::Input::Get();
    // The press alone decides whether a gesture counts: one that starts outside the swipe area, or
    // while canSwipe refuses, is ignored until the next press.
    if (input.GetPointerDown()) {
        engine::Vec2 at = input.ScreenToCanvas(input.GetPressPosition());
        _tracking = swipeArea && swipeArea->IsActiveInHierarchy() && swipeArea->ContainsCanvasPoint(at) &&
                    (!canSwipe || canSwipe());
        _pressAt = at;
        _travel = 0;
    }
    if (!_tracking)
        return;
    engine::Vec2 now = input.GetPointerCanvas();
    // Keeps the farthest distance from the press, so a finger that slides out and comes back still
    // counts as having travelled.
    _travel = std::max(_travel, (now - _pressAt).Length());
    if (!input.GetPointerUp())
        return;
    _tracking = false;
    engine::Vec2 moved = input.ScreenToCanvas(input.GetReleasePosition()) - _pressAt;
    // A swipe must be long enough and clearly sideways. A move of 150 across and 120 down fails,
    // since 1.5 * 120 = 180 is more than 150; with 90 down the limit is 135 and the direction
    // passes.
    if (std::fabs(moved.x) < kSwipeDistance || std::fabs(moved.x) < 1.5f * std::fabs(moved.y))
        return;
    // A finger moving left brings the next chapter in from the right.
    if (moved.x < 0)
        SlideRight();
    else
        SlideLeft();
}

// A third of the swipe distance is enough here, so a finger can count as travelling without
// turning the page.
bool LevelSlideController::IsFingerTravelling() const {
    if (!_tracking)
        return false;
    const engine::Input& input = engine::Input::Get();
    engine::Vec2 now =
        input.GetPointerUp() ? input.ScreenToCanvas(input.GetReleasePosition()) : input.GetPointerCanvas();
    return std::max(_travel, (now - _pressAt).Length()) >= kSwipeDistance / 3;
}

// The page count is set here because PageOf, called from Start, limits the chapter by it.
void ClassicLevelSlideController::Awake() {
    maxNumberPage = Const::CLASSIC_TOTAL_LEVEL / Orvane::LevelSlidePage::ITEM_PER_PAGE;
    EnqueuePages();
}

void ClassicLevelSlideController::Start() {
    currentIndex = GetCurrentIndex();
    SetIndexInCurrentPage();
    if (slideText)
        slideText->SetText(getLevelText());
    enableButton();
}

int ClassicLevelSlideController::GetCurrentIndex() {
    return PageOf(ClassicPrefs::UnlockedLevel());
}

std::string ClassicLevelSlideController::getLevelText() {
    return Caption("Bab TTS ", currentIndex + 1, maxNumberPage);
}
