#include "wordwheel/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/Scenes.h"
#include "board/Cell.h"
#include "board/Compliment.h"
#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "board/TextPreview.h"
#include "data/ConfigController.h"
#include "data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Text.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "shell/BannerRoom.h"
#include "shell/DialogController.h"
#include "shell/Sound.h"
#include "shell/Toast.h"
#include "shell/UiKit.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/ExtraWordPelkDialog.h"
#include "wordwheel/MainController.h"
#include "wordwheel/Pan.h"
#include "wordwheel/RubyFly.h"
#include "wordwheel/WinPelkDialog.h"
#include "wordwheel/WordRegion.h"

using engine::Color;
using engine::Image;
using engine::ImageShape;
using engine::Node;
using engine::Text;
using engine::Vec2;
using engine::Vec3;

namespace LevelScene {
namespace {

const Color kInk = Color::Hex(0x2b2d42);
const Color kGold = Color::Hex(0xffc93c);
const Color kGoldDark = Color::Hex(0xe09b1a);
const Color kGreen = Color::Hex(0x3fbf6f);
constexpr float kWheelDiameter = 470;
constexpr float kButtonSize = 140;  // round help buttons; far above the 48-unit minimum

Node* Box(Node* parent, const char* name, Vec3 at, Vec2 size, Color color,
          ImageShape shape = ImageShape::RoundedRect, float radius = 24) {
    return UiKit::MakeShape(parent, name, shape, {at.x, at.y}, size, color, radius)->GetNode();
}

Text* Label(Node* parent, const char* name, const std::string& value, float size, Color color, Vec3 at = {},
            bool bold = true) {
    Node* node = Node::Create(name, parent);
    node->localPosition = at;
    auto* text = node->AddComponent<Text>();
    text->text = value;
    text->style.size = size;
    text->style.bold = bold;
    text->color = color;
    return text;
}

engine::Button* Clickable(Node* node, std::function<void()> onClick) {
    auto* button = node->AddComponent<engine::Button>();
    button->onClick.Add(std::move(onClick));
    if (auto* image = node->GetComponent<Image>())
        image->raycastTarget = true;
    return button;
}

// A dark badge under a help button with a short text (the bonus count).
Text* CountBadge(Node* button, const char* name) {
    Node* badge = Box(button, name, {0, -kButtonSize / 2 - 6}, {112, 48}, UiKit::Palette::ToastBack,
                      ImageShape::RoundedRect, 24);
    return Label(badge, "Count", "", 32, Color::White(), {0, 1});
}

// While a box pick is armed, every hidden box glows softly so the player sees what a tap will open,
// and the pick button wears a ring; both go when the pick is used or cancelled.
class PickMarks : public engine::Behaviour {
  public:
    Node* armedRing = nullptr;
    static inline const Color kMark = Color::Hex(0xffd45c);
    static inline const Color kMarkLight = Color::Hex(0xfff0c2);

    void Update() override {
        const bool armed = GameState::enablePickBox;
        if (!armed && !_marked)
            return;
        _marked = armed;
        if (armed)
            _phase += engine::Time::DeltaTime();
        else
            _phase = 0;
        // Between two golds (never white), about once a second.
        const float t = 0.5f + 0.5f * std::sin(_phase * 2 * engine::kPi);
        const Color glow{kMark.r + (kMarkLight.r - kMark.r) * t, kMark.g + (kMarkLight.g - kMark.g) * t,
                         kMark.b + (kMarkLight.b - kMark.b) * t, 1};
        for (const auto& [position, cell] : GameState::mainCells) {
            if (cell && cell->cellUi)
                cell->cellUi->color = armed && !cell->IsShown() ? glow : Color::White();
        }
        if (armedRing)
            armedRing->SetActive(armed);
    }

  private:
    bool _marked = false;
    float _phase = 0;
};

// The bonus button's count of extra words toward the next reward ("2/5").
class BonusProgress : public engine::Behaviour {
  public:
    Text* text = nullptr;
    void Update() override {
        const int now = Prefs::ExtraProgress(), target = ConfigController::Config().extraWordTarget;
        if (!text || (now == _shown && target == _target))
            return;
        _shown = now;
        _target = target;
        text->SetText(std::to_string(now) + "/" + std::to_string(target));
    }

