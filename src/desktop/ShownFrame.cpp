/*
 * Swaps the newly shown list for the kept one.
 */
#include "desktop/ShownFrame.h"

#include <utility>

namespace desktop {

void ShownFrame::Shown(engine::DrawList& list) {
    std::swap(list, _shown);
    _valid = true;
    ++_presents;
}

}  // namespace desktop
