#include "shell/TabPelkDialog.h"

#include "platform/scene/Node.h"

void TabPelkDialog::TabChanged(int index) {
    PlayButton();
    currentTab = index;
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i) {
        TabVisible(i);
        if (i == index)
            TabSelected(i);
        else
            TabUnselected(i);
    }
}

void TabPelkDialog::SetCurrentTab(int index) {
    if (index != currentTab)
        TabChanged(index);
}

void TabPelkDialog::TabSelected(int index) {
    if (index < static_cast<int>(tabContents.size()) && tabContents[index])
        tabContents[index]->SetActive(true);
}

void TabPelkDialog::TabUnselected(int index) {
    if (index < static_cast<int>(tabContents.size()) && tabContents[index])
        tabContents[index]->SetActive(false);
}
