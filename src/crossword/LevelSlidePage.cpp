/*
 * Gathers a page's level buttons and renumbers them for the chapter the page is to show, waking
 * itself first if it has none.
 */
#include "crossword/LevelSlidePage.h"

#include "crossword/LevelButton.h"
#include "platform/scene/Node.h"

namespace Orvane {

void LevelSlidePage::Awake() {
    _levelButtons.clear();
    GetNode()->GetComponentsInChildren(_levelButtons, true);
}

void LevelSlidePage::SetIndex(int page) {
    if (_levelButtons.empty())
        Awake();
    // Page 2 gives its 30 buttons levels 60 to 89.
    for (std::size_t i = 0; i < _levelButtons.size(); ++i)
        _levelButtons[i]->SetIndexAndUpdateUI(page * ITEM_PER_PAGE + static_cast<int>(i));
}

}  // namespace Orvane
