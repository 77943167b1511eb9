/*
 * Switches a dialog's pages from its tab buttons or the mouse wheel. A wheel step invokes the
 * neighbouring button's click event instead of calling TabChanged, so the listeners there run as
 * they do for a click. TabChanged stores the new index before it calls the virtual hooks.
 */
#include "shell/TabPelkDialog.h"

#include "platform/input/Input.h"
#include "platform/scene/Button.h"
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

void TabPelkDialog::Update() {
    PelkDialog::Update();
    if (!InFront())
        return;
    engine::Input& input = engine::Input::Get();
    for (int key : {engine::kKeyWheelDown, engine::kKeyWheelUp}) {
        if (!input.GetKeyDown(key))
            continue;
        input.UseKey(key);
        // Pages do not wrap round: with three tabs, down from 2 gives 3 and up from 0 gives -1,
        // and both are passed over.
        const int next = currentTab + (key == engine::kKeyWheelDown ? 1 : -1);
        if (next < 0 || next >= static_cast<int>(tabButtons.size()) ||
            !tabButtons[static_cast<std::size_t>(next)])
            continue;
        if (auto* button = tabButtons[static_cast<std::size_t>(next)]->GetComponent<engine::Button>())
            button->onClick.Invoke();
    }
}

void TabPelkDialog::SetCurrentTab(int index) {
    if (index != currentTab)
        TabChanged(index);
}

void TabPelkDialog::TabSelected(int index) {
    // A tab may lack a page: the list can be shorter than tabButtons or hold a null.
    if (index < static_cast<int>(tabContents.size()) && tabContents[index])
        tabContents[index]->SetActive(true);
}

void TabPelkDialog::TabUnselected(int index) {
    if (index < static_cast<int>(tabContents.size()) && tabContents[index])
        tabContents[index]->SetActive(false);
}
