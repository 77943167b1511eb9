/*
 * Scales the bar in x to current / target, held within 0 and 1, so 30 of 40 gives 0.75; a zero
 * target leaves the last width.
 */
#include "wordwheel/NewProgressBar.h"

#include <algorithm>

void NewProgressBar::UpdateUI() {
    if (target == 0 || !mainProgressBar)
        return;
    mainProgressBar->localScale.x = std::clamp(current / target, 0.f, 1.f);
}
