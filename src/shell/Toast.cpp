/*
 * Passes messages through a queue to one toast object. ShowOldestToast takes the front message
 * when nothing is showing, ShowToast sets the timed hide, Hide starts the fade, and CompleteHiding
 * frees the toast and turns to the queue again. isShowing stays true through the fade, so the next
 * message waits for its end. _hideTask goes back to 0 when the fade starts, which is how Dismiss
 * tells a standing toast from a fading one.
 */
#include "shell/Toast.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "shell/UiKit.h"

using engine::Node;

namespace {

constexpr float kPadding = 30;
constexpr float kRise = 40;  // the toast slides up this far as it appears

}  // namespace

Toast::Toast() {
    instance = this;
}

Toast::~Toast() {
    if (instance == this)
        instance = nullptr;
}

void Toast::ShowMessage(const std::string& msg, float duration) {
    if (!instance) {
        engine::Log::Warning("Toast without a toast object in the scene: " + msg);
        return;
    }
    instance->Enqueue(msg, duration);
}

void Toast::Dismiss(const std::string& msg) {
    if (!instance)
        return;
    // All waiting copies of the text go. The toast on screen is hidden only if it has this text
    // and is not fading yet: a second Hide would bring a second CompleteHiding, which could cut
    // off the message after it.
    std::erase_if(instance->queue, [&msg](const AToast& t) { return t.msg == msg; });
    if (!instance->isShowing || instance->_hideTask == 0 || instance->_shownMessage != msg)
        return;
    // Left running, the old timed hide would fire later on whichever toast is up by then.
    engine::Engine::Current().scheduler.Cancel(instance->_hideTask);
    instance->Hide();
}

void Toast::Enqueue(const std::string& msg, float duration) {
    queue.push_back({msg, duration, engine::Time::Now()});
    ShowOldestToast();
}

void Toast::ShowOldestToast() {
    while (!queue.empty() && !isShowing) {
        AToast toast = queue.front();
        queue.pop_front();
        // A message queued just as a 1.5 s toast appears would wait 1.5 + 0.75 = 2.25 s and is
        // dropped; one queued half a second later has waited 1.75 s and is shown.
        if (engine::Time::Now() - toast.requestTime > kMaxWait)
            continue;
        ShowToast(toast);
        return;
    }
}

void Toast::ShowToast(const AToast& toast) {
    SetChildrenActive(true);
    auto* text = messageTransform ? messageTransform->GetComponent<engine::Text>() : nullptr;
    if (text)
        text->text = toast.msg;
    // The text's size is known once it has been laid out, a frame later.
    Schedule(0, [this, text] { FitBackground(text); });
    if (anim)
        anim->SetBool("show", true);
    _shownMessage = toast.msg;
    _hideTask = Schedule(toast.duration, [this] { Hide(); });
    isShowing = true;
}

void Toast::FitBackground(engine::Text* text) {
    if (!text || !backgroundTransform)
        return;
    // One line while it fits the screen, else wrapped within the widest toast.
    const float widest = std::min(kMaxWidth, engine::Engine::Current().CanvasWidth() - 2 * kSideMargin) -
                         kPadding - 2 * kMaxCorner;
    // On a canvas 1080 wide, widest is 860 - 30 - 100 = 730. A text of 500 by 50 stays on one line
    // and gets a height of 80, a radius of 40 and a back 500 + 30 + 80 = 610 wide.
    const bool wraps = text->GetPreferredWidth() > widest;
    // The width goes in before the height is read, as the wrapped height depends on it.
    text->GetNode()->size.x = wraps ? widest : 0;
    const float width = wraps ? widest : text->GetPreferredWidth();
    const float height = (wraps ? text->GetWrappedHeight() : text->GetPreferredHeight()) + kPadding;
    // A pill: the extra width leaves room for its round ends, which a message of several lines keeps
    // small.
    const float radius = std::min(height / 2, kMaxCorner);
    backgroundTransform->size = {width + kPadding + 2 * radius, height};
    if (auto* image = backgroundTransform->GetComponent<engine::Image>())
        image->cornerRadius = radius;
}

void Toast::Hide() {
    // Cleared first, so that a Dismiss during the fade leaves the toast alone.
    _hideTask = 0;
    if (anim)
        anim->SetBool("show", false);
    Schedule(kHideSeconds, [this] { CompleteHiding(); });
}

void Toast::CompleteHiding() {
    SetChildrenActive(false);
    isShowing = false;
    ShowOldestToast();
}

void Toast::SetBottomMargin(float margin) {
    bottomMargin = margin;
    // The field serves the next slide-in, which reads it as it starts; the position moves the
    // toast now.
    GetNode()->localPosition.y = margin;
}

void Toast::SetChildrenActive(bool active) {
    Node* node = GetNode();
    // Only the children are switched. The toast's own node stays active, since it hosts the
    // scheduled hide tasks, and these would be lost with it.
    for (int i = 0; i < node->GetChildCount(); ++i)
        node->GetChild(i)->SetActive(active);
}

Node* Toast::Build(Node* parent) {
    Node* node = Node::Create("Toast", parent);
    node->anchor = engine::EdgeAnchor::Bottom;
    node->localPosition = {0, kDefaultBottomMargin, 0};
    auto* group = node->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;  // a toast never takes a tap meant for the screen

    Node* back = Node::Create("Background", node);
    back->size = {400, 100};
    auto* image = back->AddComponent<engine::Image>();
    image->shape = engine::ImageShape::RoundedRect;
    image->color = UiKit::Palette::ToastBack;
    image->cornerRadius = 50;
    engine::Text* text = UiKit::MakeText(node, "", UiKit::FontSize::Body, UiKit::Palette::OnDark, true);
    text->GetNode()->name = "Message";

    auto* toast = node->AddComponent<Toast>();
    toast->backgroundTransform = back;
    toast->messageTransform = text->GetNode();

    // Slides up and fades in; fades out over the hide time.
    auto* anim = node->AddComponent<engine::Animator>();
    anim->AddState("Hidden", {"Hidden", 0, [](Node& n) {
                                  if (auto* g = n.GetComponent<engine::CanvasGroup>())
                                      g->alpha = 0;
                              }});
    anim->AddState("Shown",
                   {"Shown", 0.25f, [](Node& n) {
                        auto* g = n.GetComponent<engine::CanvasGroup>();
                        engine::Tween::FadeTo(g, 1, 0.25f).SetEase(engine::Ease::OutQuad);
                        const float rest = n.GetComponent<Toast>()->bottomMargin;
                        // With the default margin it starts at 260 and rises to 300, running
                        // slightly past it before it settles.
                        n.localPosition.y = rest - kRise;
                        engine::Tween::MoveLocalTo(&n, {0, rest, 0}, 0.25f).SetEase(engine::Ease::OutBack);
                    }});
    anim->AddState("Hiding", {"Hiding", static_cast<float>(kHideSeconds), [](Node& n) {
                                  auto* g = n.GetComponent<engine::CanvasGroup>();
                                  engine::Tween::FadeTo(g, 0, 0.35f).SetEase(engine::Ease::InQuad);
                              }});
    anim->AddBool("show", true, "Shown");
    anim->AddBool("show", false, "Hiding");
    toast->anim = anim;
    toast->SetChildrenActive(false);
    return node;
}
