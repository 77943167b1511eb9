#include "wordwheel/LevelScene.h"

#include <algorithm>
#include <memory>

#include "data/ConfigController.h"
#include "data/CurrencyBallance.h"
#include "data/Prefs.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"
#include "wordwheel/Cell.h"
#include "wordwheel/Compliment.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/ExtraWordPelkDialog.h"
#include "wordwheel/LineDrawer.h"
#include "wordwheel/LineWord.h"
#include "wordwheel/MainController.h"
#include "wordwheel/MonoUtils.h"
#include "wordwheel/Pan.h"
#include "wordwheel/RubyFly.h"
#include "wordwheel/ShellLink.h"
#include "wordwheel/TextPreview.h"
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
    Node* node = Node::Create(name, parent);
    node->localPosition = at;
    node->size = size;
    auto* image = node->AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = radius;
    return node;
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

// A round help button with a caption and, when priced, a coin badge; returns the price text.
Text* HelpButton(Node* parent, const char* name, Vec3 at, const std::string& icon, const std::string& caption,
                 Color color, bool priced, std::function<void()> onClick, Node** out = nullptr) {
    Node* button = Box(parent, name, at, {kButtonSize, kButtonSize}, color, ImageShape::Circle);
    Box(button, "Rim", {}, {kButtonSize, kButtonSize}, Color::White().WithAlpha(0.35f), ImageShape::Ring)
        ->GetComponent<Image>()
        ->thickness = 6;
    Label(button, "Icon", icon, 62, Color::White(), {0, 14});
    Label(button, "Caption", caption, 19, Color::White().WithAlpha(0.9f), {0, -36});
    Clickable(button, std::move(onClick));
    if (out)
        *out = button;
    if (!priced)
        return nullptr;
    Node* badge =
        Box(button, "Price", {0, -kButtonSize / 2 - 8}, {104, 44}, kGold, ImageShape::RoundedRect, 22);
    Box(badge, "Coin", {-30, 0}, {26, 26}, kGoldDark, ImageShape::Circle);
    return Label(badge, "Cost", "0", 30, kInk, {12, 0});
}

// Shows the coin balance and follows every change of it.
class BalanceLabel : public engine::Behaviour {
  public:
    Text* text = nullptr;
    void Start() override {
        _logic = std::make_unique<CurrencyBallance>([this](const std::string& s) {
            if (text)
                text->SetText(s);
        });
        _logic->Start();
    }
    void OnDestroy() override { _logic.reset(); }

  private:
    std::unique_ptr<CurrencyBallance> _logic;
};

// Picked wheel letters get a filled bubble and white ink.
class WheelHighlight : public engine::Behaviour {
  public:
    Color accent;
    void Update() override {
        if (!Pan::instance || !LineDrawer::instance)
            return;
        const auto& picked = LineDrawer::instance->currentIndexes;
        for (int i = 0; i < static_cast<int>(Pan::instance->letterTexts.size()); ++i) {
            Node* letter = Pan::instance->letterTexts[static_cast<std::size_t>(i)];
            bool on = std::find(picked.begin(), picked.end(), Pan::instance->SlotOf(i)) != picked.end();
            if (Node* bubble = letter->Find("Bubble"))
                bubble->SetActive(on);
            if (auto* text = letter->GetComponentInChildren<Text>(true))
                text->color = on ? Color::White() : kInk;
        }
    }
};

Node* LetterTemplate(Node* parent, Color accent) {
    Node* node = Node::Create("Letter", parent);
    node->size = {130, 130};
    Box(node, "Bubble", {}, {124, 124}, accent, ImageShape::Circle);
    Label(node, "Glyph", "", 86, Color::White(), {0, 4});
    return node;
}

