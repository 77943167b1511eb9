#pragma once
// The game's look, shared by every screen: palette, type sizes, and builders for the pieces screens
// are made of (backgrounds, panels, buttons, icon buttons, coin badge, texts). Everything is drawn
// with the engine's shapes, so the game needs no picture assets.
//
// Buttons made here play no sound by themselves: dialog handlers play the click as part of their
// action; other screen buttons wrap their handler in WithClickSound.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"

namespace engine {
class Button;
class Image;
class LineRenderer;
class Text;
}  // namespace engine

namespace UiKit {

// Palette: deep teal to indigo backgrounds, cream panels, a warm orange accent, coin gold.
namespace Palette {
inline const engine::Color BackgroundTop = engine::Color::Hex(0x17606b);
inline const engine::Color BackgroundBottom = engine::Color::Hex(0x272b66);
inline const engine::Color Panel = engine::Color::Hex(0xfff7e8);
inline const engine::Color PanelEdge = engine::Color::Hex(0xf0dfc0);
inline const engine::Color Ink = engine::Color::Hex(0x3a2e4a);      // text on cream
inline const engine::Color InkSoft = engine::Color::Hex(0x7d6e86);  // secondary text on cream
inline const engine::Color Primary = engine::Color::Hex(0xff9440);
inline const engine::Color PrimaryDark = engine::Color::Hex(0xea6a1c);
inline const engine::Color Secondary = engine::Color::Hex(0x35b7a6);
inline const engine::Color SecondaryDark = engine::Color::Hex(0x218e82);
inline const engine::Color Neutral = engine::Color::Hex(0x8f9bb8);
inline const engine::Color NeutralDark = engine::Color::Hex(0x6a7594);
inline const engine::Color Coin = engine::Color::Hex(0xffcd3c);
inline const engine::Color CoinDark = engine::Color::Hex(0xe39a10);
inline const engine::Color Ribbon = engine::Color::Hex(0x5b4fc9);
inline const engine::Color RibbonDark = engine::Color::Hex(0x4238a3);
inline const engine::Color Shadow = engine::Color::Hex(0x0b0f2a, 0.30f);
inline const engine::Color Backdrop = engine::Color::Hex(0x080b22, 0.62f);
inline const engine::Color ToastBack = engine::Color::Hex(0x1e2138, 0.94f);
inline const engine::Color OnDark = engine::Color::White();
inline const engine::Color Focus = engine::Color::Hex(0x2f7dff);  // the keyboard's focus ring
}  // namespace Palette

// Type sizes in canvas units (the canvas is 1080 wide).
namespace FontSize {
inline constexpr float Title = 76;
inline constexpr float Heading = 60;
inline constexpr float Body = 46;
inline constexpr float Button = 52;
inline constexpr float Small = 38;
}  // namespace FontSize

// The smallest side of anything tappable, in canvas units.
inline constexpr float kMinTapSize = 96;

enum class ButtonStyle {
    Primary,    // the one main action: orange
    Secondary,  // other actions: teal
    Neutral,    // cancel, no: grey-blue
    Light,      // on dark backgrounds: cream with ink text
};

enum class Icon {
    Pause,
    Play,
    Close,
    Back,
    Hint,
    Levels,
    Home,
    Music,
    Sound,
    Shuffle,
    Coin,
    Question,
    Star,
    Check,
    Share,
    Video,
    Flag,
    Target,
    Lock,
    Forward,
    List,
    Gear
};

// Keeps a node the size of its parent (the canvas height follows the window).
class StretchToParent : public engine::Behaviour {
  public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

// Keeps a node as wide as its parent (a header bar on a canvas whose width follows the window).
class StretchWidth : public engine::Behaviour {
  public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

// Keeps `node` `inset` canvas units in from its parent's left or right edge on any width.
engine::Node* PinToSide(engine::Node* node, engine::SideAnchor side, float inset);

// Keeps a one-line text within `maxWidth` by shrinking its letters, whatever text it is given.
class ShrinkToWidth : public engine::Behaviour {
  public:
    float maxWidth = 0;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
    std::string _fitted;
    float _fullSize = 0;
    float _appliedSize = 0;
    float _fittedScale = 1;
};

// Keeps an icon before a button's label at the gap it was built with as the label grows with the
// text size, so that the icon does not stand on the first letters.
class IconBeforeLabel : public engine::Behaviour {
  public:
    engine::Node* icon = nullptr;
    engine::Text* label = nullptr;
    static constexpr float kMinGap = 12;
    float iconSize = 0;
    float gap = 0;       // as built
    float leftmost = 0;  // the icon's centre stops here, near the plate's edge
    void Update() override;
};

// Scales a button's node to 0.95 while it is held, and back when released; brightens it under a
// resting mouse and, after a moment there, shows its hover label; rings it while it has the
// keyboard's focus (KeyFocus).
class PressScale : public engine::Behaviour {
  public:
    static constexpr float kLabelDelay = 0.6f;  // seconds of hovering before the label shows
    float pressedScale = 0.95f;
    bool isDefault = false;  // Enter presses it while no button has the focus (the primary button)
    bool focused = false;
    std::string hoverLabel;  // for a button that shows only an icon: what it does, and its key
    void Update() override;
    bool IsHovered() const { return _hoverSeconds > 0; }

