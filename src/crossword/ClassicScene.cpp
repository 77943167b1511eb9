#include "crossword/ClassicScene.h"

#include <algorithm>
#include <functional>

#include "board/BoardBuilder.h"
#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/MonoUtils.h"
#include "board/PickCursor.h"
#include "board/ScreenSplit.h"
#include "board/TextPreview.h"
#include "crossword/ClassicLineDrawer.h"
#include "crossword/ClassicMainController.h"
#include "crossword/ClassicPan.h"
#include "crossword/ClassicWinPelkDialog.h"
#include "crossword/ClassicWordRegion.h"
#include "crossword/ClueList.h"
#include "data/ClassicPrefs.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"
#include "shell/BannerRoom.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/Toast.h"
#include "shell/UiKit.h"

using engine::Color;
using engine::Image;
using engine::ImageShape;
using engine::Node;
using engine::Text;
using engine::Vec2;
using engine::Vec3;
namespace Palette = UiKit::Palette;
using BoardBuilder::HelpButton;
using BoardBuilder::ScreenAction;

namespace ClassicScene {
namespace {

const Color kInk = Color::Hex(0x2b2d42);
constexpr float kTrayDiameter = 380;
constexpr float kTrayY = 230;       // from the bottom edge
constexpr float kPreviewY = 690;    // from the bottom edge: between the board and the clue
constexpr float kClueY = 545;       // from the bottom edge
constexpr float kButtonSize = 130;  // the tray's help buttons
constexpr float kNumberSize = 22;   // a box's question number
constexpr float kNumberInset = 27;  // from the box's centre to the number's

Node* Box(Node* parent, const char* name, Vec2 at, Vec2 size, Color color,
          ImageShape shape = ImageShape::RoundedRect, float radius = 24) {
    return UiKit::MakeShape(parent, name, shape, at, size, color, radius)->GetNode();
}

Text* Label(Node* parent, const char* name, const std::string& value, float size, Color color, Vec2 at = {},
            float width = 0) {
    Text* text = UiKit::MakeText(parent, value, size, color, true, at, width);
    text->GetNode()->name = name;
    return text;
}

// The clue in large type on one line under its direction, a little smaller when it is long; a clue
// too long for that goes on two lines, lower in the plate, so that it never runs into the direction.
class ClueFit : public engine::Behaviour {
  public:
    static constexpr float kWidth = 700, kFullSize = 50, kOneLineY = -10, kTwoLinesY = -26;
    static constexpr float kSmallest = 0.8f;  // of the full size, before a clue takes two lines
    void Update() override {
        auto* text = GetComponent<Text>();
        if (!text || text->text == _fitted)
            return;
        _fitted = text->text;
        text->style.size = kFullSize;
        const float room = kWidth * 0.95f, wants = text->GetPreferredWidth();
        const float oneLine = kFullSize * std::min(1.f, room / wants);
        if (oneLine >= kFullSize * kSmallest) {
            text->style.size = oneLine;
            GetNode()->localPosition.y = kOneLineY;
            return;
        }
        // Two lines never fill quite evenly: leave a tenth spare.
        text->style.size = std::min(kFullSize * kSmallest, kFullSize * 2 * room * 0.9f / wants);
        // Just over the limit, the smallest size may still wrap onto one line.
        const bool wraps = wants * text->style.size / kFullSize > kWidth;
        GetNode()->localPosition.y = wraps ? kTwoLinesY : kOneLineY;
    }