Node* CellTemplate(Node* parent, Color accent) {
    Node* node = Node::Create("Cell", parent);
    node->size = {80, 80};
    auto* image = node->AddComponent<Image>();
    image->shape = ImageShape::RoundedRect;
    image->cornerRadius = 14;
    image->color = Color::White();
    auto* cell = node->AddComponent<Cell>();
    cell->cellUi = image;
    Clickable(node, [cell] { cell->OnCellClick(); });
    Node* letterText = Node::Create("LetterText", node);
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
    cell->letterText = letterText;
    return node;
}

Node* CoinTemplate(Node* parent) {
    Node* coin = Box(parent, "Coin", {}, {70, 70}, kGold, ImageShape::Circle);
    Box(coin, "Inner", {}, {46, 46}, kGoldDark, ImageShape::Ring)->GetComponent<Image>()->thickness = 6;
    coin->AddComponent<RubyFly>();
    return coin;
}

Node* DialogFrame(Node* parent, const char* name, Vec2 panelSize, Node** panel) {
    engine::Engine& e = engine::Engine::Current();
    Node* node = Node::Create(name, parent);
    node->size = {e.CanvasWidth(), e.CanvasHeight()};
    auto* dim = node->AddComponent<Image>();
    dim->color = Color::Black().WithAlpha(0.6f);
    dim->raycastTarget = true;
    node->AddComponent<engine::CanvasGroup>();
    *panel = Box(node, "Panel", {}, panelSize, Color::Hex(0xfdfbf7), ImageShape::RoundedRect, 56);
    return node;
}

Node* PillButton(Node* parent, const char* name, Vec3 at, Vec2 size, Color color, const std::string& label,
                 std::function<void()> onClick) {
    Node* button = Box(parent, name, at, size, color, ImageShape::RoundedRect, size.y / 2);
    Label(button, "Label", label, size.y * 0.4f, Color::White());
    Clickable(button, std::move(onClick));
    return button;
}

Node* WinDialogTemplate(Node* parent, Theme theme) {
    Node* panel = nullptr;
    Node* node = DialogFrame(parent, "WinDialog", {860, 940}, &panel);
    auto* dialog = node->AddComponent<WinPelkDialog>();
    dialog->panel = panel;
    Node* ribbon = Box(panel, "Ribbon", {0, 420}, {700, 150}, theme.accent, ImageShape::RoundedRect, 40);
    dialog->title = Label(ribbon, "Title", "LEVEL", 72, Color::White());
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 190.f;
        Node* star =
            Box(panel, "Star", {x, 190 + (i == 1 ? 30.f : 0.f)}, {150, 150}, kGold, ImageShape::Circle);
        Label(star, "Mark", "*", 140, Color::White(), {0, -30});
    }
    Label(panel, "Praise", "Level selesai!", 64, kInk, {0, -10});
    Label(panel, "Sub", "Semua kata sudah ditemukan", 38, kInk.WithAlpha(0.7f), {0, -80}, false);
    PillButton(panel, "Next", {0, -220}, {600, 140}, kGreen, "LANJUT", [dialog] { dialog->NextClick(); });
    PillButton(panel, "Menu", {-155, -380}, {290, 110}, theme.accent, "MENU",
               [dialog] { dialog->MenuClick(); });
    PillButton(panel, "Rate", {155, -380}, {290, 110}, kGoldDark, "NILAI", [dialog] { dialog->RateClick(); });
    return node;
}

