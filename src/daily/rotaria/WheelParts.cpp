/*
 * Fills in the wheel's visible parts from the data held by GameController, which they reach
 * through its shared _ins pointer. PieceObject copies one table entry into a slice, Stopper turns
 * pin contacts into ticks and header updates, and UIProfileController switches the counter panel's
 * elements to match the kinds on the wheel. Each part does without the controller if there is
 * none, so the controller must exist before the pieces are filled or the panel starts.
 */
#include "daily/rotaria/WheelParts.h"

#include "platform/scene/Node.h"
#include "shell/Sound.h"
#include "shell/UiKit.h"

namespace Rotaria {

void PieceObject::SetValues(int pieceNo) {
    index = pieceNo;
    GameController* game = GameController::_ins;
    const GameController::PieceFeatures* piece = game ? game->Piece(pieceNo) : nullptr;
    if (!piece)
        return;
    if (backgroundImage) {
        // A custom list shorter than the wheel is allowed: pieces past its end keep their own
        // colour.
        bool custom =
            game->useCustomBackgrounds && pieceNo < static_cast<int>(game->CustomBackgrounds.size());
        engine::Color color =
            custom ? game->CustomBackgrounds[static_cast<std::size_t>(pieceNo)] : piece->backgroundColor;
        std::vector<engine::LineRenderer*> strokes;
        backgroundImage->GetComponentsInChildren(strokes, true);
        for (engine::LineRenderer* stroke : strokes)
            stroke->color = color;
    }
    rewardCategory = piece->rewardCategory;
    if (rewardAmount)
        rewardAmount->SetText(std::to_string(piece->rewardAmount));
    UiKit::Icon icon = piece->rewardIcon;
    // An entry for the category replaces the piece's own icon. The loop runs to the end, so the
    // last of several matching entries wins.
    for (const GameController::CategoryIcons& entry : game->categoryIcons) {
        if (entry.category == piece->rewardCategory)
            icon = entry.rewardIcon;
    }
    if (rewardIcon) {
        // An icon node without a width gets 70 as its size.
        float size = rewardIcon->size.x > 0 ? rewardIcon->size.x : 70;
        UiKit::MakeIcon(rewardIcon, icon, size,
                        icon == UiKit::Icon::Coin ? UiKit::Palette::Coin : UiKit::Palette::OnDark);
    }
}

void Stopper::Start() {
    if (!anim)
        anim = GetComponent<engine::Animator>();
    if (auto* trigger = GetComponent<engine::Trigger2D>()) {
        // The handlers capture this, so their ids are kept for OnDestroy to remove them; otherwise
        // the trigger could call into a destroyed pointer.
        _enterId = trigger->onTriggerEnter.Add([this](engine::Trigger2D* other) { OnEnter(other); });
        _exitId = trigger->onTriggerExit.Add([this](engine::Trigger2D* other) { OnExit(other); });
    }
}

void Stopper::OnDestroy() {
    if (auto* trigger = GetComponent<engine::Trigger2D>()) {
        trigger->onTriggerEnter.Remove(_enterId);
        trigger->onTriggerExit.Remove(_exitId);
    }
}

void Stopper::OnEnter(engine::Trigger2D* other) {
    if (!other || other->GetNode()->tag != kPinTag)
        return;
    ++ticks;
    if (anim)
        anim->SetBool("isPlay", true);
    Sound::PlayClip(tickSound);
    // The pin sits somewhere below its piece in the node tree, so the search goes upwards to find
    // whose amount to show.
    auto* piece = other->GetNode()->GetComponentInParent<PieceObject>();
    if (piece && GameController::_ins)
        GameController::_ins->ShowHeader(piece->index);
}

void Stopper::OnExit(engine::Trigger2D* other) {
    if (!other || other->GetNode()->tag != kPinTag)
        return;
    if (anim)
        anim->SetBool("isPlay", false);
}

// The two overloads bridge enums that number energy and life differently: 2 is Energy here and
// Life on the wheel. Each table must follow its own enum's order, and a value outside it gives an
// empty name.
std::string UIProfileController::NameOf(RewardType type) {
    static const char* names[] = {"None", "Gold", "Energy", "Life", "Gem1", "Gem2", "Gem3", "Gem4", "Money"};
    int i = static_cast<int>(type);
    return i >= 0 && i < 9 ? names[i] : "";
}

std::string UIProfileController::NameOf(GameController::RewardEnum type) {
    static const char* names[] = {"None", "Gold", "Life", "Energy", "Gem1", "Gem2", "Gem3", "Gem4", "Money"};
    int i = static_cast<int>(type);
    return i >= 0 && i < 9 ? names[i] : "";
}

void UIProfileController::Start() {
    GameController* game = GameController::_ins;
    if (!game)
        return;
    for (std::size_t i = 0; i < game->PiecesOfWheel.size(); ++i) {
        GameController::RewardEnum category = game->PiecesOfWheel[i].rewardCategory;
        if (category == GameController::RewardEnum::None) {
            // An empty piece hides the element at its own position in the list, whereas the other
            // kinds are looked up by name below. Elements that neither case touches keep the state
            // they had.
            if (i < UIProfileElements.size() && UIProfileElements[i].UIElement)
                UIProfileElements[i].UIElement->SetActive(false);
            continue;
        }
        for (Element& element : UIProfileElements) {
            if (NameOf(element.rewardType) == NameOf(category) && element.UIElement)
                element.UIElement->SetActive(true);
        }
    }
}

}  // namespace Rotaria
