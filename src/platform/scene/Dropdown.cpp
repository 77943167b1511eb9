/*
 * Shows the options as a temporary subtree directly under the scene root and takes the choice by
 * tap or key. Show builds a full-size catcher, a panel and one item per option, and _list then
 * marks the dropdown as open. Picking an option runs Hide and then SetValue, while the catcher and
 * the back key only hide. _cursor follows the keys and _value changes only on a pick, so closing
 * the list loses nothing.
 */
#include "platform/scene/Dropdown.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"

namespace engine {
namespace {

// AnyListShown recognises open lists by this name, so no other direct child of the scene root may
// carry it.
constexpr const char* kListName = "Dropdown List";
const Color kChosenShade = Color::Hex(0xE6F4F6);
const Color kCursorShade = Color::Hex(0xB9E2E8);

}  // namespace

void Dropdown::Awake() {
    Button* button = GetComponent<Button>();
    if (!button)
        button = GetNode()->AddComponent<Button>();
    button->onClick.Add([this] { Show(); });
    RefreshCaption();
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With three options, 7 becomes 2 and -1 becomes 0. With none the value is 0 and the caption
    // keeps its old text, as RefreshCaption finds no option to show.
    _value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    int before = _value;
    SetValueWithoutNotify(value);
    // Compares the clamped value: at 2 of three options, SetValue(9) stays at 2 and raises
    // nothing.
    if (_value != before)
        onValueChanged.Invoke(_value);
}

void Dropdown::RefreshCaption() {
    if (captionText && _value >= 0 && _value < static_cast<int>(options.size()))
        captionText->text = options[_value];
}

bool Dropdown::IsExpanded() const {
    return static_cast<bool>(_list);
}

bool Dropdown::AnyListShown() {
    Node* top = Engine::Current().GetSceneRoot();
    for (const auto& child : top->GetChildren()) {
        // A list being destroyed can still be among the children, but it no longer owns the keys.
        if (child->name == kListName && !child->IsDestroying())
            return true;
    }
    return false;
}

void Dropdown::Update() {
    if (!IsExpanded())
        return;
    Input& input = Input::Get();
    // A copy, so that UseKey cannot disturb the loop over it.
    const std::vector<int> keys = input.GetKeysDown();
    for (int key : keys) {
        switch (key) {
            case kKeyUp:
            case kKeyBackTab:
                MoveCursor(_cursor - 1);
                break;
            case kKeyDown:
            case kKeyTab:
                MoveCursor(_cursor + 1);
                break;
            case kKeyEnter:
            case kKeySpace: {
                input.UseKey(key);
                const int choice = _cursor;
                // Hidden before the value is set, so a listener of onValueChanged finds the list
                // closed and may call Show again.
                Hide();
                SetValue(choice);
                return;
            }
            case kKeyBack:
                input.UseKey(key);
                Hide();
                return;
            default:
                // Skips the UseKey below, which leaves other keys to whoever else reads them.
                continue;
        }
        input.UseKey(key);
    }
}

void Dropdown::MoveCursor(int to) {
    // The cursor stops at both ends and does not wrap. The upper bound needs at least one option,
    // which Show ensures when it opens the list.
    _cursor = std::clamp(to, 0, static_cast<int>(options.size()) - 1);
    Node* list = _list.Get();
    Node* panel = list ? list->Find("Options") : nullptr;
    if (!panel)
        return;
    for (int i = 0; i < panel->GetChildCount(); ++i) {
        // The child index serves as the option index, so the panel may hold nothing but the items,
        // in option order. The cursor's shade wins over that of the chosen option.
        if (auto* shade = panel->GetChild(i)->GetComponent<Image>())
            shade->color = i == _cursor ? kCursorShade : i == _value ? kChosenShade : Color::Clear();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty())
        return;
    Engine& engine = Engine::Current();
    Node* top = engine.GetSceneRoot();
    // A screen-wide catcher closes the list on a tap outside it.
    Node* list = Node::Create(kListName, top);
    list->size = top->size;
    auto* catcher = list->AddComponent<Image>();
    catcher->color = Color::Clear();
    catcher->raycastTarget = true;
    list->AddComponent<Button>()->onClick.Add([this] { Hide(); });

    Vec3 at = top->InverseTransformPoint(GetNode()->GetWorldPosition());
    float width = std::max(GetNode()->size.x, 200.f);
    auto count = static_cast<float>(options.size());
    Node* panel = Node::Create("Options", list);
    panel->size = {width, optionHeight * count};
    // As large as the field is drawn (a dialog shrunk to a short window shrinks its field too).
    const float scale = GetNode()->GetLossyScale().x / top->GetLossyScale().x;
    panel->SetLocalScale(scale);
    // Puts the panel's top edge on the field's bottom edge. With a field 80 high, three options of
    // 90 and scale 0.5, the centre lies (40 + 135) * 0.5 = 87.5 below the field's centre.
    panel->localPosition = {at.x, at.y - (GetNode()->size.y / 2 + panel->size.y / 2) * scale, 0};
    auto* background = panel->AddComponent<Image>();
    background->shape = ImageShape::RoundedRect;
    background->cornerRadius = 16;
    background->color = listColor;
    background->raycastTarget = true;

    for (std::size_t i = 0; i < options.size(); ++i) {
        Node* item = Node::Create("Item " + std::to_string(i), panel);
        item->size = {width, optionHeight};
        // Rows run from the top down: three options of 90 give centres at 90, 0 and -90.
        item->localPosition = {0, panel->size.y / 2 - optionHeight * (static_cast<float>(i) + 0.5f), 0};
        auto* shade = item->AddComponent<Image>();
        shade->color = static_cast<int>(i) == _value ? kChosenShade : Color::Clear();
        auto* label = item->AddComponent<Text>();
        label->text = options[i];
        label->style = optionStyle;
        label->color = optionTextColor;
        int choice = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.Add([this, choice] {
            Hide();
            SetValue(choice);
        });
    }
    _list = list;
    _cursor = _value;
}

void Dropdown::Hide() {
    if (Node* list = _list.Get())
        Node::Destroy(list);
    // IsExpanded turns false at once, even if the node itself is freed later.
    _list.Reset();
}

}  // namespace engine
