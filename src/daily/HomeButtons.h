#pragma once
// Small buttons of the home screen that other screens may carry too. Each plays the default click
// (MyButton) before its action.
#include "shell/TButton.h"

// Goes to a scene.
class ButtonPlay : public MyButton {
  public:
    int gotoIndex = 1;
    bool useScreenFader = true;
    void OnClick() override;
};

// Opens the pause dialog.
class ButtonPause : public MyButton {
  public:
    void OnClick() override;
};

// Opens the store's rating page.
class ButtonRate : public MyButton {
  public:
    void OnClick() override;
};
