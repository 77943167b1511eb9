#include "shell/OkPelkDialog.h"

void OkPelkDialog::OnOkClick() {
    if (onOkClick)
        onOkClick();
    PlayButton();
    Close();
}
