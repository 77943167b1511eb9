/*
 * Unregisters the drawer on destruction, unless a newer one has replaced it.
 */
#include "crossword/ClassicLineDrawer.h"

ClassicLineDrawer::~ClassicLineDrawer() {
    if (instance == this)
        instance = nullptr;
}
