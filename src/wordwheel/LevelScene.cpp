/*
 * Assembles the word-wheel level screen as a node tree and connects its behaviours through plain
 * pointers. BuildBoard makes the shared part: the controllers node first, then the grid, preview,
 * message, wheel and help buttons, which it hands to the behaviours that use them. Build adds the
 * main controller, the report button and the win dialog, and Register enters it in the scene
 * table. Repeated pieces such as boxes, letters and coins are passed to MonoUtils as factory
 * functions. FitFoot lays out the foot again when the canvas, banner or toast changes, while
 * PickMarks and BonusProgress poll shared game state in Update.
 */
#include "wordwheel/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "board/BoardBuilder.h"
#include "board/Cell.h"
#include "board/Compliment.h"
#include "board/GameState.h"
#include "board/LineDrawer.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "board/PickCursor.h"
#include "board/ScreenSplit.h"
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
#include "shell/Scenes.h"
#include "shell/Settings.h"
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
using BoardBuilder::Box;
using BoardBuilder::HelpButton;
using BoardBuilder::Label;
using BoardBuilder::MakeTrail;
using BoardBuilder::PickHighlightOf;
using BoardBuilder::ScreenAction;
using BoardBuilder::Theme;
using BoardBuilder::ThemeFor;

namespace {

const Color kGold = Color::Hex(0xffc93c);
const Color kGoldDark = Color::Hex(0xe09b1a);
const Color kGreen = Color::Hex(0x3fbf6f);
constexpr float kWheelDiameter = 470;
constexpr float kButtonSize = 140;  // round help buttons; far above the 48-unit minimum

engine::Button* Clickable(Node* node, std::function<void()> onClick) {
    auto* button = node->AddComponent<engine::Button>();
    button->onClick.Add(std::move(onClick));
    // The image is looked up on the node itself, not on its children. A box from CellTemplate
    // keeps its image on a child, so it gets the button but no change to its image.
    if (auto* image = node->GetComponent<Image>())
        image->raycastTarget = true;
    return button;
}

// A dark badge under a help button with a short text (the bonus count).
Text* CountBadge(Node* button, const char* name) {
    // With a 140-unit button the badge's centre lies at -76 and its 48 units of height span -100
    // to -52, so it overlaps the button's lower edge at -70.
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
        // _marked holds the state of the previous update. It lets one more pass run after the pick
        // is disarmed, which turns the boxes white again and hides the ring; after that the
        // updates return here.
        if (!armed && !_marked)
            return;
        _marked = armed;
        // Resetting the phase makes the next pick start its glow from the middle of the range
        // instead of wherever the last one stopped.
        if (armed)
            _phase += engine::Time::DeltaTime();
        else
            _phase = 0;
        // Between two golds (never white), about once a second.
        const float t = 0.5f + 0.5f * std::sin(_phase * 2 * engine::kPi);
        // t moves between 0 and 1 and blends channel by channel: at phase 0.25 it is 1 and gives
        // kMarkLight, at phase 0.75 it is 0 and gives kMark.
        const Color glow{kMark.r + (kMarkLight.r - kMark.r) * t, kMark.g + (kMarkLight.g - kMark.g) * t,
                         kMark.b + (kMarkLight.b - kMark.b) * t, 1};
        for (const auto& [position, cell] : GameState::mainCells) {
            // Boxes already showing their letter are set to white even while armed, so a box that
            // opens loses its glow on the next pass.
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
        // The text is rebuilt only when one of the two numbers differs from what it shows.
        if (!text || (now == _shown && target == _target))
            return;
        _shown = now;
        _target = target;
        text->SetText(std::to_string(now) + "/" + std::to_string(target));
    }

  private:
    // Starting at -1, which neither number normally has, makes the first update write the text.
    int _shown = -1, _target = -1;
};

// The box: the node is the tap area (grown on small boards), its "Box" child the drawing.
Node* CellTemplate(Node* parent) {
    Node* node = Node::Create("Cell", parent);
    node->size = {80, 80};
    Node* box = Box(node, "Box", {}, {80, 80}, Color::White(), ImageShape::RoundedRect, 14);
    auto* cell = node->AddComponent<Cell>();
    // The cell recolours the drawn child, so PickMarks' glow covers the visible box and not the
    // larger tap area.
    cell->cellUi = box->GetComponent<Image>();
    // Grown tap areas can overlap, so the node that receives the tap is not necessarily the box
    // meant; NearestToFinger picks the one to open.
    Clickable(node, [cell] { Cell::NearestToFinger(cell)->OnCellClick(); });
    return node;
}

// The shown letter of a box: a coloured face that pops in.
Node* CellLetterTemplate(Node* parent, Color accent) {
    Node* letterText = Node::Create("LetterText", parent);
    Node* face = Box(letterText, "Face", {}, {100, 100}, accent, ImageShape::RoundedRect, 18);
    face->AddComponent<ContrastTint>();
    Label(face, "Letter", "", 66, Color::White(), {0, 2});
    BoardBuilder::AddShowAnimation(letterText);
    return letterText;
}

Node* CoinTemplate(Node* parent) {
    Node* coin = Box(parent, "Coin", {}, {70, 70}, kGold, ImageShape::Circle);
    Box(coin, "Inner", {}, {46, 46}, kGoldDark, ImageShape::Ring)->GetComponent<Image>()->thickness = 6;
    // The extra-word dialog looks for this component on a new coin; without it the coin is paid at
    // once and does not fly.
    coin->AddComponent<RubyFly>();
    return coin;
}

// One entry per letter count, so three letters go with {1, 125, 1.1}. The middle number opens the
// circle, from 0 for a single letter in the centre to 166, which stays inside the wheel's radius
// of 235; the last one is the letter scale.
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
    // Checking on each update is cheap, because Fit returns early while nothing it depends on has
    // changed.
    void Update() override { Fit(); }
    void Fit() {
        const ScreenSplit split = ScreenSplit::Of(engine::Engine::Current());
        const float inset = BannerRoom::Inset();
        // The toast is created after this behaviour, and its margin is set only in a full pass, so
        // its appearance has to count as a change.
        const bool toastPlaced = Toast::instance != nullptr;
        // The three nodes are assigned after the component is added. Until then Fit returns
        // without setting _fitted, so a later call still does the first layout.
        if ((_fitted && split == _split && inset == _inset && toastPlaced == _toastPlaced) || !wheel ||
            !preview || !existMessage)
            return;
        _fitted = true;
        _split = split;
        _inset = inset;
        _toastPlaced = toastPlaced;
        const Foot foot = split.wide ? WideFootFor(split.height) : FootFor(split.height);
        // The banner strip is added to all three heights alike: an inset of 60 lifts a wheel at
        // 330 to 390 and keeps the distances between the parts.
        wheel->localPosition = {split.footX, inset + foot.wheelY, 0};
        wheel->SetLocalScale(foot.scale);
        preview->localPosition = {split.footX, inset + foot.previewY, 0};
        existMessage->localPosition = {split.footX, inset + foot.existMessageY, 0};
        // Beside the wheel: at the screen's sides in one column, close by in the wide one.
        const float side =
            split.wide ? std::min(kWideHelpSide, split.footWidth / 2 - 80) : split.width / 2 - 110;
        // The names must match those BuildBoard gives the buttons. In one column a 1080-wide
        // canvas gives a side of 430; in the wide layout a foot 800 wide gives min(350, 320) =
        // 320.
        BoardBuilder::PlaceHelpButtons(wheel, side, {"Shuffle", "ExtraWord"}, {"Hint", "PickBox"});
        // Messages show in the preview's place, between the wheel and the board: never over the letters.
        if (Toast* toast = Toast::instance)
            toast->SetBottomMargin(preview->localPosition.y);
    }