Node* ExtraWordDialogTemplate(Node* parent, Theme theme) {
    Node* panel = nullptr;
    Node* node = DialogFrame(parent, "ExtraWordDialog", {860, 780}, &panel);
    auto* dialog = node->AddComponent<ExtraWordPelkDialog>();
    dialog->panel = panel;
    const GameConfig& config = ConfigController::Config();
    Node* ribbon = Box(panel, "Ribbon", {0, 330}, {640, 140}, theme.accent, ImageShape::RoundedRect, 40);
    Label(ribbon, "Title", "KATA BONUS", 64, Color::White());
    Label(panel, "About",
          "Temukan " + std::to_string(config.extraWordTarget) + " kata bonus, dapat " +
              std::to_string(config.extraWordAward * config.extraWordTarget) + " koin",
          38, kInk.WithAlpha(0.8f), {0, 170}, false);
    Node* track = Box(panel, "Track", {0, 50}, {640, 64}, Color::Hex(0xe4e1ec), ImageShape::RoundedRect, 32);
    Node* fillPivot = Node::Create("Fill", track);
    fillPivot->localPosition = {-320, 0, 0};
    Box(fillPivot, "Bar", {320, 0}, {640, 64}, kGreen, ImageShape::RoundedRect, 32);
    auto* bar = node->AddComponent<NewProgressBar>();
    bar->mainProgressBar = fillPivot;
    dialog->extraProgress = bar;
    dialog->progressText = Label(track, "Progress", "0/0", 40, kInk);
    Node* claim =
        PillButton(panel, "Claim", {0, -130}, {460, 130}, kGoldDark, "KLAIM", [dialog] { dialog->Claim(); });
    dialog->claimButton = claim;
    dialog->claimTr = claim;
    Node* close = PillButton(panel, "Close", {370, 330}, {110, 110}, Color::Hex(0xe0525a), "X",
                             [dialog] { dialog->Close(); });
    (void)close;
    Label(panel, "Hint", "Kata bonus: kata yang benar tapi bukan jawaban", 30, kInk.WithAlpha(0.55f),
          {0, -300}, false);
    Node* coins = Node::Create("CoinLayer", node);
    coins->size = node->size;
    dialog->coinLayer = coins;
    return node;
}

std::vector<PanSetting> PanSettings() {
    // 1..8 letters and more: the circle opens up and the letters shrink as the count grows.
    return {{1, 0, 1.1f},   {1, 110, 1.1f},  {1, 125, 1.1f},  {1, 140, 1.05f},
            {1, 150, 1.0f}, {1, 158, 0.95f}, {1, 162, 0.88f}, {1, 166, 0.8f}};
}

}  // namespace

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

