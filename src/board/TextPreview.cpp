/*
 * Turns picked slot numbers into the visible word and drives its tint, fade and shake. SetIndexes
 * looks the slots up in word, which the tray must have filled beforehand, and resizes the
 * background to the result. The two tweens are kept as members so that a new effect can stop the
 * one still running.
 */
#include "board/TextPreview.h"

#include "board/Letters.h"

#include <algorithm>
#include <cmath>

#include "data/ConfigController.h"
#include "platform/scene/Image.h"
#include "shell/Settings.h"

TextPreview::~TextPreview() {
    // A newer preview may have registered itself since; its pointer must survive this one's end.
    if (instance == this)
        instance = nullptr;
}

void TextPreview::SetIndexes(const std::vector<int>& indexes) {
    // Slots hold letters, not bytes: a letter such as "é" is two bytes.
    const std::vector<std::string> slots = Letters::Split(word);
    std::string value;
    // Slots outside the word are skipped, so a stale pick adds nothing.
    auto add = [&](int slot) {
        if (slot >= 0 && slot < static_cast<int>(slots.size()))
            value += slots[static_cast<std::size_t>(slot)];
    };
    // Right-to-left text is built from the last pick back: picks 0, 2 of "CAT" give "TC".
    if (ConfigController::Config().isRightToLeftLanguage)
        std::for_each(indexes.rbegin(), indexes.rend(), add);
    else
        std::for_each(indexes.begin(), indexes.end(), add);
    SetText(value);
    if (backgroundRT && text)
        backgroundRT->size.x = text->GetPreferredWidth() + 50;
}

void TextPreview::SetText(const std::string& value) {
    if (text)
        text->SetText(value);
}

std::string TextPreview::GetText() const {
    return text ? text->GetText() : std::string();
}

void TextPreview::SetActive(bool active) {
    // Visibility is decided at this call from the present text, so set the text first.
    if (content)
        content->SetActive(active && !GetText().empty());
}

void TextPreview::FadeIn() {
    // A fade or shake still running would go on overwriting the alpha and position reset below.
    _fade.Kill();
    _shake.Kill();
    if (content)
        content->localPosition.x = 0;
    SetDefaultColor();
    OnUpdate(1);
}

void TextPreview::FadeOut() {
    _fade.Kill();
    _fade = engine::Tween::Value(
                1, 0, 0.4f, [this](float a) { OnUpdate(a); }, GetNode())
                .SetEase(engine::Ease::Linear)
                .SetOwner(this);
}

void TextPreview::OnUpdate(float alpha) {
    if (canvasGroup)
        canvasGroup->alpha = alpha;
}

void TextPreview::Tint(engine::Color color) {
    if (!backgroundRT)
        return;
    if (auto* image = backgroundRT->GetComponent<engine::Image>())
        image->color = color;
}

engine::Color TextPreview::CurrentColor() const {
    auto* image = backgroundRT ? backgroundRT->GetComponent<engine::Image>() : nullptr;
    return image ? image->color : engine::Color::Clear();
}

void TextPreview::Shake() {
    // With reduced motion the wrong word's red tint says it alone.
    if (!content || Settings::ReducedMotion())
        return;
    // Recentre before restarting, since a killed shake can leave the content off to one side.
    _shake.Kill();
    content->localPosition.x = 0;
    engine::Node* node = content;
    // Three swings, each smaller than the last, ending where it started.
    _shake = engine::Tween::Value(
                 0, 1, kShakeSeconds,
                 [node](float t) {
                     // The sine makes three full turns while (1 - t) shrinks it to zero: halfway
                     // through, the limit is 14 units.
                     node->localPosition.x = kShakeDistance * (1 - t) * std::sin(t * 6 * engine::kPi);
                 },
                 content)
                 .SetEase(engine::Ease::Linear)
                 .SetOwner(this);
}