  private:
    static constexpr float kWideHelpSide = 350;
    ScreenSplit _split;
    bool _fitted = false;
    float _inset = -1;
    bool _toastPlaced = false;
};

}  // namespace

Foot FootFor(float canvasHeight) {
    Foot foot;
    // Linear between two heights and clamped outside them: 1350 gives 0.8, 1635 gives 0.9 and 1920
    // gives 1. The wheel is then at 280, 305 or 330, since the 80 units at the bottom do not
    // shrink.
    foot.scale = std::clamp(0.8f + 0.2f * (canvasHeight - 1350) / 570, 0.8f, 1.f);
    foot.wheelY = 80 + 250 * foot.scale;
    foot.previewY = foot.wheelY + 320 * foot.scale;
    foot.existMessageY = foot.wheelY + 440 * foot.scale;
    // This lies between the preview and the message. At full scale the preview is at 650, the
    // board ends at 720 and the message is centred at 770, so the message appears over the lowest
    // part of the board.
    foot.gridBottom = foot.wheelY + 390 * foot.scale;
    return foot;
}

Foot WideFootFor(float canvasHeight) {
    // Height 1920 yields the foot at full scale, with the wheel at 330 and the message at 770,
    // whatever the real canvas height is.
    Foot foot = FootFor(1920);
    constexpr float kHeader = 180, kBelowWheel = 274, kAboveMessage = 42;
    // The foot's full height, from 274 below the wheel's centre to 42 above the message's centre,
    // which is half of its 84 units: 812 - 56 = 756.
    const float extent = foot.existMessageY + kAboveMessage - (foot.wheelY - kBelowWheel);
    // On a 1080-high canvas, (1080 - 180 - 756) / 2 = 72 units should stay free below the foot. It
    // has 56 already, so it rises by 16. At 1048 and below the lift is 0 and the foot is not
    // pushed down.
    const float lift = std::max(0.f, (canvasHeight - kHeader - extent) / 2 - (foot.wheelY - kBelowWheel));
    foot.wheelY += lift;
    foot.previewY += lift;
    foot.existMessageY += lift;
    // In the wide layout the foot stands in a column of its own, so the board may reach down to
    // the canvas's bottom edge.
    foot.gridBottom = 0;
    return foot;
}

