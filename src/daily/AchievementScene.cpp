#include "daily/AchievementScene.h"

#include <algorithm>

#include "platform/scene/Engine.h"

#include "daily/AchievementSceneController.h"
#include "daily/DailyUi.h"
#include "platform/scene/Button.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "shell/CUtilsShell.h"
#include "shell/KeyFocus.h"
#include "shell/Scenes.h"
#include "shell/UiKit.h"

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;
namespace Palette = UiKit::Palette;

namespace AchievementScene {
namespace {

constexpr Vec2 kRowSize{980, 168};
constexpr float kRowPitch = 184;
constexpr int kRows = 7;

Node* Row(Node* list, int index) {
    Node* row = Node::Create("Row" + std::to_string(index + 1), list);
    row->localPosition = {0, (kRows - 1) / 2.f * kRowPitch - index * kRowPitch, 0};
    row->size = kRowSize;
    auto* item = row->AddComponent<AchievementItemController>();
    UiKit::MakeShape(row, "Shadow", ImageShape::RoundedRect, {0, -8}, kRowSize, Palette::Shadow, 36);
    UiKit::MakeShape(row, "Body", ImageShape::RoundedRect, {}, kRowSize, Palette::Panel, 36);

    // The reward: a coin with the amount.
    Node* reward = Node::Create("Reward", row);
    reward->localPosition = {-kRowSize.x / 2 + 95, 0, 0};
    UiKit::MakeShape(reward, "Disc", ImageShape::Circle, {}, {130, 130}, Palette::PanelEdge);
    // A larger amount moves the coin up and itself down by what it grew, so the two stay apart.
    const float amountSize = 36, apart = amountSize * 0.2f * (engine::Text::sizeScale - 1);
    UiKit::MakeIcon(reward, UiKit::Icon::Coin, 74, Palette::Coin)->localPosition = {0, 18 + apart, 0};
    item->coinNumberText =
        UiKit::MakeText(reward, "0", amountSize, Palette::CoinDark, true, {0, -38 - apart});

    // Boxed one line and two above each other, so a larger text size shrinks the letters rather than
    // stack the lines over the other text.
    item->titleText =
        UiKit::MakeText(row, "", 44, Palette::Ink, true, {-70, 38}, 500, engine::TextAlign::Left);
    item->titleText->GetNode()->size.y = 58;
    item->descText =
        UiKit::MakeText(row, "", 32, Palette::InkSoft, false, {-70, -32}, 500, engine::TextAlign::Left);
    item->descText->GetNode()->size.y = 82;

    Node* claim = UiKit::MakeButton(row, "", {250, 112}, UiKit::ButtonStyle::Primary,
                                    DailyUi::ScreenAction([item] { item->claimItem(); }), "Claim");
    claim->localPosition = {kRowSize.x / 2 - 155, 0, 0};
    item->claimButton = claim->GetComponent<engine::Button>();
    // The two looks: orange while claimable, a grey plate with the progress otherwise.
    item->claimButtonImageBackground = claim;
    item->enabled = UiKit::MakeShape(claim, "Enabled", ImageShape::RoundedRect, {}, {250, 112},
                                     Color::White().WithAlpha(0), 56)
                        ->GetNode();
    item->disabled = UiKit::MakeShape(claim, "Disabled", ImageShape::RoundedRect, {0, -4}, {254, 120},
                                      Palette::NeutralDark, 60)
                         ->GetNode();
    UiKit::MakeShape(item->disabled, "Face", ImageShape::RoundedRect, {0, 4}, {250, 112}, Palette::Neutral,
                     56);
    if (engine::Text* label = UiKit::ButtonLabel(claim)) {
        label->GetNode()->SetAsLastSibling();
        item->progressText = label;
    }
    return row;
}

// Keeps the list between the header and the banner room: shrunk to fit, but no smaller than
// kMinScale; past that it stays at kMinScale, is cut at the room's edges (this node is the room)
// and scrolls by the mouse wheel, Page Up / Page Down and to the button the keys focus.
class ScrollingList : public engine::Behaviour {
  public:
    static constexpr float kMinScale = 0.9f;
    static constexpr float kWheelStep = 120;  // canvas units a wheel notch scrolls
    static constexpr float kGap = 30;         // below the header
    float contentHeight = 0;
    Node* list = nullptr;
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit() {
        if (!list || contentHeight <= 0)
            return;
        const engine::Engine& e = engine::Engine::Current();
        const float H = e.CanvasHeight();
        const float top = H / 2 - DailyUi::kHeaderHeight - kGap, bottom = -H / 2 + DailyUi::kBannerRoom;
        const float room = top - bottom;
        const float scale = std::max(kMinScale, std::min(1.f, room / contentHeight));
        const float overflow = std::max(0.f, contentHeight * scale - room);
        Node* view = GetNode();
        view->localPosition = {0, (top + bottom) / 2, 0};
        // Only a list taller than its room is cut at the room's edges.
        view->size = {e.CanvasWidth(), overflow > 0 ? room : 2 * H};
        list->SetLocalScale(scale);
        _scroll = overflow > 0 ? std::clamp(_scroll + Scrolled(room) + ToFocus(room), 0.f, overflow) : 0;
        list->localPosition = {0, -overflow / 2 + _scroll, 0};
    }
    // How far this frame's wheel notches and page keys move the list up.
    static float Scrolled(float room) {
        float by = 0;
        for (int key : engine::Engine::Current().input.GetKeysDown()) {
            by += key == engine::kKeyWheelDown  ? kWheelStep
                  : key == engine::kKeyWheelUp  ? -kWheelStep
                  : key == engine::kKeyPageDown ? room * 0.8f
                  : key == engine::kKeyPageUp   ? -room * 0.8f
                                                : 0;
        }
        return by;
    }
    // How far the list must move up (or down) to show the focused button whole.
    float ToFocus(float room) const {
        const auto* keys =
            GetNode()->GetParent() ? GetNode()->GetParent()->GetComponent<ScreenKeyFocus>() : nullptr;
        const Node* focused = keys ? keys->focus.Focused() : nullptr;
        if (!focused || !focused->IsChildOf(list))
            return 0;
        const float y = GetNode()->InverseTransformPoint(focused->GetWorldPosition()).y;
        const float half = focused->size.y * focused->GetLossyScale().y / 2;
        if (y + half > room / 2)
            return room / 2 - (y + half);
        if (y - half < -room / 2)
            return -room / 2 - (y - half);
        return 0;
    }
    float _scroll = 0;
};

// One column on a portrait canvas; two side by side on a wide one, where the list would otherwise
// shrink to the height.
class ArrangeRows : public engine::Behaviour {
  public:
    ScrollingList* fit = nullptr;
    void Start() override { Arrange(); }
    void Update() override { Arrange(); }

