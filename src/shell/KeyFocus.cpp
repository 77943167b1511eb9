/*
 * Moves a keyboard focus among the buttons of a node tree and clicks the chosen one. Each handled
 * frame lists the usable buttons afresh, drops a focus that is no longer among them, and lets the
 * first key it knows move the focus or click. The focus is kept twice, as the _focused pointer and
 * as the flag on the button's press scale, and MoveTo changes both together. ScreenKeyFocus runs
 * this for a screen and gives way while a dialog shows.
 */
#include "shell/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/scene/Button.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Node.h"
#include "shell/DialogController.h"
#include "shell/UiKit.h"

namespace {

// A node counts as under itself, so skipping a node also leaves out a button on that very node.
bool Under(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->GetParent()) {
        if (n == ancestor)
            return true;
    }
    return false;
}

engine::Button* ButtonOf(const UiKit::PressScale* scale) {
    return scale->GetComponent<engine::Button>();
}

}  // namespace

std::vector<UiKit::PressScale*> KeyFocus::Buttons(engine::Node* root, const engine::Node* skip) {
    std::vector<UiKit::PressScale*> found;
    if (!root || !root->IsActiveInHierarchy())
        return found;
    root->GetComponentsInChildren(found);
    // A node with two (a button given its own press scale) is one button.
    std::vector<const engine::Node*> seen;
    // The first press scale of a node stays and later ones go. The list of seen nodes is captured
    // by reference because the algorithm may copy the predicate.
    std::erase_if(found, [&seen](UiKit::PressScale* scale) {
        if (std::find(seen.begin(), seen.end(), scale->GetNode()) != seen.end())
            return true;
        seen.push_back(scale->GetNode());
        return false;
    });
    // Runs after the duplicates are gone, so the scale that was kept decides by its own enabled
    // state whether the node's button counts.
    std::erase_if(found, [skip](UiKit::PressScale* scale) {
        engine::Button* button = ButtonOf(scale);
        return !button || !button->interactable || !scale->IsEnabled() || scale->GetNode()->IsDestroying() ||
               (skip && Under(scale->GetNode(), skip));
    });
    return found;
}

// Goes by the flags on the buttons and not by any KeyFocus object, and does not ask whether the
// button can be pressed.
engine::Node* KeyFocus::FocusedUnder(engine::Node* root) {
    std::vector<UiKit::PressScale*> buttons;
    if (root)
        root->GetComponentsInChildren(buttons);
    auto focused =
        std::find_if(buttons.begin(), buttons.end(), [](UiKit::PressScale* b) { return b->focused; });
    return focused != buttons.end() ? (*focused)->GetNode() : nullptr;
}

engine::Node* KeyFocus::Focused() const {
    return _focused ? _focused->GetNode() : nullptr;
}

// The list is rebuilt before MoveTo because MoveTo writes to the old focus only if it finds it
// there. With no focus the tree search is spared.
void KeyFocus::Clear(engine::Node* root, const engine::Node* skip) {
    if (!_focused)
        return;
    _buttons = Buttons(root, skip);
    MoveTo(nullptr);
}

// Needs _buttons to be fresh, since an address found there is taken as alive. Passing nullptr
// leaves no button focused.
void KeyFocus::MoveTo(UiKit::PressScale* next) {
    // The old focus is only touched while it is still one of the buttons (it may have gone).
    if (_focused && std::find(_buttons.begin(), _buttons.end(), _focused) != _buttons.end())
        _focused->focused = false;
    _focused = next;
    if (_focused)
        _focused->focused = true;
}

