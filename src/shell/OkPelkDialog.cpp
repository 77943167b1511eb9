#include "shell/OkPelkDialog.h"

#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "shell/UiKit.h"

namespace {
constexpr float kSmallestLetters = 28;
}  // namespace

void OkPelkDialog::FitMessage() {
    auto* text = message ? message->GetComponent<engine::Text>() : nullptr;
    if (!text || messageRoom <= 0)
        return;
    // Boxed in its room, so that a larger text size grows the letters only as far as they fit there
    // (unboxed they would keep their lines, and a longer message then fitted with smaller letters
    // than at 100 %).
    message->size.y = messageRoom / engine::Text::kHeightSafety;
    text->style.size = UiKit::FontSize::Body;
    while (text->GetWrappedHeight() > messageRoom && text->style.size > kSmallestLetters)
        text->style.size -= 2;
}

void OkPelkDialog::OnOkClick() {
    // A second tap during the hide must not run the listener again.
    if (!IsShowing())
        return;
    if (onOkClick)
        onOkClick();
    PlayButton();
    Close();
}