  private:
    int _shown = -1, _target = -1;
};

Node* LetterTemplate(Node* parent, Color accent) {
    Node* node = Node::Create("Letter", parent);
    node->size = {130, 130};
    Box(node, "Bubble", {}, {124, 124}, accent, ImageShape::Circle);
    Label(node, "Glyph", "", 86, Color::White(), {0, 4});
    return node;
}

// The box: the node is the tap area (grown on small boards), its "Box" child the drawing.
Node* CellTemplate(Node* parent) {
    Node* node = Node::Create("Cell", parent);
    node->size = {80, 80};
    Node* box = Box(node, "Box", {}, {80, 80}, Color::White(), ImageShape::RoundedRect, 14);
    auto* cell = node->AddComponent<Cell>();
    cell->cellUi = box->GetComponent<Image>();
    Clickable(node, [cell] { Cell::NearestToFinger(cell)->OnCellClick(); });
    return node;
}

// The shown letter of a box: a coloured face that pops in.
Node* CellLetterTemplate(Node* parent, Color accent) {
    Node* letterText = Node::Create("LetterText", parent);
    Node* face = Box(letterText, "Face", {}, {100, 100}, accent, ImageShape::RoundedRect, 18);
    Label(face, "Letter", "", 66, Color::White(), {0, 2});
    auto* anim = letterText->AddComponent<engine::Animator>();
    anim->AddState("Idle");
    anim->AddState(
        "Show",
        {"show", 0.3f, [](Node& n) { engine::Tween::ScaleTo(&n, 1, 0.3f).SetEase(engine::Ease::OutBack); }},
        "Idle");
    anim->AddTrigger("show", "Show");
    letterText->SetActive(false);
    return letterText;
}

Node* CoinTemplate(Node* parent) {
    Node* coin = Box(parent, "Coin", {}, {70, 70}, kGold, ImageShape::Circle);
    Box(coin, "Inner", {}, {46, 46}, kGoldDark, ImageShape::Ring)->GetComponent<Image>()->thickness = 6;
    coin->AddComponent<RubyFly>();
    return coin;
}

// The praise banner: a ribbon with folded tails and the praise word in gold, with a few sparkles; it
// pops in over the board and fades away.
Compliment* PraiseBanner(Node* parent) {
    namespace Palette = UiKit::Palette;
    Node* banner = Node::Create("Compliment", parent);
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* praise = banner->AddComponent<Compliment>();
    const Vec2 ribbon{600, 140};
    // The folded ends peek out below the ribbon's corners.
    for (float side : {-1.f, 1.f}) {
        Node* tail = Box(banner, "Tail", {side * (ribbon.x / 2 + 12), -30, 0}, {110, 100},
                         Palette::RibbonDark.WithAlpha(1), ImageShape::RoundedRect, 18);
        tail->localRotation = side * 10;
        Box(tail, "Fold", {-side * 40, 24, 0}, {40, 52}, Color::Black().WithAlpha(0.25f),
            ImageShape::RoundedRect, 10);
    }
    Box(banner, "Shadow", {0, -12, 0}, ribbon, Palette::Shadow, ImageShape::RoundedRect, 36);
    Node* body = Box(banner, "Ribbon", {}, ribbon, Palette::Ribbon, ImageShape::Gradient, 36);
    body->GetComponent<Image>()->color2 = Palette::RibbonDark;
    Box(banner, "Gloss", {0, 42, 0}, {ribbon.x - 60, 30}, Color::White().WithAlpha(0.16f),
        ImageShape::RoundedRect, 15);
    Text* praiseShadow = Label(banner, "PraiseShadow", "", 88, Palette::CoinDark, {0, -4});
    Text* praiseFront = Label(banner, "Praise", "", 88, Palette::Coin, {0, 2});
    const struct {
        Vec2 at;
        float size;
    } sparkles[] = {{{-270, 96}, 52}, {{280, 92}, 40}, {{-230, -98}, 34}, {{250, -92}, 48}};
    for (const auto& sparkle : sparkles)
        UiKit::MakeIcon(banner, UiKit::Icon::Star, sparkle.size, Palette::Coin)->localPosition = {
            sparkle.at.x, sparkle.at.y, 0};
    praise->sRenderer = praiseFront;
    praise->sprites = Compliment::DefaultSprites();
    auto* anim = banner->AddComponent<engine::Animator>();
    anim->AddState("Idle", {"idle", 0, [](Node& n) { n.GetComponent<engine::CanvasGroup>()->alpha = 0; }});
    anim->AddState("Show",
                   {"show", 1.6f,
                    [praiseShadow, praiseFront](Node& n) {
                        praiseShadow->text = praiseFront->text;
                        auto* g = n.GetComponent<engine::CanvasGroup>();
                        g->alpha = 1;
                        n.SetLocalScale(0.3f);
                        engine::Tween::ScaleTo(&n, 1, 0.4f).SetEase(engine::Ease::OutBack);
                        engine::Tween::FadeTo(g, 0, 0.4f).SetDelay(1.1f);
                    }},
                   "Idle");
    anim->AddTrigger("show", "Show", "Idle");
    praise->anim = anim;
    return praise;
}

std::vector<PanSetting> PanSettings() {
    // 1..8 letters and more: the circle opens up and the letters shrink as the count grows.
    return {{1, 0, 1.1f},   {1, 110, 1.1f},  {1, 125, 1.1f},  {1, 140, 1.05f},
            {1, 150, 1.0f}, {1, 158, 0.95f}, {1, 162, 0.88f}, {1, 166, 0.8f}};
}

// Keeps the foot laid out for the canvas as it is now (the window may be resized) and above a banner
// ad while one is shown.
class FitFoot : public engine::Behaviour {
  public:
    Node* wheel = nullptr;
    Node* preview = nullptr;
    Node* existMessage = nullptr;

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    void Fit() {
        const float H = engine::Engine::Current().CanvasHeight(), inset = BannerRoom::Inset();
        const bool toastPlaced = Toast::instance != nullptr;
        if ((H == _height && inset == _inset && toastPlaced == _toastPlaced) || !wheel || !preview ||
            !existMessage)
            return;
        _height = H;
        _inset = inset;
        _toastPlaced = toastPlaced;
        const Foot foot = FootFor(H);
        wheel->localPosition.y = inset + foot.wheelY;
        wheel->SetLocalScale(foot.scale);
        preview->localPosition.y = inset + foot.previewY;
        existMessage->localPosition.y = inset + foot.existMessageY;
        // Messages show in the preview's place, between the wheel and the board: never over the letters.
        if (Toast* toast = Toast::instance)
            toast->SetBottomMargin(preview->localPosition.y);
    }

