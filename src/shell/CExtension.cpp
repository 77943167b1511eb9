/*
 * Reads and writes the first Text at or beneath a node; a null node, or one without a Text, is
 * ignored on writing and reads as an empty string.
 */
#include "shell/CExtension.h"

#include "platform/scene/Node.h"
#include "platform/scene/Text.h"

namespace CExtension {

void SetText(engine::Node* node, const std::string& text) {
    if (!node)
        return;
    if (auto* t = node->GetComponentInChildren<engine::Text>(true))
        t->text = text;
}

std::string GetText(engine::Node* node) {
    auto* t = node ? node->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text : std::string();
}

}  // namespace CExtension
