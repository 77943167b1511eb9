#pragma once
// The templates of the dialogs every screen has, and the pieces dialog templates are built from.
//
//   engine::Node* BuildWinDialog(engine::Node* parent) {
//       engine::Node* node = DialogTemplates::Root(parent, "WinDialog");
//       auto* dialog = node->AddComponent<WinPelkDialog>();
//       engine::Node* panel = DialogTemplates::Frame(node, dialog, "LEVEL 1", {860, 900});
//       ... buttons under panel ...
//       return node;
//   }
#include <string>

#include "platform/Math.h"
#include "platform/scene/Template.h"

class DialogController;
class PelkDialog;
class PausePelkDialog;

namespace DialogTemplates {

inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.2f;

// The dialog's top node (fills the screen, draws nothing; the scene's backdrop dims behind it).
engine::Node* Root(engine::Node* parent, const std::string& name);
// The animator ("Idle", "show" pops the panel in, "hide" shrinks and fades it) and hidingAnimation.
// Call after adding the dialog component; `panel` is the part that pops.
void Animate(engine::Node* root, PelkDialog* dialog, engine::Node* panel);
// A cream panel of `size` centred on the screen, with a title ribbon when `title` is not empty, and
// its animation. Returns the panel; content goes under it (y up, 0 at the centre).
engine::Node* Frame(engine::Node* root, PelkDialog* dialog, const std::string& title, engine::Vec2 size);
// The round close button at the panel's top right corner.
engine::Node* CloseButton(engine::Node* panel, PelkDialog* dialog);

engine::Node* BuildOk(engine::Node* parent);
engine::Node* BuildYesNo(engine::Node* parent);
engine::Node* BuildQuitGame(engine::Node* parent);
engine::Node* BuildRateGame(engine::Node* parent);
engine::Node* BuildPause(engine::Node* parent);
// The pause panel's content for a pause dialog already on `root` (the daily screen's has its own).
void PausePanel(engine::Node* root, PausePelkDialog* dialog);
engine::Node* BuildRewardedVideo(engine::Node* parent);
// The word-wheel how-to-play panel: three pages (swipe, extra words, hints).
engine::Node* BuildHowToPlay(engine::Node* parent);

// Sets the templates above on a scene's controller.
void InstallCommon(DialogController& controller);

// The "Menu" (the level map) and "Beri Nilai" (the store page) buttons along the foot of a win dialog's
// `panel` (both boards'); a tap while `dialog` hides does nothing.
void AddMenuAndRate(engine::Node* panel, PelkDialog* dialog);

}  // namespace DialogTemplates