  private:
    float _height = -1, _inset = -1;
    bool _toastPlaced = false;
};

}  // namespace

std::function<void()> ScreenAction(std::function<void()> action) {
    return [action = std::move(action)] {
        if (!MainController::IsDialogOnScreen())
            action();
    };
}

engine::LineRenderer* MakeTrail(Node* plate, float width, engine::Color color) {
    auto* line = Node::Create("Trail", plate)->AddComponent<engine::LineRenderer>();
    line->sortingLayerName = "Default";
    line->width = width;
    line->color = color;
    line->useWorldSpace = true;
    return line;
}

Text* HelpButton(Node* parent, const char* name, Vec3 at, float diameter, UiKit::Icon icon,
                 UiKit::ButtonStyle style, bool priced, std::function<void()> onClick, Node** out) {
    Node* button =
        UiKit::MakeIconButton(parent, icon, diameter, style, ScreenAction(std::move(onClick)), name);
    button->localPosition = at;
    if (out)
        *out = button;
    if (!priced)
        return nullptr;
    Node* badge = Box(button, "Price", {0, -diameter / 2 - 6}, {112, 48}, UiKit::Palette::ToastBack,
                      ImageShape::RoundedRect, 24);
    UiKit::MakeIcon(badge, UiKit::Icon::Coin, 34, UiKit::Palette::Coin)->localPosition = {-30, 0, 0};
    return Label(badge, "Cost", "0", 32, Color::White(), {14, 1});
}

void PickHighlight::Show(const std::vector<Node*>& letters, const std::vector<int>& order,
                         const std::vector<int>& picked) {
    if (_drawn && picked == _shownPicks && order == _shownOrder)
        return;
    _drawn = true;
    _shownPicks = picked;
    _shownOrder = order;
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        const auto at = std::find(order.begin(), order.end(), i);
        const int slot = at == order.end() ? -1 : static_cast<int>(at - order.begin());
        const bool on = std::find(picked.begin(), picked.end(), slot) != picked.end();
        Node* letter = letters[static_cast<std::size_t>(i)];
        if (Node* bubble = letter->Find("Bubble"))
            bubble->SetActive(on);
        if (auto* text = letter->GetComponentInChildren<Text>(true))
            text->color = on ? Color::White() : kInk;
    }
}

