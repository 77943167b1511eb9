#pragma once
// One wheel layout, chosen by the number of letters.
struct PanSetting {
    float scale = 1;           // factor on the wheel image's size
    float letterRadius = 150;  // radius of the letter circle, in the wheel's local units
    float letterScale = 1;     // scale of each letter object
};
