#include "crossword/ClassicLineDrawer.h"

#include "crossword/ClassicPan.h"
#include "crossword/ClassicWordRegion.h"

ClassicLineDrawer::~ClassicLineDrawer() {
    if (instance == this)
        instance = nullptr;
}

void ClassicLineDrawer::RefreshLetterPositions() {
    if (ClassicPan::instance)
        ClassicPan::instance->RefreshLetterPositions();
}

void ClassicLineDrawer::SendAnswer(const std::string& word) {
    if (ClassicWordRegion::instance)
        ClassicWordRegion::instance->CheckAnswer(word);
}