Board BuildBoard(Node* root, int level, const std::function<void(Node*)>& addController) {
    const auto [W, H] = SceneKit::FitRoot(root);
    const Theme theme = ThemeFor(level);
    Board board;

    SceneKit::Begin(root);
    BoardBuilder::PaintBackground(root, theme);

    Node* controllers = Node::Create("Controllers", root);
    auto* mono = controllers->AddComponent<MonoUtils>();
    // Called before the board's behaviours are added, so the main controller precedes them on the
    // node; only MonoUtils is there earlier. The widgets do not exist yet at this point.
    if (addController)
        addController(controllers);
    board.controllers = controllers;
    auto* region = controllers->AddComponent<WordRegion>();
    auto* pan = controllers->AddComponent<Pan>();
    auto* drawer = controllers->AddComponent<LineDrawer>();
    auto* extra = controllers->AddComponent<ExtraWord>();
    controllers->AddComponent<PickHighlightOf<Pan, LineDrawer>>();
    controllers->AddComponent<PickCursor>();

    // Header.
    board.header = BoardBuilder::MakeHeader(root, "Level", &board.levelText);

    // Grid: between the header and the preview, scaled down on short screens.
    Node* gridFit = Node::Create("GridFit", root);
    // Handed out so that the caller's controller can fit the board. The praise banner is also
    // placed under this node and so moves and scales with the grid.
    board.gridFit = gridFit;
    Node* panel = BoardBuilder::MakeGridPanel(gridFit);
    region->parentTr = panel;
    region->lineWordsTr = panel->Find("Lines");
    region->rootCanvas = root;

    // Preview.
    TextPreview* preview =
        BoardBuilder::MakePreview(root, {200, 100}, 62, TextPreview::kFirstColor, theme.accent);
    Node* previewHolder = preview->GetNode();
    // The grid, the wheel and the line drawer share this one preview.
    region->textPreview = preview;
    pan->textPreview = preview;
    drawer->textPreview = preview;
    drawer->ring = pan;
    drawer->board = region;

    // Already-found message.
    Node* message =
        Box(root, "ExistMessage", {}, {640, 84}, UiKit::Palette::ToastBack, ImageShape::RoundedRect, 42);
    // Anchored to the bottom because FitFoot sets its position as a height above the canvas's
    // lower edge.
    message->anchor = engine::EdgeAnchor::Bottom;
    Label(message, "Text", "Kata bonus sudah ditemukan", 38, Color::White());
    extra->existMessage = message;
    extra->existMessageCG = message->AddComponent<engine::CanvasGroup>();
    // The message can lie over the board, so touches have to pass through it to the boxes below.
    extra->existMessageCG->blocksRaycasts = false;
    extra->beginPoint = previewHolder;

    // Wheel.
    const BoardBuilder::LetterPlate plate =
        BoardBuilder::MakeLetterPlate(root, "Wheel", kWheelDiameter, 30, theme.accent);
    Node* wheel = plate.plate;
    drawer->lineRenderer = plate.trail;
    pan->centerPoint = plate.center;
    pan->imageTr = plate.image;
    pan->panSettings = PanSettings();

    // Help buttons beside the wheel.
    const float side = W / 2 - 110;
    // These positions suit the one-column layout; FitFoot places the four buttons again for the
    // actual canvas.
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
    // First among the button's children, so the icon is drawn over the ring. At 170 units across
    // it reaches 15 beyond the button on each side.
    armedRing->SetSiblingIndex(0);
    armedRing->SetActive(false);
    controllers->AddComponent<PickMarks>()->armedRing = armedRing;
    Node* extraButton = nullptr;
    HelpButton(wheel, "ExtraWord", {-side, 190, 0}, kButtonSize, UiKit::Icon::Star, UiKit::ButtonStyle::Light,
               false, UiKit::WithClickSound([] {
                   // The controller is looked up at the press, since SceneKit::End creates it
                   // after this button is made.
                   if (DialogController* dialogs = DialogController::Get())
                       dialogs->ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
               }),
               &extraButton);
    BoardBuilder::AddHelpKeys(wheel);
    Node* glow = Box(extraButton, "LightOpen", {}, {kButtonSize + 36, kButtonSize + 36}, UiKit::Palette::Coin,
                     ImageShape::Ring);
    glow->GetComponent<Image>()->thickness = 10;
    glow->SetSiblingIndex(0);
    glow->SetActive(false);
    controllers->AddComponent<BonusProgress>()->text = CountBadge(extraButton, "Progress");
    Node* sweep = Node::Create("Light", extraButton);
    // Two bars of 200 by 10 units cross at the button's centre. They start hidden, like the glow
    // ring, and are handed to ExtraWord.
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

    region->compliment = BoardBuilder::MakePraiseBanner(gridFit);

    // Templates and effect layers.
    Node* templates = Node::Create("Templates", root);
    templates->SetActive(false);
    const Color accent = theme.accent;
    // These functions outlive BuildBoard, so they capture the accent colour by value; a reference
    // to the local would dangle. A call builds a fresh node under the parent it is given.
    mono->letter = [accent](Node* p) { return BoardBuilder::MakeLetterTile(p, accent); };
    mono->cell = [](Node* p) { return CellTemplate(p); };
    mono->cellLetter = [accent](Node* p) { return CellLetterTemplate(p, accent); };
    mono->lineWord = BoardBuilder::MakeLineTemplate;
    mono->rubyFly = [](Node* p) { return CoinTemplate(p); };
    Node* fly = Node::Create("TextFly", root);
    mono->textFlyTransform = fly;

    // Dialog backdrop and root, the dialog controller with the common dialogs, toast and fader.
    SceneKit::End(root);
    foot->Fit();  // the toast exists now: it takes the preview's place
    // Has to come after SceneKit::End, which creates the dialog controller this template is
    // registered with.
    if (DialogController* dialogs = DialogController::instance)
        dialogs->SetTemplate(DialogType::ExtraWord, ExtraWordPelkDialog::Build);
    return board;
}