Foot FootFor(float canvasHeight) {
    Foot foot;
    foot.scale = std::clamp(0.8f + 0.2f * (canvasHeight - 1350) / 570, 0.8f, 1.f);
    foot.wheelY = 80 + 250 * foot.scale;
    foot.previewY = foot.wheelY + 320 * foot.scale;
    foot.existMessageY = foot.wheelY + 440 * foot.scale;
    foot.gridBottom = foot.wheelY + 390 * foot.scale;
    return foot;
}

Theme ThemeFor(int level) {
    static const Theme themes[] = {
        {Color::Hex(0x5b6ee1), Color::Hex(0x2c3a8c), Color::Hex(0x5b6ee1)},
        {Color::Hex(0x2fb3a6), Color::Hex(0x17625d), Color::Hex(0x22998e)},
        {Color::Hex(0xf08a5d), Color::Hex(0x9c3d54), Color::Hex(0xd9674a)},
        {Color::Hex(0x8e6ee0), Color::Hex(0x40307f), Color::Hex(0x7a5ad0)},
        {Color::Hex(0x4aa3df), Color::Hex(0x1f4e79), Color::Hex(0x2f86c4)},
    };
    // A chapter is 20 levels; the colours change every two chapters.
    int index = (std::max(level, 0) / 40) % static_cast<int>(std::size(themes));
    return themes[index];
}

