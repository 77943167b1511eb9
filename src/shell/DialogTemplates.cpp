/*
 * Builds the node trees of the common dialogs in code and wires their buttons to the dialog
 * components. A builder makes a root, adds the dialog component, and calls Frame, which adds the
 * fitting node, the panel, the ribbon and the show and hide states; the content then goes on the
 * panel Frame returns. Positions are measured from the panel's centre with y upwards, so -size.y /
 * 2 is its foot. Root has to come before Frame, because the animation states use the canvas group
 * Root adds. InstallCommon hands the builders to a scene's controller as its templates.
 */
#include "shell/DialogTemplates.h"

#include "shell/BannerRoom.h"
#include "shell/CUtilsShell.h"
#include "shell/Scenes.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/ConfigController.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Button.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Image.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Tween.h"
#include "shell/DialogController.h"
#include "shell/OkPelkDialog.h"
#include "shell/PausePelkDialog.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/Settings.h"
#include "shell/SwipeDemo.h"
#include "shell/TButton.h"
#include "shell/TabPelkDialog.h"
#include "shell/UiKit.h"
#include "shell/YesNoPelkDialog.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using UiKit::ButtonStyle;
using UiKit::Icon;
namespace Palette = UiKit::Palette;
namespace FontSize = UiKit::FontSize;

