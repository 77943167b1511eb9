/*
 * Builds the panel shown after a won TTS and the how-to panel, and runs the buttons of the first.
 * Build creates the nodes and keeps the heading's text in the dialog component, so that Start can
 * later write the won level's number into it. NextClick then works out which level follows and
 * loads either the TTS screen or the level selection. The how-to panel needs nothing beyond its
 * button callbacks and so uses a plain PelkDialog.
 */
#include "crossword/ClassicWinPelkDialog.h"

#include "crossword/ClassicMainController.h"
#include "data/ClassicPrefs.h"
#include "data/Const.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogTemplates.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"
#include "shell/UiKit.h"

using engine::Node;
using engine::Vec2;
namespace Palette = UiKit::Palette;

void ClassicWinPelkDialog::Start() {
    PelkDialog::Start();
    // The screen recorded the win when the last question was answered; the dialog only shows it.
    int won = ClassicMainController::instance ? ClassicMainController::instance->level
                                              : ClassicPrefs::CurrentLevel();
    // Levels count from 0 in storage and from 1 on screen, so winning level 0 reads "TTS 1".
    if (title)
        title->SetText("TTS " + std::to_string(won + 1));
    Sound::Play(Sound::Others::Win, 1);
}

void ClassicWinPelkDialog::NextClick() {
    if (!IsShowing())  // a second tap during the hide
        return;
    Close();
    PlayButton();
    // The controller is asked first, since recording a win can already have moved the saved
    // current level on; the saved level plus one serves only when there is no controller.
    int next = ClassicMainController::instance ? ClassicMainController::instance->NextLevel()
                                               : ClassicPrefs::CurrentLevel() + 1;
    // Indexes end at CLASSIC_TOTAL_LEVEL - 1: with a total of 10, winning level 9 gives 10 and
    // leads to the level selection. The current level is set before the load because the TTS
    // screen is built from it.
    if (next < Const::CLASSIC_TOTAL_LEVEL) {
        ClassicPrefs::SetCurrentLevel(next);
        CUtils::LoadScene(Scenes::kClassicLevel, true);
    } else {
        // Every TTS level won: the current level stays on the last one, which exists.
        CUtils::LoadScene(Scenes::kLevelSelection, true);
    }
}

namespace {

// A little crossword of three boxes across and two down, the way a won TTS looks.
void WonBoard(Node* panel, Vec2 at) {
    Node* board = Node::Create("WonBoard", panel);
    board->localPosition = {at.x, at.y, 0};
    const char* across = "TTS";
    // Centres lie 104 apart and boxes are 94 wide, which leaves gaps of 10: x runs -104, 0, 104.
    for (int i = 0; i < 3; ++i)
        UiKit::MakeShape(board, "Box", engine::ImageShape::RoundedRect, {(i - 1) * 104.f, 40}, {94, 94},
                         Palette::Secondary, 18);
    for (int i = 0; i < 3; ++i)
        UiKit::MakeText(board, std::string(1, across[i]), 60, Palette::OnDark, true, {(i - 1) * 104.f, 42});
    // Starts at 1 because the row's last box, at x 104, is also the first of the down word. The
    // two below it land at y -64 and -168 and carry stars instead of letters.
    for (int i = 1; i < 3; ++i) {
        UiKit::MakeShape(board, "Box", engine::ImageShape::RoundedRect, {104, 40 - i * 104.f}, {94, 94},
                         Palette::Primary, 18);
        UiKit::MakeIcon(board, UiKit::Icon::Star, 54, Palette::Coin)->localPosition = {104, 40 - i * 104.f,
                                                                                       0};
    }
}

}  // namespace

Node* ClassicWinPelkDialog::Build(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "ClassicWinDialog");
    auto* dialog = root->AddComponent<ClassicWinPelkDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "TTS", {860, 980});
    // Stays null when the frame has no node of that name; Start checks for this.
    if (Node* t = panel->FindDescendant("Title"))
        dialog->title = t->GetComponent<engine::Text>();
    // Positions count from the panel's centre. With a height of 980, top is 490, which puts the
    // little board at y 255, the heading at -35 and the button at -222.
    const float top = panel->size.y / 2;
    WonBoard(panel, {0, top - 235});
    UiKit::MakeText(panel, "TTS selesai!", UiKit::FontSize::Heading, Palette::Ink, true, {0, top - 525});
    UiKit::MakeText(panel, "Semua pertanyaan sudah terjawab", UiKit::FontSize::Small, Palette::InkSoft, false,
                    {0, top - 590})
        ->GetNode()
        ->AddComponent<UiKit::ShrinkToWidth>()
        ->maxWidth = panel->size.x - 100;
    UiKit::MakeButton(
        panel, "Lanjut", {600, 140}, UiKit::ButtonStyle::Primary, [dialog] { dialog->NextClick(); }, "Next")
        ->localPosition = {0, -top + 268, 0};
    DialogTemplates::AddMenuAndRate(panel, dialog);
    return root;
}

Node* ClassicWinPelkDialog::BuildHowTo(Node* parent) {
    Node* root = DialogTemplates::Root(parent, "ClassicHowToDialog");
    auto* dialog = root->AddComponent<PelkDialog>();
    // The win dialog sets its type in its constructor; a plain PelkDialog has to be given one
    // here.
    dialog->dialogType = DialogType::ClassicHowTo;
    Node* panel = DialogTemplates::Frame(root, dialog, "Cara Bermain TTS", {880, 1080});
    DialogTemplates::CloseButton(panel, dialog);
    struct Step {
        UiKit::Icon icon;
        engine::Color color;
        const char* text;
    };
    const Step steps[] = {
        {UiKit::Icon::Target, Palette::Secondary,
         "Ketuk kotak di papan, pilih dari daftar pertanyaan, atau tekan Tab, untuk memilih pertanyaan."},
        {UiKit::Icon::Shuffle, Palette::Primary,
         "Geser jarimu pada huruf-huruf, atau ketik hurufnya, untuk menjawab pertanyaan itu."},
        {UiKit::Icon::Hint, Palette::Ribbon,
         "Buntu? Pakai petunjuk (tombol 1) untuk membuka satu huruf, atau buka kotak pilihanmu (tombol 2)."},
    };
    // Rows step down by 230, enough for the 210 high text with 20 to spare. In a panel 1080 high
    // the three centres are 310, 80 and -150, and the button below them sits at -420.
    float y = panel->size.y / 2 - 230;
    for (const Step& step : steps) {
        Node* badge =
            UiKit::MakeShape(panel, "Badge", engine::ImageShape::Circle, {-300, y}, {150, 150}, step.color)
                ->GetNode();
        UiKit::MakeIcon(badge, step.icon, 84, Palette::OnDark);
        // Each step's own row: a larger text size wraps within it.
        UiKit::MakeText(panel, step.text, UiKit::FontSize::Body - 4, Palette::Ink, false, {90, y}, 560,
                        engine::TextAlign::Left)
            ->GetNode()
            ->size.y = 210;
        y -= 230;
    }
    UiKit::MakeButton(
        panel, "Main!", {560, 124}, UiKit::ButtonStyle::Primary,
        [dialog] {
            dialog->PlayButton();
            dialog->Close();
        },
        "PlayButton")
        ->localPosition = {0, -panel->size.y / 2 + 120, 0};
    return root;
}
