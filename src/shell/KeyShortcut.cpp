/*
 * Lets a key click the button on the same node, provided the button can be pressed and its node is
 * active; otherwise the key is left for others.
 */
#include "shell/KeyShortcut.h"

#include "platform/input/Input.h"
#include "platform/scene/Button.h"
#include "platform/scene/Node.h"

void KeyShortcut::Update() {
    engine::Input& input = engine::Input::Get();
    if (!input.GetKeyDown(key))
        return;
    engine::Button* button = GetComponent<engine::Button>();
    if (!button || !button->interactable || !GetNode()->IsActiveInHierarchy())
        return;
    // Taken before the click, so that code run by the click no longer finds the key waiting.
    input.UseKey(key);
    button->onClick.Invoke();
}

KeyShortcut* KeyShortcut::Add(engine::Node* button, int key) {
    if (!button || !button->GetComponent<engine::Button>())
        return nullptr;
    auto* shortcut = button->AddComponent<KeyShortcut>();
    shortcut->key = key;
    return shortcut;
}

std::string KeyShortcut::KeyName(int key) {
    switch (key) {
        case engine::kKeySpace:
            return "Spasi";
        case engine::kKeyEnter:
            return "Enter";
        case engine::kKeyTab:
            return "Tab";
        default:
            break;
    }
    // Letters from 'a' up turn into capitals: 'q' gives 113 - 97 + 65 = 81, 'Q'. Digits lie below
    // 'a' and stay as they are.
    if ((key >= '0' && key <= '9') || engine::IsLetterKey(key))
        return std::string(1, static_cast<char>(key >= 'a' ? key - 'a' + 'A' : key));
    return "";
}