  private:
    void ShowRing();
    void ShowHover(bool hovered, bool pressable);
    void KeepLabelOnScreen();
    // The corner radius of the plate's outline grown by `pad` (half on each side).
    float PlateCorner(float pad) const;
    float _current = 1;
    float _hoverSeconds = 0;
    bool _labelDismissed = false;  // pressed since the mouse came: no label until it leaves
    engine::Node* _ring = nullptr;
    engine::Node* _glow = nullptr;
    engine::Node* _label = nullptr;
};
// Gives the icon-only button `button` its hover label; the second form names buttons under `root`.
void SetHoverLabel(engine::Node* button, const std::string& label);
void SetHoverLabels(engine::Node* root, std::initializer_list<std::pair<const char*, const char*>> labels);

// Full-screen soft gradient with a few faint circles; first child of a screen.
engine::Node* MakeBackground(engine::Node* parent);
// A dark veil the size of its parent that takes the taps meant for what lies under it.
engine::Image* MakeBackdrop(engine::Node* parent, const std::string& name);

// A text label; boxWidth 0 means unbounded (one line).
engine::Text* MakeText(engine::Node* parent, const std::string& text, float size, engine::Color color,
                       bool bold = false, engine::Vec2 at = {}, float boxWidth = 0,
                       engine::TextAlign align = engine::TextAlign::Center);
engine::Text* MakeTitle(engine::Node* parent, const std::string& text, engine::Vec2 at = {},
                        engine::Color color = Palette::Ink);

// A rounded cream panel with a soft shadow. Returns the panel node; add the content under it.
// A plain shape (rect, rounded rect, circle, ring) of one colour; the building block of the others.
engine::Image* MakeShape(engine::Node* parent, const std::string& name, engine::ImageShape shape,
                         engine::Vec2 at, engine::Vec2 size, engine::Color color, float corner = 0);
// A polyline of `width` through `points` (local units, round ends); for strokes no shape draws.
engine::LineRenderer* MakeLine(engine::Node* parent, const std::vector<engine::Vec2>& points, float width,
                               engine::Color color, const std::string& name = "Line");
engine::Node* MakePanel(engine::Node* parent, engine::Vec2 size, const std::string& name = "Panel");

// A pill button with a label. The node is the tap target (never smaller than kMinTapSize high).
engine::Node* MakeButton(engine::Node* parent, const std::string& label, engine::Vec2 size, ButtonStyle style,
                         std::function<void()> onClick, const std::string& name = "Button");
// A round button showing an icon.
engine::Node* MakeIconButton(engine::Node* parent, Icon icon, float diameter, ButtonStyle style,
                             std::function<void()> onClick, const std::string& name = "IconButton");
// A round two-state switch: children "On" (teal, the icon) and "Off" (grey, the icon struck through).
// The caller adds the behaviour that flips them (MusicToggle, SoundToggle).
engine::Node* MakeToggle(engine::Node* parent, Icon icon, float diameter, const std::string& name = "Toggle");
// The icon alone, drawn with shapes in a square of `size`.
engine::Node* MakeIcon(engine::Node* parent, Icon icon, float size, engine::Color color);

// A dark pill with a coin and the balance; it follows the balance as it changes.
engine::Node* MakeCoinBadge(engine::Node* parent, engine::Vec2 at = {});
// The width a header's centred title has between the corner button and the coin badge (pinned 150
// in from the right edge, its coin 287 in) on the narrowest canvas, with some air on both sides.
inline constexpr float kHeaderTitleWidth = 1080 - 2 * (287 + 24);

// Lets a button be tapped or not; one that cannot fades to `spentAlpha`, so it looks spent.
void SetPressable(engine::Button* button, bool pressable, float spentAlpha);
// The label of a button made by MakeButton (nullptr for other nodes).
engine::Text* ButtonLabel(engine::Node* button);
// An icon at `iconX` before the label of `button` (made by MakeButton, its label placed), kept at that
// gap from the label's first letter whatever the text size.
engine::Node* MakeLabelIcon(engine::Node* button, Icon icon, float size, engine::Color color, float iconX);

// The text with no-break spaces where a line must not break: before a number ("level 5") and before
// the last word ("5 kali"), so that neither a number nor one last word stands alone on a line.
std::string KeepTogether(const std::string& text);
// Plays the default click before running `action`.
std::function<void()> WithClickSound(std::function<void()> action);

}  // namespace UiKit