void Build(Node* root) {
    MainController* main = nullptr;
    // Capturing main by reference works because BuildBoard calls the function before it returns
    // and does not keep it.
    Board board = BuildBoard(root, Prefs::CurrentLevel(), [&main](Node* controllers) {
        main = controllers->AddComponent<MainController>();
    });
    // Filled in once the board is complete, so MainController cannot count on these fields at the
    // moment it is added.
    main->levelText = board.levelText;
    main->hintCostText = board.hintCostText;
    main->pickBoxCostText = board.pickBoxCostText;
    main->gridFit = board.gridFit;
    Node* report = UiKit::MakeIconButton(
        board.header, UiKit::Icon::Flag, 96, UiKit::ButtonStyle::Light,
        ScreenAction(UiKit::WithClickSound([main] { main->ShowSubmitIssueDialog(); })), "Report");
    UiKit::PinToSide(report, engine::SideAnchor::Left, 210);
    main->reportButton = report;
    // The labels are matched by node name, so "Report" must stay the same as the name given to the
    // button above.
    UiKit::SetHoverLabels(board.header, {{"Pause", "Jeda (Esc)"}, {"Report", "Laporkan level"}});
    // Registered here and not in BuildBoard, because the daily challenge shares that function and
    // would get this level's win dialog too.
    if (DialogController* dialogs = DialogController::instance)
        dialogs->SetTemplate(DialogType::Win, WinPelkDialog::Build);
}

void Register() {
    Scenes::Register(kSceneIndex, "WordWheelLevel", Build);
}

}  // namespace LevelScene