  private:
    std::string _fitted;
};

// One column on a portrait canvas: the clue box under the board, the preview and tray at the foot.
// On a wide one the clue list stands in the right-hand column over the preview and the tray, and the
// single clue goes (the list shows which question is selected).
class FitColumns : public engine::Behaviour {
  public:
    static constexpr float kWideHelpSide = 330;
    static constexpr float kWidePreviewY = 540;  // from the bottom edge
    static constexpr float kListTop = 210;       // under the header
    static constexpr float kListBottom = 640;    // from the bottom edge: over the preview
    Node *clueBox = nullptr, *preview = nullptr, *tray = nullptr, *sideList = nullptr;
    ClueList* list = nullptr;
    float listHeight = 0;

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    void Fit() {
        const ScreenSplit split = ScreenSplit::Of(engine::Engine::Current());
        const float inset = BannerRoom::Inset();
        const bool listDue = split.wide && listHeight == 0;
        if ((_fitted && split == _split && inset == _inset && !listDue) || !clueBox || !preview || !tray ||
            !sideList)
            return;
        _fitted = true;
        _split = split;
        _inset = inset;
        clueBox->SetActive(!split.wide);
        tray->localPosition.x = split.footX;
        preview->localPosition = {split.footX, inset + (split.wide ? kWidePreviewY : kPreviewY), 0};
        const float side =
            split.wide ? std::min(kWideHelpSide, split.footWidth / 2 - 80) : split.width / 2 - 105;
        BoardBuilder::PlaceHelpButtons(tray, side, {"Shuffle"}, {"Hint", "PickBox"});
        sideList->SetActive(split.wide);
        if (split.wide && list) {
            ClassicWordRegion* region = ClassicWordRegion::instance;
            if (listHeight == 0 && region && !region->CrossedWords.empty()) {
                list->width = std::min(split.footWidth - 80, 900.f);
                listHeight = list->Fill(*region);
                // The list reads on the cream of a panel, as in its dialog.
                Node* plate =
                    Box(sideList, "Plate", {0, -listHeight / 2 + 10}, {list->width + 60, listHeight + 40},
                        Palette::Panel.WithAlpha(0.96f), ImageShape::RoundedRect, 36);
                plate->SetSiblingIndex(0);
            }
            const float room = split.height - kListTop - kListBottom - inset;
            sideList->localPosition = {split.footX, -kListTop, 0};
            sideList->SetLocalScale(std::clamp(room / std::max(listHeight, 1.f), 0.3f, 1.f));
        }
        if (Toast* toast = Toast::instance)
            toast->SetBottomMargin(preview->localPosition.y);
    }

