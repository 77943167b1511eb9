#pragma once
// A dialog with tabs: one button and one content page per tab.
#include <string>
#include <vector>

#include "shell/PelkDialog.h"

class TabPelkDialog : public PelkDialog {
  public:
    std::vector<engine::Node*> tabButtons;
    std::vector<engine::Node*> tabContents;
    std::vector<engine::Node*> tabNameObjects;
    std::vector<std::string> tabName;
    int currentTab = 0;

    // The mouse wheel turns the pages as their tab buttons do.
    void Update() override;
    void TabChanged(int index);
    void SetCurrentTab(int index);
    virtual void TabVisible(int index) {}
    virtual void TabSelected(int index);
    virtual void TabUnselected(int index);
};