Board BuildBoard(Node* root, int level, const std::function<void(Node*)>& addController) {
    const auto [W, H] = SceneKit::FitRoot(root);
    const Theme theme = ThemeFor(level);
    Board board;

    SceneKit::Begin(root);
    if (Node* background = root->Find("Background")) {
        auto* image = background->GetComponent<Image>();
        image->color = theme.top;
        image->color2 = theme.bottom;
    }

    Node* controllers = Node::Create("Controllers", root);
    auto* mono = controllers->AddComponent<MonoUtils>();
    if (addController)
        addController(controllers);
    board.controllers = controllers;
    auto* region = controllers->AddComponent<WordRegion>();
    auto* pan = controllers->AddComponent<Pan>();
    auto* drawer = controllers->AddComponent<LineDrawer>();
    auto* extra = controllers->AddComponent<ExtraWord>();
    controllers->AddComponent<PickHighlightOf<Pan, LineDrawer>>();

    // Header.
    Node* header =
        Box(root, "Header", {0, -90, 0}, {W, 180}, Color::Black().WithAlpha(0.16f), ImageShape::Rect, 0);
    header->anchor = engine::EdgeAnchor::Top;
    UiKit::MakeIconButton(header, UiKit::Icon::Pause, 112, UiKit::ButtonStyle::Light,
                          ScreenAction(UiKit::WithClickSound([] {
                              if (DialogController* dialogs = DialogController::Get())
                                  dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
                          })),
                          "Pause")
        ->localPosition = {-W / 2 + 86, 0, 0};
    board.header = header;
    board.levelText = Label(header, "Level", "Level", 66, Color::White());
    Node* coins = UiKit::MakeCoinBadge(header, {W / 2 - 150, 0});
    coins->tag = "RubyBalance";

    // Grid: between the header and the preview, scaled down on short screens.
    Node* gridFit = Node::Create("GridFit", root);
    board.gridFit = gridFit;
    Node* panel = Box(gridFit, "GridPanel", {}, {600, 450}, Color::White().WithAlpha(0.14f),
                      ImageShape::RoundedRect, 40);
    Node* lines = Node::Create("Lines", panel);
    region->parentTr = panel;
    region->lineWordsTr = lines;
    region->rootCanvas = root;

    // Preview.
    Node* previewHolder = Node::Create("Preview", root);
    previewHolder->anchor = engine::EdgeAnchor::Bottom;
    auto* preview = previewHolder->AddComponent<TextPreview>();
    Node* content = Node::Create("Content", previewHolder);
    preview->content = content;
    preview->canvasGroup = content->AddComponent<engine::CanvasGroup>();
    preview->canvasGroup->blocksRaycasts = false;
    Node* previewBack =
        Box(content, "Background", {}, {200, 100}, preview->defaultColor, ImageShape::RoundedRect, 50);
    preview->backgroundRT = previewBack;
    preview->text = Label(previewBack, "Text", "", 62, Color::White());
    preview->textRT = preview->text->GetNode();
    content->SetActive(false);
    preview->defaultColor = theme.accent;
    region->textPreview = preview;
    pan->textPreview = preview;
    drawer->textPreview = preview;

    // Already-found message.
    Node* message =
        Box(root, "ExistMessage", {}, {640, 84}, UiKit::Palette::ToastBack, ImageShape::RoundedRect, 42);
    message->anchor = engine::EdgeAnchor::Bottom;
    Label(message, "Text", "Kata bonus sudah ditemukan", 38, Color::White());
    extra->existMessage = message;
    extra->existMessageCG = message->AddComponent<engine::CanvasGroup>();
    extra->existMessageCG->blocksRaycasts = false;
    extra->beginPoint = previewHolder;

    // Wheel.
    Node* wheel = Node::Create("Wheel", root);
    wheel->anchor = engine::EdgeAnchor::Bottom;
    Box(wheel, "WheelShadow", {0, -12, 0}, {kWheelDiameter + 24, kWheelDiameter + 24}, UiKit::Palette::Shadow,
        ImageShape::Circle);
    Node* wheelImage = Box(wheel, "WheelImage", {}, {kWheelDiameter, kWheelDiameter},
                           Color::White().WithAlpha(0.94f), ImageShape::Circle);
    Box(wheel, "WheelRim", {}, {kWheelDiameter + 24, kWheelDiameter + 24}, Color::White().WithAlpha(0.3f),
        ImageShape::Ring)
        ->GetComponent<Image>()
        ->thickness = 12;
    drawer->lineRenderer = MakeTrail(wheel, 30, theme.accent.WithAlpha(0.9f));
    Node* center = Node::Create("Center", wheel);
    pan->centerPoint = center;
    pan->imageTr = wheelImage;
    pan->panSettings = PanSettings();

    // Help buttons beside the wheel.
    const float side = W / 2 - 110;
    HelpButton(wheel, "Shuffle", {-side, -150, 0}, kButtonSize, UiKit::Icon::Shuffle,
               UiKit::ButtonStyle::Light, false, [pan] { pan->Shuffle(); });
    board.hintCostText = HelpButton(wheel, "Hint", {side, -150, 0}, kButtonSize, UiKit::Icon::Hint,
                                    UiKit::ButtonStyle::Primary, true, [region] { region->HintClick(); });
    Node* pickButton = nullptr;
    board.pickBoxCostText = HelpButton(
        wheel, "PickBox", {side, 190, 0}, kButtonSize, UiKit::Icon::Target, UiKit::ButtonStyle::Secondary,
        true,
        [region] {
            Sound::PlayButton(Sound::Button::Default);
            region->PickBoxClick();
        },
        &pickButton);
    Node* armedRing = Box(pickButton, "Armed", {}, {kButtonSize + 30, kButtonSize + 30}, PickMarks::kMark,
                          ImageShape::Ring);
    armedRing->GetComponent<Image>()->thickness = 10;
    armedRing->SetSiblingIndex(0);
    armedRing->SetActive(false);
    controllers->AddComponent<PickMarks>()->armedRing = armedRing;
    Node* extraButton = nullptr;
    HelpButton(wheel, "ExtraWord", {-side, 190, 0}, kButtonSize, UiKit::Icon::Star, UiKit::ButtonStyle::Light,
               false, UiKit::WithClickSound([] {
                   if (DialogController* dialogs = DialogController::Get())
                       dialogs->ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
               }),
               &extraButton);
    Node* glow = Box(extraButton, "LightOpen", {}, {kButtonSize + 36, kButtonSize + 36}, UiKit::Palette::Coin,
                     ImageShape::Ring);
    glow->GetComponent<Image>()->thickness = 10;
    glow->SetSiblingIndex(0);
    glow->SetActive(false);
    controllers->AddComponent<BonusProgress>()->text = CountBadge(extraButton, "Progress");
    Node* sweep = Node::Create("Light", extraButton);
    Box(sweep, "RayA", {}, {kButtonSize + 60, 10}, kGold.WithAlpha(0.8f), ImageShape::RoundedRect, 5);
    Box(sweep, "RayB", {}, {10, kButtonSize + 60}, kGold.WithAlpha(0.8f), ImageShape::RoundedRect, 5);
    sweep->SetActive(false);
    extra->lightOpenEffect = glow;
    extra->lightEffect = sweep;
    extra->endPoint = extraButton;

    // Preview, message and wheel stay clear of a banner ad and shrink on short screens; the
    // controller fits the board above them.
    auto* foot = controllers->AddComponent<FitFoot>();
    foot->wheel = wheel;
    foot->preview = previewHolder;
    foot->existMessage = message;

    region->compliment = PraiseBanner(gridFit);

    // Templates and effect layers.
    Node* templates = Node::Create("Templates", root);
    templates->SetActive(false);
    const Color accent = theme.accent;
    mono->letter = [accent](Node* p) { return LetterTemplate(p, accent); };
    mono->cell = [](Node* p) { return CellTemplate(p); };
    mono->cellLetter = [accent](Node* p) { return CellLetterTemplate(p, accent); };
    mono->lineWord = [](Node* p) {
        Node* node = Node::Create("LineWord", p);
        node->AddComponent<LineWord>();
        return node;
    };
    mono->rubyFly = [](Node* p) { return CoinTemplate(p); };
    Node* fly = Node::Create("TextFly", root);
    mono->textFlyTransform = fly;

    // Dialog backdrop and root, the dialog controller with the common dialogs, toast and fader.
    SceneKit::End(root);
    foot->Fit();  // the toast exists now: it takes the preview's place
    if (DialogController* dialogs = DialogController::instance)
        dialogs->SetTemplate(DialogType::ExtraWord, ExtraWordPelkDialog::Build);
    return board;
}

void Build(Node* root) {
    MainController* main = nullptr;
    Board board = BuildBoard(root, Prefs::CurrentLevel(), [&main](Node* controllers) {
        main = controllers->AddComponent<MainController>();
    });
    main->levelText = board.levelText;
    main->hintCostText = board.hintCostText;
    main->pickBoxCostText = board.pickBoxCostText;
    main->gridFit = board.gridFit;
    Node* report = UiKit::MakeIconButton(
        board.header, UiKit::Icon::Flag, 96, UiKit::ButtonStyle::Light,
        ScreenAction(UiKit::WithClickSound([main] { main->ShowSubmitIssueDialog(); })), "Report");
    report->localPosition = {-root->size.x / 2 + 210, 0, 0};
    main->reportButton = report;
    if (DialogController* dialogs = DialogController::instance)
        dialogs->SetTemplate(DialogType::Win, WinPelkDialog::Build);
}

void Register() {
    Scenes::Register(kSceneIndex, "WordWheelLevel", Build);
}

Compliment* MakePraiseBanner(Node* parent) {
    return PraiseBanner(parent);
}

Node* MakeLetterTile(Node* parent, Color accent) {
    return LetterTemplate(parent, accent);
}

}  // namespace LevelScene