void KeyFocus::Handle(engine::Node* root, const engine::Node* skip) {
    engine::Input& input = engine::Input::Get();
    if (input.GetKeysDown().empty() || engine::Dropdown::AnyListShown())
        return;
    _buttons = Buttons(root, skip);
    // Only addresses are compared here, so a button that has been destroyed is not read.
    if (std::find(_buttons.begin(), _buttons.end(), _focused) == _buttons.end())
        _focused = nullptr;  // gone, hidden or spent
    if (_buttons.empty())
        return;
    const auto at = std::find(_buttons.begin(), _buttons.end(), _focused);
    // With no focus the index is -1, which makes Tab start at the first button (-1 + 1 = 0) and
    // Shift+Tab at the last. With three buttons, Tab from index 2 gives 3 % 3 = 0, and Shift+Tab
    // from 0 gives 2.
    const int index = _focused ? static_cast<int>(at - _buttons.begin()) : -1;
    const int count = static_cast<int>(_buttons.size());
    const std::vector<int> keys = input.GetKeysDown();
    for (int key : keys) {
        switch (key) {
            case engine::kKeyTab:
                MoveTo(_buttons[static_cast<std::size_t>((index + 1) % count)]);
                break;
            case engine::kKeyBackTab:
                MoveTo(_buttons[static_cast<std::size_t>(index <= 0 ? count - 1 : index - 1)]);
                break;
            case engine::kKeyLeft:
            case engine::kKeyRight:
            case engine::kKeyUp:
            case engine::kKeyDown:
                // With no button that way the focus stays, yet the key is still taken below.
                if (UiKit::PressScale* next = Nearest(_buttons, _focused, key))
                    MoveTo(next);
                break;
            case engine::kKeyEnter: {
                UiKit::PressScale* target = _focused;
                // Without a focus, Enter goes to the first default button, or to the only button
                // there is. With several buttons and no default the key is left for others, as a
                // guess could press the wrong one.
                if (!target) {
                    auto primary = std::find_if(_buttons.begin(), _buttons.end(),
                                                [](UiKit::PressScale* scale) { return scale->isDefault; });
                    target = primary != _buttons.end() ? *primary : (count == 1 ? _buttons.front() : nullptr);
                }
                if (!target)
                    continue;
                // The key is taken before the click, because nothing of this object may be touched
                // once the click has run.
                input.UseKey(key);
                ButtonOf(target)->onClick.Invoke();
                return;  // the click may close the dialog or leave the screen
            }
            default:
                continue;
        }
        input.UseKey(key);
        return;  // one move a frame
    }
}

// Splits the offset to each node into the distance along the arrow and the distance across it,
// with y up, and picks the lowest along + 2 * across. For the right arrow from (0, 0), a node at
// (100, 60) scores 100 + 120 = 220 and one at (200, 0) scores 200, so the farther but straight one
// wins. On a tie the earlier node stays.
int KeyFocus::NearestAhead(const std::vector<const engine::Node*>& nodes, const engine::Node* from, int key) {
    const engine::Vec3 origin = from->GetWorldPosition();
    const engine::Vec2 way = key == engine::kKeyLeft    ? engine::Vec2{-1, 0}
                             : key == engine::kKeyRight ? engine::Vec2{1, 0}
                             : key == engine::kKeyUp    ? engine::Vec2{0, 1}
                                                        : engine::Vec2{0, -1};
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == from)
            continue;
        const engine::Vec3 p = nodes[i]->GetWorldPosition();
        const float dx = p.x - origin.x, dy = p.y - origin.y;
        const float along = dx * way.x + dy * way.y;
        const float across = std::fabs(dx * way.y - dy * way.x);
        // Leaves out nodes behind the start or level with it; the small margin absorbs rounding in
        // the positions.
        if (along <= 0.01f)
            continue;
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

UiKit::PressScale* KeyFocus::Nearest(const std::vector<UiKit::PressScale*>& buttons,
                                     const UiKit::PressScale* from, int key) {
    // The first arrow press only gives the focus a starting place, whichever arrow it is. The list
    // must not be empty here; Handle has returned by then if it is.
    if (!from) {
        auto primary = std::find_if(buttons.begin(), buttons.end(),
                                    [](UiKit::PressScale* scale) { return scale->isDefault; });
        return primary != buttons.end() ? *primary : buttons.front();
    }
    // Built in the same order as the buttons, so the index that comes back fits both lists.
    std::vector<const engine::Node*> nodes;
    for (UiKit::PressScale* button : buttons)
        nodes.push_back(button->GetNode());
    const int next = NearestAhead(nodes, from->GetNode(), key);
    return next >= 0 ? buttons[next] : nullptr;
}

void ScreenKeyFocus::Update() {
    DialogController* dialogs = DialogController::instance;
    engine::Node* dialogRoot = dialogs ? dialogs->GetNode() : nullptr;
    engine::Node* over = overlay.Get();
    // A visible overlay becomes the whole search area, which keeps the keys off the screen's
    // buttons behind it.
    engine::Node* root = over && over->IsActiveInHierarchy() ? over : GetNode();
    if (dialogs && dialogs->IsDialogShowing()) {
        // The ring leaves the screen while a dialog is up, since the dialog handles the keys with
        // a focus of its own.
        focus.Clear(root, dialogRoot);
        return;
    }
    focus.Handle(root, dialogRoot);
}