void Build(Node* root) {
    engine::Engine& engineRef = engine::Engine::Current();
    const float W = engineRef.CanvasWidth();
    const float H = root->size.y > 0 ? root->size.y : engineRef.CanvasHeight();
    root->size = {W, H};
    const int level = Prefs::CurrentLevel();
    const Theme theme = ThemeFor(level);

    // Taller than any portrait canvas, so a resized window never shows an edge.
    Node* background =
        Box(root, "Background", {}, {W * 2, std::max(H, 2600.f)}, theme.top, ImageShape::Gradient, 0);
    background->GetComponent<Image>()->color2 = theme.bottom;

    Node* controllers = Node::Create("Controllers", root);
    auto* mono = controllers->AddComponent<MonoUtils>();
    auto* main = controllers->AddComponent<MainController>();
    auto* region = controllers->AddComponent<WordRegion>();
    auto* pan = controllers->AddComponent<Pan>();
    auto* drawer = controllers->AddComponent<LineDrawer>();
    auto* extra = controllers->AddComponent<ExtraWord>();
    controllers->AddComponent<WheelHighlight>()->accent = theme.accent;
    ShellLink::ClearDialogs();
    ShellLink::RegisterDialog(DialogType::Win, [theme](Node* p) { return WinDialogTemplate(p, theme); });
    ShellLink::RegisterDialog(DialogType::ExtraWord,
                              [theme](Node* p) { return ExtraWordDialogTemplate(p, theme); });

    // Header.
    Node* header =
        Box(root, "Header", {0, -90, 0}, {W, 180}, Color::Black().WithAlpha(0.18f), ImageShape::Rect, 0);
    header->anchor = engine::EdgeAnchor::Top;
    Node* pause = Box(header, "Pause", {-W / 2 + 90, 0}, {112, 112}, Color::White().WithAlpha(0.22f),
                      ImageShape::Circle);
    Box(pause, "BarL", {-14, 0}, {14, 44}, Color::White(), ImageShape::RoundedRect, 5);
    Box(pause, "BarR", {14, 0}, {14, 44}, Color::White(), ImageShape::RoundedRect, 5);
    Clickable(pause, [] {
        ShellLink::PlayButton();
        ShellLink::ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    });
    Node* report = Box(header, "Report", {-W / 2 + 220, 0}, {96, 96}, Color::White().WithAlpha(0.22f),
                       ImageShape::Circle);
    Label(report, "Mark", "!", 60, Color::White());
    Clickable(report, [main] { main->ShowSubmitIssueDialog(); });
    main->reportButton = report;
    main->levelText = Label(header, "Level", "Level", 66, Color::White());
    Node* coins = Box(header, "Coins", {W / 2 - 170, 0}, {260, 96}, Color::Black().WithAlpha(0.25f),
                      ImageShape::RoundedRect, 48);
    coins->tag = "RubyBalance";
    Box(coins, "Coin", {-84, 0}, {64, 64}, kGold, ImageShape::Circle);
    Box(coins, "CoinRing", {-84, 0}, {42, 42}, kGoldDark, ImageShape::Ring)
        ->GetComponent<Image>()
        ->thickness = 6;
    auto* balance = coins->AddComponent<BalanceLabel>();
    balance->text = Label(coins, "Balance", "0", 50, Color::White(), {30, 0});

    // Grid: between the header and the preview, scaled down on short screens.
    Node* gridFit = Node::Create("GridFit", root);
    main->gridFit = gridFit;
    Node* panel = Box(gridFit, "GridPanel", {}, {600, 450}, Color::White().WithAlpha(0.16f),
                      ImageShape::RoundedRect, 40);
    Node* lines = Node::Create("Lines", panel);
    region->parentTr = panel;
    region->lineWordsTr = lines;
    region->rootCanvas = root;

    // Preview.
    Node* previewHolder = Node::Create("Preview", root);
    previewHolder->anchor = engine::EdgeAnchor::Bottom;
    previewHolder->localPosition = {0, 650, 0};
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
    Node* message = Box(root, "ExistMessage", {0, 770, 0}, {640, 84}, Color::Black().WithAlpha(0.55f),
                        ImageShape::RoundedRect, 42);
    message->anchor = engine::EdgeAnchor::Bottom;
    Label(message, "Text", "Kata bonus sudah ditemukan", 38, Color::White());
    extra->existMessage = message;
    extra->existMessageCG = message->AddComponent<engine::CanvasGroup>();
    extra->beginPoint = previewHolder;

    // Wheel.
    Node* wheel = Node::Create("Wheel", root);
    wheel->anchor = engine::EdgeAnchor::Bottom;
    wheel->localPosition = {0, 330, 0};
    Node* wheelImage = Box(wheel, "WheelImage", {}, {kWheelDiameter, kWheelDiameter},
                           Color::White().WithAlpha(0.92f), ImageShape::Circle);
    Box(wheel, "WheelRim", {}, {kWheelDiameter + 24, kWheelDiameter + 24}, Color::White().WithAlpha(0.3f),
        ImageShape::Ring)
        ->GetComponent<Image>()
        ->thickness = 12;
    Node* center = Node::Create("Center", wheel);
    pan->centerPoint = center;
    pan->imageTr = wheelImage;
    pan->panSettings = PanSettings();

    // Help buttons beside the wheel.
    const float side = W / 2 - 110;
    HelpButton(wheel, "Shuffle", {-side, -170, 0}, "<>", "ACAK", Color::Hex(0x6c63ff), false,
               [pan] { pan->Shuffle(); });
    main->hintCostText = HelpButton(wheel, "Hint", {side, -150, 0}, "?", "PETUNJUK", kGreen, true,
                                    [region] { region->HintClick(); });
    main->pickBoxCostText = HelpButton(wheel, "PickBox", {side, 210, 0}, "[+]", "KOTAK", Color::Hex(0xe0525a),
                                       true, [region] { region->PickBoxClick(); });
    Node* extraButton = nullptr;
    HelpButton(
        wheel, "ExtraWord", {-side, 210, 0}, "ABC", "BONUS", kGoldDark, false,
        [] {
            ShellLink::PlayButton();
            ShellLink::ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
        },
        &extraButton);
    Node* glow =
        Box(extraButton, "LightOpen", {}, {kButtonSize + 36, kButtonSize + 36}, kGold, ImageShape::Ring);
    glow->GetComponent<Image>()->thickness = 10;
    glow->SetSiblingIndex(0);
    glow->SetActive(false);
    Node* sweep = Node::Create("Light", extraButton);
    Box(sweep, "RayA", {}, {kButtonSize + 60, 10}, kGold.WithAlpha(0.8f), ImageShape::RoundedRect, 5);
    Box(sweep, "RayB", {}, {10, kButtonSize + 60}, kGold.WithAlpha(0.8f), ImageShape::RoundedRect, 5);
    sweep->SetActive(false);
    extra->lightOpenEffect = glow;
    extra->lightEffect = sweep;
    extra->endPoint = extraButton;

    // The trail, drawn over the UI.
    Node* trail = Node::Create("Trail", root);
    auto* line = trail->AddComponent<engine::LineRenderer>();
    line->width = 26;
    line->color = theme.accent.WithAlpha(0.85f);
    line->useWorldSpace = true;
    drawer->lineRenderer = line;

    // Praise banner.
    Node* banner = Node::Create("Compliment", gridFit);
    banner->AddComponent<engine::CanvasGroup>()->alpha = 0;
    banner->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* praise = banner->AddComponent<Compliment>();
    Text* praiseText = Label(banner, "Shadow", "", 110, Color::Black().WithAlpha(0.3f), {6, -6});
    Text* praiseFront = Label(banner, "Praise", "", 110, kGold);
    praise->sRenderer = praiseFront;
    praise->sprites = Compliment::DefaultSprites();
    auto* anim = banner->AddComponent<engine::Animator>();
    anim->AddState("Idle", {"idle", 0, [](Node& n) { n.GetComponent<engine::CanvasGroup>()->alpha = 0; }});
    anim->AddState("Show",
                   {"show", 1.6f,
                    [praiseText, praiseFront](Node& n) {
                        praiseText->text = praiseFront->text;
                        auto* group = n.GetComponent<engine::CanvasGroup>();
                        group->alpha = 1;
                        n.SetLocalScale(0.3f);
                        engine::Tween::ScaleTo(&n, 1, 0.4f).SetEase(engine::Ease::OutBack);
                        engine::Tween::FadeTo(group, 0, 0.4f).SetDelay(1.1f);
                    }},
                   "Idle");
    anim->AddTrigger("show", "Show", "Idle");
    praise->anim = anim;
    region->compliment = praise;

    // Templates and effect layers.
    Node* templates = Node::Create("Templates", root);
    templates->SetActive(false);
    const Color accent = theme.accent;
    mono->letter = [accent](Node* p) { return LetterTemplate(p, accent); };
    mono->cell = [accent](Node* p) { return CellTemplate(p, accent); };
    mono->lineWord = [](Node* p) {
        Node* node = Node::Create("LineWord", p);
        node->AddComponent<LineWord>();
        return node;
    };
    mono->rubyFly = [](Node* p) { return CoinTemplate(p); };
    Node* fly = Node::Create("TextFly", root);
    mono->textFlyTransform = fly;

    Node* dialogs = Node::Create("Dialogs", root);
    dialogs->size = {W, H};
    dialogs->tag = "DialogRoot";
}

void Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneIndex, "WordWheelLevel", Build);
}

}  // namespace LevelScene
