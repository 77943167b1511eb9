/*
 * Runs a fade on two parallel tracks: the animator changes the alpha of the dark image, while
 * timers of the same DURATION switch the cover and blocker and run the callbacks. GotoScene fades
 * out, sets the static _leftDark and loads the scene. The new scene's Build reads that flag to
 * start dark, and OnSceneLoaded then clears it and fades in. Build must therefore run before the
 * load is announced.
 */
#include "shell/ScreenFader.h"

#include "platform/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/time/Tween.h"
#include "shell/Timer.h"
#include "shell/UiKit.h"

using engine::Node;

namespace {

const engine::Color kDark = engine::Color::Hex(0x0a0c1e);

void SetAlpha(Node& n, float alpha) {
    if (auto* image = n.GetComponent<engine::Image>())
        image->color.a = alpha;
}

void FadeImage(Node& n, float to) {
    auto* image = n.GetComponent<engine::Image>();
    if (image)
        engine::Tween::ColorTo(image, image->color.WithAlpha(to), ScreenFader::DURATION)
            .SetEase(engine::Ease::InOutQuad);
}

}  // namespace

ScreenFader::ScreenFader() {
    instance = this;
}

ScreenFader::~ScreenFader() {
    // The next scene's fader may already have taken over the pointer, so it is cleared only when
    // it is still this one.
    if (instance == this)
        instance = nullptr;
}

void ScreenFader::OnEnable() {
    _sceneLoadedId =
        engine::Engine::Current().scenes.sceneLoaded.Add([this](int index) { OnSceneLoaded(index); });
}

void ScreenFader::OnDisable() {
    engine::Engine::Current().scenes.sceneLoaded.Remove(_sceneLoadedId);
}

void ScreenFader::OnSceneLoaded(int) {
    _leftDark = false;
    // Only a fader that was built dark is in this state; one that started in Idle has nothing to
    // brighten.
    if (anim && anim->IsInState(kOutState))
        FadeIn();
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (anim)
        anim->SetTrigger("fade_out");
    // Taps are blocked from the start of the darkening, and FadeIn lifts the block only at the end
    // of the brightening.
    if (blocker)
        blocker->SetEnabled(true);
    Timer::Schedule(this, DURATION, [this, onComplete = std::move(onComplete)] {
        // The cover is opaque, so showing it any earlier would hide the fade itself. FadeIn
        // removes it first for the same reason.
        if (cover)
            cover->SetActive(true);
        if (onComplete)
            onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (anim)
        anim->SetTrigger("fade_in");
    if (cover)
        cover->SetActive(false);
    Timer::Schedule(this, DURATION, [this, onComplete = std::move(onComplete)] {
        if (blocker)
            blocker->SetEnabled(false);
        if (onComplete)
            onComplete();
    });
}

void ScreenFader::GotoScene(int sceneIndex) {
    if (_switching) {
        engine::Log::Info("ScreenFader: a scene switch is already under way");
        return;
    }
    // Not reset after a successful load: the new scene has a fader of its own.
    _switching = true;
    FadeOut([this, sceneIndex] {
        // Set before the load so that a Build run within LoadScene already sees it.
        _leftDark = true;
        if (!engine::Engine::Current().scenes.LoadScene(sceneIndex)) {
            // Nothing to go to: brighten again rather than leave the player in the dark.
            _leftDark = false;
            // Cleared before the fade, so another GotoScene is accepted while the screen is still
            // brightening.
            _switching = false;
            FadeIn();
        }
    });
}

Node* ScreenFader::Build(Node* parent) {
    Node* node = Node::Create("ScreenFader", parent);
    node->size = parent ? parent->size : engine::Vec2{1080, 1920};
    node->AddComponent<UiKit::StretchToParent>();
    auto* blocker = node->AddComponent<engine::Image>();
    blocker->color = kDark.WithAlpha(0);
    blocker->raycastTarget = true;

    Node* cover = Node::Create("Cover", node);
    cover->size = node->size;
    cover->AddComponent<UiKit::StretchToParent>();
    cover->AddComponent<engine::Image>()->color = kDark;

    auto* fader = node->AddComponent<ScreenFader>();
    fader->blocker = blocker;
    fader->cover = cover;
    auto* anim = node->AddComponent<engine::Animator>();
    // The two resting states set the alpha outright, so the fader can start in either; the two
    // fades tween from whatever alpha the image has.
    anim->AddState("Idle", {"Idle", 0, [](Node& n) { SetAlpha(n, 0); }});
    anim->AddState("FadeOut", {"FadeOut", DURATION, [](Node& n) { FadeImage(n, 1); }}, kOutState);
    anim->AddState(kOutState, {kOutState, 0, [](Node& n) { SetAlpha(n, 1); }});
    anim->AddState("FadeIn", {"FadeIn", DURATION, [](Node& n) { FadeImage(n, 0); }}, "Idle");
    anim->AddTrigger("fade_out", "FadeOut");
    anim->AddTrigger("fade_in", "FadeIn", kOutState);
    fader->anim = anim;
    // Arriving from a fade-out: start dark, then fade in when the load is announced.
    bool dark = _leftDark;
    anim->SetDefaultState(dark ? kOutState : "Idle");
    blocker->SetEnabled(dark);
    cover->SetActive(dark);
    return node;
}