namespace DialogTemplates {
namespace {

constexpr float kRibbonHeight = 124;
constexpr float kWideButton = 560;
constexpr float kButtonHeight = 124;

Node* Place(Node* node, Vec2 at) {
    node->localPosition = {at.x, at.y, 0};
    return node;
}

// Siblings are layered in the order they are created, so callers make the rearmost shape first.
engine::Image* Shape(Node* parent, engine::ImageShape shape, Vec2 at, Vec2 size, Color color,
                     float corner = 0) {
    Node* n = Node::Create("Shape", parent);
    Place(n, at);
    n->size = size;
    auto* image = n->AddComponent<engine::Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = corner;
    return image;
}

// The body text of a dialog, wrapped to the panel.
Node* Message(Node* panel, const std::string& text, Vec2 at) {
    engine::Text* t =
        UiKit::MakeText(panel, text, FontSize::Body, Palette::Ink, false, at, panel->size.x - 120);
    t->GetNode()->name = "Message";
    return t->GetNode();
}

// Two buttons side by side at the panel's foot: the quiet one left, the main one right.
void TwoButtons(Node* panel, const std::string& no, std::function<void()> onNo, const std::string& yes,
                std::function<void()> onYes) {
    // In an 860 wide panel each button is 360 wide and centred 200 from the middle, which leaves
    // 40 between the two and 50 at either side. The row's centre sits 120 above the foot, as the
    // bottom buttons of the other dialogs mostly do.
    float y = -panel->size.y / 2 + 120;
    float w = (panel->size.x - 140) / 2;
    Place(UiKit::MakeButton(panel, no, {w, kButtonHeight}, ButtonStyle::Neutral, std::move(onNo), "NoButton"),
          {-(w / 2 + 20), y});
    Place(UiKit::MakeButton(panel, yes, {w, kButtonHeight}, ButtonStyle::Primary, std::move(onYes),
                            "YesButton"),
          {w / 2 + 20, y});
}

// The question box's layout, used by the yes/no, quit and rating dialogs.
Node* QuestionBox(Node* root, YesNoPelkDialog* dialog, const std::string& title, const std::string& text,
                  const std::string& no, const std::string& yes, float height = 600) {
    // Frame must run first, and with a title that is not empty: the "Title" node looked up next is
    // made only then. The dialog keeps the title and message nodes so that their words can be
    // changed after building.
    Node* panel = Frame(root, dialog, title, {860, height});
    dialog->title = panel->FindDescendant("Title");
    dialog->message = Message(panel, text, {0, 40});
    TwoButtons(
        panel, no, [dialog] { dialog->OnNoClick(); }, yes, [dialog] { dialog->OnYesClick(); });
    return panel;
}

// The control must already be placed, since the label is positioned from it: a 136 high switch at
// y 380 gets its label at 380 - 68 - 36 = 276. Both need the same parent, or the coordinates would
// not match.
Node* Labelled(Node* parent, Node* control, const std::string& label) {
    UiKit::MakeText(parent, label, FontSize::Small, Palette::InkSoft, true,
                    {control->localPosition.x, control->localPosition.y - control->size.y / 2 - 36});
    return control;
}

// The music and sound switches side by side at height `y`, each named under it.
void SoundSwitches(Node* panel, float y) {
    // MakeToggle names its two faces "On" and "Off"; the component is given both by name, so
    // renaming them there would leave these pointers null.
    Node* music = Place(UiKit::MakeToggle(panel, Icon::Music, 136, "MusicToggle"), {-110, y});
    auto* musicToggle = music->AddComponent<MusicToggle>();
    musicToggle->on = music->Find("On");
    musicToggle->off = music->Find("Off");
    Labelled(panel, music, "Musik");
    Node* sound = Place(UiKit::MakeToggle(panel, Icon::Sound, 136, "SoundToggle"), {110, y});
    auto* soundToggle = sound->AddComponent<SoundToggle>();
    soundToggle->on = sound->Find("On");
    soundToggle->off = sound->Find("Off");
    Labelled(panel, sound, "Suara");
}

// Shrinks a dialog that would not fit a short, wide window, and lifts it clear of a banner ad
// shown below it (the panel itself is scaled by the show and hide animations, so the fit sits on a
// node between).
class FitToScreen : public engine::Behaviour {
  public:
    // Fitted at once so that the first frame is already right, then again in each update, so that
    // a resized window or a banner that comes or goes is followed while the dialog is open.
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit() {
        Node* node = GetNode();
        Node* screen = node->GetParent();
        // The height is a divisor below, so a node without a size is left alone.
        if (!screen || node->size.y <= 0)
            return;
        constexpr float kMargin = 80;
        const float banner = BannerRoom::Inset();
        // The smallest of three limits wins: full size, the height left after margins and banner,
        // and the width. A 1202 high dialog in a 1000 high window without a banner gets (1000 -
        // 160) / 1202, about 0.7. Below 0.5 it shrinks no further and may overrun the window.
        float scale = std::min({1.f, (screen->size.y - 2 * kMargin - banner) / node->size.y,
                                (screen->size.x - kMargin) / node->size.x});
        scale = std::max(scale, 0.5f);
        // The lift below depends on this scale. At full size a 1202 high dialog in a 1920 high
        // window has 359 free beneath it; a banner of 300 plus the margin of 80 needs 380, so the
        // dialog rises by 21. With enough room the result is negative and the dialog stays
        // centred.
        node->SetLocalScale(scale);
        // Only as high as keeps its foot a margin above the banner.
        node->localPosition.y = std::max(0.f, banner + kMargin - (screen->size.y - node->size.y * scale) / 2);
    }
};

// --- the how-to-play pictures ---

// A small wheel with the letters K, A, T, A; a finger swipes through them and the word drops into
// its boxes, over and over.
void SwipePicture(Node* page, Vec2 at) {
    // The lists given to the demo run in parallel: index i is the same letter in spots, bubbles,
    // glyphs, boxes and boxLetters, so a change of word has to touch all of them and the loop
    // counts.
    Node* pic = Place(Node::Create("SwipePicture", page), at);
    Shape(pic, engine::ImageShape::Circle, {0, -40}, {380, 380}, Color::Hex(0xffffff, 0.9f));
    Shape(pic, engine::ImageShape::Ring, {0, -40}, {380, 380}, Palette::PanelEdge)->thickness = 8;
    const char* letters[] = {"K", "A", "T", "A"};
    auto* demo = pic->AddComponent<SwipeDemo>();
    // Clockwise from the top, each 120 from the wheel's centre at (0, -40), which is also the
    // order in which the word is spelled.
    demo->spots = {{0, 80}, {120, -40}, {0, -160}, {-120, -40}};
    // The trail is drawn first: it runs under the letters, as on the real wheel.
    demo->trail = Node::Create("Trail", pic)->AddComponent<engine::LineRenderer>();
    // The trail's own space coincides with the picture's, so the spots can serve as its points
    // unchanged and the line moves and scales with the panel.
    demo->trail->useWorldSpace = false;
    demo->trail->width = 26;
    demo->trail->color = Palette::Primary.WithAlpha(0.85f);
    for (int i = 0; i < 4; ++i) {
        Vec2 spot = demo->spots[static_cast<std::size_t>(i)];
        demo->bubbles.push_back(Shape(pic, engine::ImageShape::Circle, spot, {110, 110}, Palette::Primary));
        demo->glyphs.push_back(UiKit::MakeText(pic, letters[i], 64, Palette::Ink, true, spot + Vec2{0, 2}));
    }
    // Made after the bubbles and letters so that it is drawn over them. The disc and its rim hang
    // on one node, which lets the demo move them together.
    Node* finger = Node::Create("Finger", pic);
    Shape(finger, engine::ImageShape::Circle, {}, {70, 70}, Color::Hex(0xffd7b5, 0.92f));
    Shape(finger, engine::ImageShape::Ring, {}, {70, 70}, Color::Hex(0xd9a27a))->thickness = 6;
    demo->finger = finger;
    for (int i = 0; i < 4; ++i) {
        // Four boxes at -150, -50, 50 and 150 are centred on the picture; 88 wide at a pitch of
        // 100, they stand 12 apart.
        Vec2 box{-150.f + i * 100, 240};
        demo->boxes.push_back(
            Shape(pic, engine::ImageShape::RoundedRect, box, {88, 88}, Palette::PanelEdge, 16));
        demo->boxLetters.push_back(
            UiKit::MakeText(pic, letters[i], 56, Palette::OnDark, true, box + Vec2{0, 2}));
    }
}

void BonusPicture(Node* page, Vec2 at) {
    Node* pic = Place(Node::Create("BonusPicture", page), at);
    const char* word = "TAK";
    for (int i = 0; i < 3; ++i) {
        Vec2 box{-100.f + i * 100, 170};
        Shape(pic, engine::ImageShape::RoundedRect, box, {88, 88}, Palette::Ribbon, 16);
        UiKit::MakeText(pic, std::string(1, word[i]), 56, Palette::OnDark, true, box + Vec2{0, 2});
    }
    UiKit::MakeText(pic, "+1 kata bonus", FontSize::Small, Palette::RibbonDark, true, {0, 70});
    Shape(pic, engine::ImageShape::RoundedRect, {-40, -40}, {440, 52}, Palette::PanelEdge, 26);
    // The fill shares the track's left end: the track is centred at -40 and 440 wide, the fill at
    // -130 and 260 wide, so both begin at -260. To show another amount, change the width and move
    // the centre by half the difference.
    Shape(pic, engine::ImageShape::RoundedRect, {-130, -40}, {260, 52}, Palette::Secondary, 26);
    UiKit::MakeIcon(pic, Icon::Coin, 120, Palette::Coin)->localPosition = {230, -40, 0};
}

void HintPicture(Node* page, Vec2 at) {
    Node* pic = Place(Node::Create("HintPicture", page), at);
    const char* shown[] = {"B", "", "", "U"};
    for (int i = 0; i < 4; ++i) {
        Vec2 box{-150.f + i * 100, 150};
        bool open = shown[i][0] != 0;
        Shape(pic, engine::ImageShape::RoundedRect, box, {88, 88},
              open ? Palette::Secondary : Palette::PanelEdge, 16);
        if (open)
            UiKit::MakeText(pic, shown[i], 56, Palette::OnDark, true, box + Vec2{0, 2});
    }
    // Only a picture of the button: it has no handler and is made not interactable just below, so
    // tapping it does nothing.
    Node* hint = UiKit::MakeIconButton(pic, Icon::Hint, 150, ButtonStyle::Primary, nullptr, "Hint");
    Place(hint, {-90, -60});
    hint->GetComponent<engine::Button>()->interactable = false;
    UiKit::MakeIcon(pic, Icon::Coin, 56, Palette::Coin)->localPosition = {60, -60, 0};
    // The price the hint button charges, as the level screen shows it.
    UiKit::MakeText(pic, std::to_string(ConfigController::Config().hintCost), FontSize::Heading, Palette::Ink,
                    true, {130, -58})
        ->GetNode()
        ->name = "HintPrice";
}

// A page dot row with dot `selected` lit; each page carries its own row.
void Dots(Node* page, int count, int selected, float y) {
    // The row is centred on the page whatever the count: three dots fall at -56, 0 and 56.
    // BuildHowToPlay places its tap targets with the same formula, so the spacing has to change in
    // both places.
    for (int i = 0; i < count; ++i) {
        bool on = i == selected;
        float d = on ? 30 : 22;
        Shape(page, engine::ImageShape::Circle, {(i - (count - 1) / 2.f) * 56, y}, {d, d},
              on ? Palette::Primary : Palette::PanelEdge);
    }
}

}  // namespace

Node* Root(Node* parent, const std::string& name) {
    Node* node = Node::Create(name, parent);
    // Without a parent the root takes a 1080 by 1920 size, so that the layout has something to
    // measure against.
    node->size = parent ? parent->size : Vec2{1080, 1920};
    node->AddComponent<UiKit::StretchToParent>();
    node->AddComponent<engine::CanvasGroup>();
    return node;
}

// Gives the dialog its three states. "show" plays Show, which passes on to Idle by itself; "hide"
// plays Hide, which names no next state, so the dialog stays faded out. The root carries the fade
// and the panel the scale, which is why both nodes are handled in each state.
void Animate(Node* root, PelkDialog* dialog, Node* panel) {
    auto* anim = root->AddComponent<engine::Animator>();
    // Idle sets the finished look outright, so the dialog ends fully opaque and at scale 1
    // wherever the show's tweens had got to.
    anim->AddState("Idle", {"Idle", 0, [panel](Node& n) {
                                if (auto* g = n.GetComponent<engine::CanvasGroup>())
                                    g->alpha = 1;
                                panel->SetLocalScale(1);
                            }});
    anim->AddState("Show",
                   {"Show", kShowSeconds,
                    [panel](Node& n) {
                        // Tweens left from an earlier hide would go on pulling alpha and scale the
                        // other way, so both nodes are cleared before the starting values are set.
                        engine::Tween::KillAll(&n);
                        engine::Tween::KillAll(panel);
                        auto* g = n.GetComponent<engine::CanvasGroup>();
                        g->alpha = 0;
                        engine::Tween::FadeTo(g, 1, kShowSeconds * 0.7f).SetEase(engine::Ease::OutQuad);
                        // With reduced motion the panel only fades in; it does not spring.
                        if (Settings::ReducedMotion()) {
                            panel->SetLocalScale(1);
                            return;
                        }
                        panel->SetLocalScale(0.82f);
                        // OutBack runs a little past 1 before settling, which gives the spring.
                        // The fade above takes only 70% of the time, so the panel is already
                        // opaque while it settles.
                        engine::Tween::ScaleTo(panel, 1.f, kShowSeconds).SetEase(engine::Ease::OutBack);
                    }},
                   "Idle");
    anim->AddState("Hide",
                   {"Hide", kHideSeconds, [panel](Node& n) {
                        engine::Tween::KillAll(&n);
                        engine::Tween::KillAll(panel);
                        auto* g = n.GetComponent<engine::CanvasGroup>();
                        // No starting values are set here: a dialog hidden in the middle of its
                        // show goes on from the alpha and scale it had reached, without a jump.
                        engine::Tween::FadeTo(g, 0, kHideSeconds).SetEase(engine::Ease::InQuad);
                        engine::Tween::ScaleTo(panel, 0.9f, kHideSeconds).SetEase(engine::Ease::InQuad);
                    }});
    anim->AddTrigger("show", "Show");
    anim->AddTrigger("hide", "Hide");
    dialog->anim = anim;
    // The clip is looked up by name and dereferenced, so this has to stay after the Hide state is
    // added.
    dialog->hidingAnimation = *anim->GetClip("Hide");
    // The animator was enabled before it had states: a dialog built in place (not copied from a
    // template) starts idle, or it could never be shown.
    if (anim->GetCurrentStateName().empty())
        anim->Play("Idle");
}

// Builds root, fitting node, panel and ribbon in that order and returns the panel, which is where
// content belongs. The fitting scale and the animated scale sit on different nodes and multiply,
// so neither overwrites the other.
Node* Frame(Node* root, PelkDialog* dialog, const std::string& title, Vec2 size) {
    Node* fit = Node::Create("Fit", root);
    // The ribbon is centred on the panel's top edge, so half of it, 62, stands above. Counting
    // that half makes an 860 by 600 panel fit as 860 by 662, and a short window shrinks it enough
    // for the ribbon too.
    fit->size = size + Vec2{0, title.empty() ? 0 : kRibbonHeight / 2};
    fit->AddComponent<FitToScreen>();
    Node* panel = UiKit::MakePanel(fit, size);
    if (!title.empty()) {
        float w = std::min(size.x - 80, 640.f);
        Node* ribbon = Place(Node::Create("Ribbon", panel), {0, size.y / 2});
        ribbon->size = {w, kRibbonHeight};
        // Three layers from back to front: the shadow 10 down, the dark edge 6 down and the face
        // on top, so that 6 of the edge and 4 of the shadow show beneath the face.
        Shape(ribbon, engine::ImageShape::RoundedRect, {0, -10}, {w, kRibbonHeight}, Palette::Shadow, 40);
        Shape(ribbon, engine::ImageShape::RoundedRect, {0, -6}, {w, kRibbonHeight}, Palette::RibbonDark, 40);
        engine::Image* face =
            Shape(ribbon, engine::ImageShape::Gradient, {0, 0}, {w, kRibbonHeight}, Palette::Ribbon, 40);
        face->color2 = Palette::RibbonDark;
        // A long title stays on one line inside the ribbon: its letters shrink instead.
        engine::Node* text = UiKit::MakeTitle(ribbon, title, {0, 4}, Palette::OnDark)->GetNode();
        text->AddComponent<UiKit::ShrinkToWidth>()->maxWidth = w - 60;
    }
    Animate(root, dialog, panel);
    return panel;
}

Node* CloseButton(Node* panel, PelkDialog* dialog) {
    Node* button = UiKit::MakeIconButton(
        panel, Icon::Close, 104, ButtonStyle::Light, [dialog] { dialog->Close(); }, "CloseButton");
    // The button overhangs the corner a little: its centre is 34 inside the edges and its half
    // size is 52, so it stands out by 18 at the top and the right.
    return Place(button, {panel->size.x / 2 - 34, panel->size.y / 2 - 34});
}

// The message starts blank and its node is handed to the dialog. messageRoom is the height a text
// may take there: the button's top is at -280 + 120 + 62 = -98, the message's centre at 40, so 138
// less a gap of 10 leaves 128 below the centre, and twice that, 256, in all.
Node* BuildOk(Node* parent) {
    Node* root = Root(parent, "OkDialog");
    auto* dialog = root->AddComponent<OkPelkDialog>();
    Node* panel = Frame(root, dialog, "Info", {860, 560});
    dialog->title = panel->FindDescendant("Title");
    dialog->message = Message(panel, "", {0, 40});
    // Centred on the message's place, clear of the button's top.
    dialog->messageRoom = 2 * (40 - (-panel->size.y / 2 + 120 + kButtonHeight / 2) - 10);
    Place(UiKit::MakeButton(
              panel, "OK", {420, kButtonHeight}, ButtonStyle::Primary, [dialog] { dialog->OnOkClick(); },
              "OkButton"),
          {0, -panel->size.y / 2 + 120});
    return root;
}

Node* BuildYesNo(Node* parent) {
    Node* root = Root(parent, "YesNoDialog");
    QuestionBox(root, root->AddComponent<YesNoPelkDialog>(), "Pertanyaan", "", "Tidak", "Ya");
    return root;
}

Node* BuildQuitGame(Node* parent) {
    Node* root = Root(parent, "QuitGameDialog");
    auto* dialog = root->AddComponent<QuitGamePelkDialog>();
    dialog->enableAd = false;  // the player is leaving: no ad between them and the door
    QuestionBox(root, dialog, "Keluar", "Yakin ingin keluar?\nProgresmu sudah tersimpan.", "Batal", "Keluar");
    return root;
}

Node* BuildRateGame(Node* parent) {
    Node* root = Root(parent, "RateDialog");
    auto* dialog = root->AddComponent<RatePelkDialog>();
    Node* panel = QuestionBox(root, dialog, "Suka Sarumpa?",
                              "Beri kami bintang lima dan bantu teman-temanmu menemukan permainan ini!",
                              "Nanti", "Beri Nilai", 700);
    // QuestionBox put the message at 40; it moves down to make room for the row of stars at 175,
    // which is why this box is also 100 higher than the default.
    dialog->message->localPosition.y = -10;
    for (int i = 0; i < 5; ++i)
        UiKit::MakeIcon(panel, Icon::Star, 92, Palette::Coin)->localPosition = {(i - 2) * 110.f, 175, 0};
    return root;
}

// Music and sound, the text size, high contrast and reduced motion; each button says its state and
// changes it at once.
Node* BuildSettings(Node* parent) {
    Node* root = Root(parent, "SettingsDialog");
    auto* dialog = root->AddComponent<PelkDialog>();
    dialog->dialogType = DialogType::Settings;
    Node* panel = Frame(root, dialog, "Pengaturan", {860, 1160});
    CloseButton(panel, dialog);
    const float top = panel->size.y / 2;
    SoundSwitches(panel, top - 200);

    // The label functions read the setting each time they are called, so the same function gives
    // the text at opening and the text after a change.
    auto onOff = [](bool on) { return std::string(on ? "Nyala" : "Mati"); };
    auto textSize = [] { return "Ukuran teks: " + std::to_string(Settings::TextSize()) + "%"; };
    auto contrast = [onOff] { return "Kontras tinggi: " + onOff(Settings::HighContrast()); };
    auto motion = [onOff] { return "Kurangi gerakan: " + onOff(Settings::ReducedMotion()); };
    struct Row {
        std::function<std::string()> label;
        std::function<void()> change;
        const char* name;
    };
    const Row rows[] = {
        {textSize, [] { Settings::SetTextSize(Settings::NextTextSize(Settings::TextSize())); },
         "TextSizeButton"},
        {contrast, [] { Settings::SetHighContrast(!Settings::HighContrast()); }, "ContrastButton"},
        {motion, [] { Settings::SetReducedMotion(!Settings::ReducedMotion()); }, "MotionButton"},
    };
    float y = top - 430;
    for (const Row& row : rows) {
        Node* button = Place(UiKit::MakeButton(panel, row.label(), {kWideButton + 120, kButtonHeight},
                                               ButtonStyle::Secondary, nullptr, row.name),
                             {0, y});
        engine::Text* label = UiKit::ButtonLabel(button);
        // The row is captured by value because the table is gone once this builder returns, while
        // the handler lives on with the button. The handler is added here rather than passed to
        // MakeButton because it needs the label of the finished button. The change has to come
        // before the label is read again, or the button would show the old state.
        button->GetComponent<engine::Button>()->onClick.Add([dialog, row, label] {
            dialog->PlayButton();
            row.change();
            if (label)
                label->text = row.label();
        });
        y -= 160;
    }
    Place(UiKit::MakeButton(
              panel, "Selesai", {kWideButton, kButtonHeight}, ButtonStyle::Primary,
              [dialog] { dialog->Close(); }, "DoneButton"),
          {0, y - 20});
    return root;
}

Node* BuildPause(Node* parent) {
    Node* root = Root(parent, "PauseDialog");
    // The layout is a function of its own, so it can also be built for a dialog derived from
    // PausePelkDialog.
    PausePanel(root, root->AddComponent<PausePelkDialog>());
    return root;
}

void PausePanel(Node* root, PausePelkDialog* dialog) {
    Node* panel = Frame(root, dialog, "Jeda", {800, 1140});
    // CloseButton wires a plain Close, which is removed here so that the cross does just what
    // "Lanjutkan" does. Without the Clear, both handlers would run on one tap.
    CloseButton(panel, dialog)->GetComponent<engine::Button>()->onClick.Clear();
    panel->Find("CloseButton")->GetComponent<engine::Button>()->onClick.Add([dialog] {
        dialog->OnContinueClick();
    });

    float top = panel->size.y / 2;
    SoundSwitches(panel, top - 200);

    struct Row {
        const char* label;
        ButtonStyle style;
        void (PausePelkDialog::*action)();
        const char* name;
    };
    const Row rows[] = {
        {"Lanjutkan", ButtonStyle::Primary, &PausePelkDialog::OnContinueClick, "ContinueButton"},
        {"Cara Bermain", ButtonStyle::Secondary, &PausePelkDialog::OnHowToPlayClick, "HowToButton"},
        {"Pengaturan", ButtonStyle::Secondary, &PausePelkDialog::OnSettingsClick, "SettingsButton"},
        {"Menu", ButtonStyle::Secondary, &PausePelkDialog::OnMenuClick, "MenuButton"},
        {"Keluar", ButtonStyle::Neutral, &PausePelkDialog::OnQuitClick, "QuitButton"}};
    // With a height of 1140 the five buttons run from 150 down to -450 in steps of 150, and the
    // last one ends 58 above the foot. Another row needs a higher panel.
    float y = top - 420;
    for (const Row& row : rows) {
        // Copied out of the row, since the click handler outlives the table.
        auto action = row.action;
        Place(UiKit::MakeButton(
                  panel, row.label, {kWideButton, kButtonHeight}, row.style,
                  [dialog, action] { (dialog->*action)(); }, row.name),
              {0, y});
        y -= 150;
    }
}

Node* BuildRewardedVideo(Node* parent) {
    Node* root = Root(parent, "RewardedVideoDialog");
    auto* dialog = root->AddComponent<RewardedVideoPelkDialog>();
    Node* panel = Frame(root, dialog, "Hadiah!", {820, 860});
    // A glow behind the coin.
    Node* glow = Place(Node::Create("Glow", panel), {0, 150});
    for (int i = 0; i < 3; ++i) {
        // Discs of 330, 270 and 210, each more opaque than the one before and lying over it, so
        // the glow is strongest near the coin.
        float d = 330 - i * 60.f;
        Shape(glow, engine::ImageShape::Circle, {0, 0}, {d, d}, Palette::Coin.WithAlpha(0.14f + i * 0.08f));
    }
    UiKit::MakeIcon(panel, Icon::Coin, 200, Palette::Coin)->localPosition = {0, 150, 0};
    engine::Text* amount = UiKit::MakeText(panel, "x0", 96, Palette::CoinDark, true, {0, -30});
    amount->GetNode()->name = "Amount";
    dialog->amountText = amount->GetNode();
    dialog->messageText = Message(panel, "Kamu mendapatkan {0} koin!", {0, -130});
    Place(UiKit::MakeButton(
              panel, "Ambil", {kWideButton, kButtonHeight}, ButtonStyle::Primary,
              [dialog] { dialog->Claim(); }, "ClaimButton"),
          {0, -panel->size.y / 2 + 120});
    return root;
}

// Puts all pages on one panel with only the first active, and gives the dialog two parallel lists:
// tabContents[i] is the page that tabButtons[i] opens. The dots belong to the pages, the tap
// targets and the next button to the panel, so those stay when the page changes.
Node* BuildHowToPlay(Node* parent) {
    Node* root = Root(parent, "HowToPlayDialog");
    auto* dialog = root->AddComponent<TabPelkDialog>();
    Node* panel = Frame(root, dialog, "Cara Bermain", {880, 1100});
    CloseButton(panel, dialog);
    struct Page {
        const char* text;
        void (*picture)(Node*, Vec2);
    };
    // A further page needs only a row here: the count, the dots, the tabs and the next button's
    // wording all follow from the table.
    const Page pages[] = {
        {"Geser jarimu melewati huruf-huruf untuk membentuk kata, atau ketik hurufnya lalu tekan Enter.",
         SwipePicture},
        {"Kata benar yang tidak ada di papan menjadi kata bonus. Kumpulkan untuk mendapat koin (tombol 3)!",
         BonusPicture},
        {"Buntu? Pakai petunjuk (tombol 1) untuk membuka satu huruf, atau buka kotak pilihanmu (tombol 2). "
         "Spasi mengacak huruf.",
         HintPicture},
    };
    int count = static_cast<int>(std::size(pages));
    // At -325 in this 1100 high panel. The message box ends at -300 and the lit dot, 30 across,
    // begins at -310, so even a text filling its box stays clear of the dots.
    float dotsY = -panel->size.y / 2 + 225;
    for (int i = 0; i < count; ++i) {
        Node* page = Node::Create("Page" + std::to_string(i + 1), panel);
        pages[i].picture(page, {0, 150});
        // Between the picture and the dots: a larger text size wraps within this box.
        Message(page, pages[i].text, {0, -185})->size = {panel->size.x - 140, 230};
        Dots(page, count, i, dotsY);
        page->SetActive(i == 0);
        dialog->tabContents.push_back(page);
        // The dots are the tabs: generous invisible targets over them.
        Node* tab =
            Place(Node::Create("Tab" + std::to_string(i + 1), panel), {(i - (count - 1) / 2.f) * 56, dotsY});
        // As wide as the distance between dots, so neighbouring targets meet without overlapping.
        tab->size = {56, UiKit::kMinTapSize};
        tab->AddComponent<engine::Button>()->onClick.Add([dialog, i] { dialog->SetCurrentTab(i); });
        dialog->tabButtons.push_back(tab);
    }
    Node* next = UiKit::MakeButton(panel, "Lanjut", {kWideButton, kButtonHeight}, ButtonStyle::Primary,
                                   nullptr, "NextButton");
    Place(next, {0, -panel->size.y / 2 + 120});
    engine::Text* label = UiKit::ButtonLabel(next);
    // On the last page the button closes the dialog, and its wording says so: with three pages,
    // index 2 gives 2 + 1 < 3, which is false, hence "Main!".
    auto relabel = [dialog, label, count] {
        label->text = dialog->currentTab + 1 < count ? "Lanjut" : "Main!";
    };
    next->GetComponent<engine::Button>()->onClick.Add([dialog, count, relabel] {
        if (dialog->currentTab + 1 < count) {
            // The page changes first, because relabel reads currentTab.
            dialog->SetCurrentTab(dialog->currentTab + 1);
            relabel();
        } else {
            dialog->Close();
        }
    });
    // A tap on a dot changes the page too, so the next button's wording has to follow there as
    // well. This listener is added after the one that switches the page, whose result it reads.
    for (Node* tab : dialog->tabButtons)
        tab->GetComponent<engine::Button>()->onClick.Add(relabel);
    return root;
}

// Passes the builder functions, not finished nodes. Dialog kinds not named here need a SetTemplate
// call of their own from the scene that uses them.
void InstallCommon(DialogController& controller) {
    controller.SetTemplate(DialogType::Ok, BuildOk);
    controller.SetTemplate(DialogType::YesNo, BuildYesNo);
    controller.SetTemplate(DialogType::QuitGame, BuildQuitGame);
    controller.SetTemplate(DialogType::RateGame, BuildRateGame);
    controller.SetTemplate(DialogType::Pause, BuildPause);
    controller.SetTemplate(DialogType::Settings, BuildSettings);
    controller.SetTemplate(DialogType::RewardedVideo, BuildRewardedVideo);
    controller.SetTemplate(DialogType::HowtoPlay, BuildHowToPlay);
}

void AddMenuAndRate(engine::Node* panel, PelkDialog* dialog) {
    // Two buttons 290 wide at -155 and 155 leave a gap of 20 and reach 300 to either side, so the
    // panel must be wider than 600 and keep its foot free.
    const float foot = -panel->size.y / 2 + 120;
    UiKit::MakeButton(
        panel, "Menu", {290, 116}, UiKit::ButtonStyle::Secondary,
        [dialog] {
            if (!dialog->IsShowing())  // a tap during the hide
                return;
            // Closing comes first, so that a second tap during the hide is stopped by the check
            // above and the scene is not loaded twice. The rate button below leaves the dialog
            // open.
            dialog->Close();
            dialog->PlayButton();
            CUtils::LoadScene(Scenes::kLevelSelection, true);
        },
        "Menu")
        ->localPosition = {-155, foot, 0};
    UiKit::MakeButton(
        panel, "Beri Nilai", {290, 116}, UiKit::ButtonStyle::Neutral,
        [dialog] {
            if (!dialog->IsShowing())  // a tap during the hide, after next or menu
                return;
            dialog->PlayButton();
            CUtils::RateGame(false);
        },
        "Rate")
        ->localPosition = {155, foot, 0};
}
}  // namespace DialogTemplates
