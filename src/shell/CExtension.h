#pragma once
// Small node helpers.
#include <string>

namespace engine {
class Node;
}

namespace CExtension {

// Sets the text of the Text component on `node` (or its first Text beneath); nothing when none.
void SetText(engine::Node* node, const std::string& text);
std::string GetText(engine::Node* node);

}  // namespace CExtension