  private:
    ScreenSplit _split;
    float _inset = -1;
    bool _fitted = false;
};

// A board box: the node is the tap area (grown on small boards), "Box" the drawing that takes the
// selection tint, and the letter in ink once shown.
Node* CellTemplate(Node* parent) {
    Node* node = Node::Create("Cell", parent);
    node->size = {80, 80};
    Box(node, "Shade", {0, -4}, {80, 80}, Color::Black().WithAlpha(0.18f), ImageShape::RoundedRect, 12);
    Node* box = Box(node, "Box", {}, {80, 80}, Color::White(), ImageShape::RoundedRect, 12);
    // The question number, in the box's top-left corner; shown on a question's first box only.
    Label(box, "Number", "", kNumberSize, kInk.WithAlpha(0.8f), {-kNumberInset, kNumberInset})
        ->GetNode()
        ->SetActive(false);
    auto* cell = node->AddComponent<Cell>();
    cell->cellUi = box->GetComponent<Image>();
    auto* button = node->AddComponent<engine::Button>();
    button->onClick.Add([cell] {
        if (!DialogController::IsDialogOnScreen())
            Cell::NearestToFinger(cell)->OnCellClick();
    });
    Node* letterText = Node::Create("LetterText", node);
    Node* face = Node::Create("Face", letterText);
    Label(face, "Letter", "", 70, kInk, {0, 2});
    BoardBuilder::AddShowAnimation(letterText);
    cell->letterText = letterText;
    return node;
}

std::vector<ClassicPanSetting> PanSettings() {
    // Up to 8 letters (the longest tray of the shipped levels) and more: the circle opens up and
    // the tiles shrink as the count grows.
    return {{1, 0, 1.0f},   {1, 95, 1.0f},   {1, 105, 1.0f}, {1, 118, 0.95f},
            {1, 126, 0.9f}, {1, 134, 0.85f}, {1, 140, 0.8f}, {1, 146, 0.74f}};
}

void BuildHeader(Node* root, ClassicMainController* main) {
    Node* header = BoardBuilder::MakeHeader(root, "TTS", &main->levelText);
    Node* report = UiKit::MakeIconButton(
        header, UiKit::Icon::Flag, 96, UiKit::ButtonStyle::Light,
        ScreenAction(UiKit::WithClickSound([main] { main->ShowSubmitIssueDialog(); })), "Report");
    UiKit::PinToSide(report, engine::SideAnchor::Left, 334);
    main->reportButton = report;
    // Every question at once, as the newspaper prints them.
    UiKit::PinToSide(UiKit::MakeIconButton(header, UiKit::Icon::List, 96, UiKit::ButtonStyle::Light,
                                           BoardBuilder::OpensDialog(DialogType::ClassicClues), "ClueList"),
                     engine::SideAnchor::Left, 210);
    UiKit::SetHoverLabels(
        header, {{"Pause", "Jeda (Esc)"}, {"Report", "Laporkan TTS"}, {"ClueList", "Daftar pertanyaan"}});
}

// The selected question's clue in large type, its direction above it, and the arrows to the
// previous and next open question on either side.
void BuildClueBox(Node* root, float W, ClassicMainController* main) {
    Node* clue = Node::Create("ClueBox", root);
    clue->anchor = engine::EdgeAnchor::Bottom;
    clue->localPosition = {0, kClueY, 0};
    Box(clue, "Shadow", {0, -8}, {760, 184}, Palette::Shadow, ImageShape::RoundedRect, 40);
    Box(clue, "Plate", {}, {760, 184}, Palette::Panel, ImageShape::RoundedRect, 40);
    main->directionText =
        Label(clue, "Direction", "", UiKit::FontSize::Small - 4, Palette::PrimaryDark, {0, 60});
    main->clueText =
        Label(clue, "Clue", "", ClueFit::kFullSize, Palette::Ink, {0, ClueFit::kOneLineY}, ClueFit::kWidth);
    main->clueText->GetNode()->AddComponent<ClueFit>();
    const float side = std::min(W / 2 - 70, 465.f);
    UiKit::MakeIconButton(clue, UiKit::Icon::Back, 110, UiKit::ButtonStyle::Light,
                          ScreenAction(UiKit::WithClickSound([main] { main->SelectPrevQuestion(); })), "Prev")
        ->localPosition = {-side, 0, 0};
    UiKit::MakeIconButton(clue, UiKit::Icon::Forward, 110, UiKit::ButtonStyle::Light,
                          ScreenAction(UiKit::WithClickSound([main] { main->SelectNextQuestion(); })),
                          "NextQuestion")
        ->localPosition = {side, 0, 0};
    UiKit::SetHoverLabels(clue, {{"Prev", "Pertanyaan sebelumnya (Shift+Tab)"},
                                 {"NextQuestion", "Pertanyaan berikutnya (Tab)"}});
}

TextPreview* BuildPreview(Node* root, Color accent) {
    TextPreview* preview = BoardBuilder::MakePreview(root, {200, 96}, 60, accent, accent);
    preview->GetNode()->localPosition = {0, kPreviewY, 0};
    return preview;
}

void BuildTray(Node* root, float W, ClassicPan* pan, ClassicWordRegion* region, ClassicLineDrawer* drawer,
               Color accent) {
    const BoardBuilder::LetterPlate plate =
        BoardBuilder::MakeLetterPlate(root, "Tray", kTrayDiameter, 26, accent);
    Node* tray = plate.plate;
    tray->localPosition = {0, kTrayY, 0};
    drawer->lineRenderer = plate.trail;
    pan->centerPoint = plate.center;
    pan->imageTr = plate.image;
    pan->panSettings = PanSettings();

    const float side = W / 2 - 105;
    HelpButton(tray, "Shuffle", {-side, -100, 0}, kButtonSize, UiKit::Icon::Shuffle,
               UiKit::ButtonStyle::Light, false, [pan] { pan->Shuffle(); });
    ClassicMainController* main = ClassicMainController::instance;
    main->hintCostText = HelpButton(tray, "Hint", {side, -100, 0}, kButtonSize, UiKit::Icon::Hint,
                                    UiKit::ButtonStyle::Primary, true, [region] { region->HintClick(); });
    main->pickBoxCostText =
        HelpButton(tray, "PickBox", {side, 140, 0}, kButtonSize, UiKit::Icon::Target,
                   UiKit::ButtonStyle::Secondary, true, [region] { region->PickBoxClick(); });
    BoardBuilder::AddHelpKeys(tray);
}

}  // namespace

void Build(Node* root) {
    const auto [W, H] = SceneKit::FitRoot(root);
    const BoardBuilder::Theme theme = BoardBuilder::ThemeFor(ClassicPrefs::CurrentLevel() + 2 * 40);

    SceneKit::Begin(root);
    BoardBuilder::PaintBackground(root, theme);
    Node* controllers = Node::Create("Controllers", root);
    auto* mono = controllers->AddComponent<MonoUtils>();
    auto* main = controllers->AddComponent<ClassicMainController>();
    auto* region = controllers->AddComponent<ClassicWordRegion>();
    auto* pan = controllers->AddComponent<ClassicPan>();
    auto* drawer = controllers->AddComponent<ClassicLineDrawer>();
    controllers->AddComponent<BoardBuilder::PickHighlightOf<ClassicPan, ClassicLineDrawer>>();
    controllers->AddComponent<PickCursor>();

    BuildHeader(root, main);

    // The board: between the header and the clue box, scaled to the window.
    Node* gridFit = Node::Create("GridFit", root);
    main->gridFit = gridFit;
    Node* panel = BoardBuilder::MakeGridPanel(gridFit);
    region->parentTr = panel;
    region->lineWordsTr = panel->Find("Lines");
    region->rootCanvas = root;

    BuildClueBox(root, W, main);
    TextPreview* preview = BuildPreview(root, theme.accent);
    region->textPreview = preview;
    pan->textPreview = preview;
    drawer->textPreview = preview;
    drawer->ring = pan;
    drawer->board = region;
    BuildTray(root, W, pan, region, drawer, theme.accent);
    // Clue, preview and tray stay clear of a banner ad; the board takes the room that is left.
    auto* room = controllers->AddComponent<BannerRoom>();
    // The preview's height is the columns' to set (it differs on a wide canvas).
    room->lifted = {root->Find("ClueBox"), root->Find("Tray")};
    Node* previewHolder = root->Find("Preview");
    Node* sideList = Node::Create("SideClues", root);
    sideList->anchor = engine::EdgeAnchor::Top;
    auto* columns = controllers->AddComponent<FitColumns>();
    columns->clueBox = root->Find("ClueBox");
    columns->preview = previewHolder;
    columns->tray = root->Find("Tray");
    columns->sideList = sideList;
    columns->list = sideList->AddComponent<ClueList>();
    columns->list->rowsGrow = false;
    room->onChanged = [main, previewHolder](float inset) {
        main->SetBottomInset(inset);
        if (Toast* toast = Toast::instance)
            toast->SetBottomMargin(previewHolder->localPosition.y);
    };

    region->compliment = BoardBuilder::MakePraiseBanner(gridFit);

    Node* templates = Node::Create("Templates", root);
    templates->SetActive(false);
    const Color accent = theme.accent;
    mono->letter = [accent](Node* p) { return BoardBuilder::MakeLetterTile(p, accent); };
    mono->cell = [](Node* p) { return CellTemplate(p); };
    mono->lineWord = BoardBuilder::MakeLineTemplate;
    mono->textFlyTransform = Node::Create("TextFly", root);

    SceneKit::End(root);
    // Messages show in the preview's place, between the clue and the board: never over the tray.
    columns->Fit();
    if (DialogController* dialogs = DialogController::instance) {
        dialogs->SetTemplate(DialogType::ClassicWin, ClassicWinPelkDialog::Build);
        dialogs->SetTemplate(DialogType::ClassicHowTo, ClassicWinPelkDialog::BuildHowTo);
        dialogs->SetTemplate(DialogType::ClassicClues, ClueListDialog::Build);
    }
}

void Register() {
    Scenes::Register(kSceneIndex, "ClassicLevel", Build);
}

}  // namespace ClassicScene