  private:
    void Arrange() {
        const bool wide = engine::Engine::Current().IsWide();
        if (_arranged && wide == _wide)
            return;
        _arranged = true;
        _wide = wide;
        const int columns = wide ? 2 : 1, perColumn = (kRows + columns - 1) / columns;
        const float columnPitch = kRowSize.x + 60;
        for (int i = 0; i < kRows; ++i) {
            Node* row = GetNode()->Find("Row" + std::to_string(i + 1));
            if (!row)
                continue;
            const int column = i / perColumn, place = i % perColumn;
            row->localPosition = {(column - (columns - 1) / 2.f) * columnPitch,
                                  (perColumn - 1) / 2.f * kRowPitch - place * kRowPitch, 0};
        }
        if (fit)
            fit->contentHeight = perColumn * kRowPitch;
    }
    bool _arranged = false, _wide = false;
};

}  // namespace

void Build(Node* root) {
    SceneKit::FitRoot(root);
    SceneKit::Begin(root);
    Node* controllers = Node::Create("Controllers", root);
    auto* controller = controllers->AddComponent<AchievementSceneController>();

    // The list between the header and the bottom edge, smaller on short screens, scrolled on the
    // shortest.
    Node* view = Node::Create("AchievementView", root);
    view->AddComponent<engine::RectMask>();
    Node* list = Node::Create("AchievementContainer", view);
    auto* fit = view->AddComponent<ScrollingList>();
    fit->list = list;
    fit->contentHeight = kRows * kRowPitch;
    for (int i = 0; i < kRows; ++i)
        Row(list, i);
    list->AddComponent<ArrangeRows>()->fit = fit;
    controller->AchievementContainer = list;

    Node* header = DailyUi::Header(root, "Prestasi", [] { CUtils::LoadScene(Scenes::kHome, true); });
    if (Node* amount = header->FindDescendant("Amount"))
        controller->textCoin = amount->GetComponent<engine::Text>();
    // Reachable by keys alone: Tab, the arrows and Enter over the screen's buttons.
    root->AddComponent<ScreenKeyFocus>();
    SceneKit::End(root);
}

}  // namespace AchievementScene
