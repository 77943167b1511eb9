#pragma once
// The word being swiped, above the wheel: letters as they are picked, then the verdict tint and a fade.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"

class TextPreview : public engine::Behaviour {
  public:
    static inline TextPreview* instance = nullptr;

    engine::Node* content = nullptr;       // shown and hidden
    engine::Node* backgroundRT = nullptr;  // resized to the text and tinted
    engine::Node* textRT = nullptr;
    std::string word;  // the wheel's letters in slot order, upper case
    engine::Text* text = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Color answerColor = engine::Color::Hex(0x3fbf6f);
    engine::Color wrongColor = engine::Color::Hex(0xe0525a);
    engine::Color existColor = engine::Color::Hex(0xf2b33d);
    // Until the screen sets its accent.
    static inline const engine::Color kFirstColor = engine::Color::Hex(0x5b6ee1);
    engine::Color defaultColor = kFirstColor;

    TextPreview() { instance = this; }
    ~TextPreview() override;

    void SetIndexes(const std::vector<int>& indexes);
    void SetText(const std::string& value);
    std::string GetText() const;
    void ClearText() { SetText(""); }
    void SetActive(bool active);
    void FadeIn();
    void FadeOut();
    void OnUpdate(float alpha);
    void SetAnswerColor() { Tint(answerColor); }
    void SetWrongColor() { Tint(wrongColor); }
    void SetExistColor() { Tint(existColor); }
    void SetDefaultColor() { Tint(defaultColor); }
    engine::Color CurrentColor() const;
    // A short sideways shake of the preview: "not a word".
    void Shake();
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeDistance = 28;  // canvas units at the first swing

  private:
    void Tint(engine::Color color);
    engine::Tween _fade;
    engine::Tween _shake;
};
