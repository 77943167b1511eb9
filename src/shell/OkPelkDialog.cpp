#include "shell/OkPelkDialog.h"

void OkPelkDialog::OnOkClick() {
    // A second tap during the hide must not run the listener again.
    if (!IsShowing())
        return;
    if (onOkClick)
        onOkClick();
    PlayButton();
    Close();
}
