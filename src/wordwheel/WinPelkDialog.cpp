/*
 * Builds the win dialog, fills it in for the level just won and takes the player on from it. Build
 * creates the node tree and hands the dialog pointers to its title, stars and subtitle; Start
 * later writes the level's result into them. The help counts come from Prefs, keyed by level.
 * Start and NextClick both ask the running MainController for the level and fall back on the
 * stored current level when there is none.
 */
#include "wordwheel/WinPelkDialog.h"

#include "data/Const.h"
#include "data/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "shell/CUtilsShell.h"
#include "shell/DialogTemplates.h"
#include "shell/Scenes.h"
#include "shell/Sound.h"
#include "shell/UiKit.h"
#include "wordwheel/MainController.h"

// The result stays within 1 to 3, so at least one star is lit: 0 helps give 3, 2 give 2, 3 give 1.
int WinPelkDialog::StarsFor(int helpsUsed) {
    if (helpsUsed <= 0)
        return 3;
    return helpsUsed <= 2 ? 2 : 1;
}

void WinPelkDialog::Start() {
    PelkDialog::Start();
    // The level screen recorded the win when the grid completed; the dialog only shows it.
    int won = MainController::instance ? MainController::instance->level : Prefs::CurrentLevel();
    // Levels count from zero, so level 0 reads "LEVEL 1". The title stays null when Build finds no
    // text for it.
    if (title)
        title->SetText("LEVEL " + std::to_string(won + 1));
    // Hints and picks weigh the same: one hint and two picks make 3 helps, hence one star.
    const int helps = Prefs::GetNumHint(won) + Prefs::GetNumPick(won);
    const int lit = StarsFor(helps);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        std::vector<engine::Image*> parts;
        stars[i]->GetComponentsInChildren(parts, true);
        std::vector<engine::LineRenderer*> outlines;
        stars[i]->GetComponentsInChildren(outlines, true);
        // Stars light from the left: with lit = 2, indexes 0 and 1 are bright and 2 is dim. Images
        // and outlines take the same colour.
        const engine::Color color = static_cast<int>(i) < lit ? kStarLit : kStarDim;
        for (engine::Image* part : parts)
            part->color = color;
        for (engine::LineRenderer* outline : outlines)
            outline->color = color;
    }
    if (subtitle)
        subtitle->SetText(helps == 0 ? "Semua kata ditemukan tanpa bantuan!"
                                     : "Selesai dengan " + std::to_string(helps) + " bantuan");
    Sound::Play(Sound::Others::Win, 1);
}

void WinPelkDialog::NextClick() {
    if (!IsShowing())  // a second tap during the hide
        return;
    Close();
    PlayButton();
    int next = MainController::instance ? MainController::instance->NextLevel() : Prefs::CurrentLevel() + 1;
    if (next <= Const::TOTAL_LEVEL - 1) {
        // Stored before the scene loads, because WordRegion reads the current level from Prefs.
        Prefs::SetCurrentLevel(next);
        CUtils::LoadScene(Scenes::kWordWheelLevel, true);
    } else if (engine::Engine::Current().scenes.HasScene(Scenes::kLevelSelection)) {
        CUtils::LoadScene(Scenes::kLevelSelection, true);
    } else {
        // All levels won and no level map in this build: the last level, never a level past it.
        Prefs::SetCurrentLevel(Const::TOTAL_LEVEL - 1);
        CUtils::LoadScene(Scenes::kWordWheelLevel, true);
    }
}

engine::Node* WinPelkDialog::Build(engine::Node* parent) {
    using engine::Node;
    namespace Palette = UiKit::Palette;
    Node* root = DialogTemplates::Root(parent, "WinDialog");
    auto* dialog = root->AddComponent<WinPelkDialog>();
    Node* panel = DialogTemplates::Frame(root, dialog, "LEVEL", {860, 980});
    if (Node* t = panel->FindDescendant("Title"))
        dialog->title = t->GetComponent<engine::Text>();
    const float top = panel->size.y / 2;

    // Three stars on a soft glow, the middle one raised and larger.
    Node* glow = Node::Create("Glow", panel);
    glow->localPosition = {0, top - 230, 0};
    for (int i = 0; i < 3; ++i) {
        // The halos shrink as they grow more opaque: 420, 330 and 240 wide with alpha 0.10, 0.16
        // and 0.22.
        float d = 420 - i * 90.f;
        Node* ring = Node::Create("Halo", glow);
        ring->size = {d, d * 0.62f};
        auto* image = ring->AddComponent<engine::Image>();
        image->shape = engine::ImageShape::Circle;
        image->color = Palette::Coin.WithAlpha(0.10f + i * 0.06f);
    }
    for (int i = 0; i < 3; ++i) {
        bool middle = i == 1;
        float size = middle ? 190.f : 150.f;
        // The shadow sits 8 units below its star. It is left out of dialog->stars, so Start does
        // not recolour it.
        Node* shadow = UiKit::MakeIcon(glow, UiKit::Icon::Star, size, Palette::CoinDark);
        shadow->localPosition = {(i - 1) * 190.f, (middle ? 36.f : 0.f) - 8, 0};
        Node* star = UiKit::MakeIcon(glow, UiKit::Icon::Star, size, Palette::Coin);
        star->name = "Star";
        star->localPosition = {(i - 1) * 190.f, middle ? 36.f : 0.f, 0};
        dialog->stars.push_back(star);
    }
    UiKit::MakeText(panel, "Level selesai!", UiKit::FontSize::Heading, Palette::Ink, true, {0, top - 430});
    dialog->subtitle = UiKit::MakeText(panel, "Semua kata sudah ditemukan", UiKit::FontSize::Small,
                                       Palette::InkSoft, false, {0, top - 500});
    dialog->subtitle->GetNode()->name = "Subtitle";
    // One line within the panel, whichever praise it is given and at any text size.
    dialog->subtitle->GetNode()->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = panel->size.x - 100;
    // Heights count from the panel's centre: a panel 980 high has top = 490, which puts this
    // button at -200.
    UiKit::MakeButton(
        panel, "Lanjut", {600, 140}, UiKit::ButtonStyle::Primary, [dialog] { dialog->NextClick(); }, "Next")
        ->localPosition = {0, -top + 290, 0};
    DialogTemplates::AddMenuAndRate(panel, dialog);
    return root;
}
