/*
 * Reads and writes the settings directly in the preference store and works out the colours of the
 * high-contrast theme. Each setter stores its value and calls Apply, which sets the global text
 * scale and raises the version. ContrastTint compares that version with the last one it saw and
 * recolours its image only when they differ.
 */
#include "shell/Settings.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/store/PrefStore.h"

namespace {

engine::PrefStore& Store() {
    return engine::PrefStore::Main();
}

// Undoes the sRGB gamma of a channel between 0 and 1, since luminance is a sum of linear light.
float Linear(float channel) {
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

int Settings::TextSize() {
    const int stored = Store().GetInt(kTextSizeKey, 100);
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), stored) != std::end(kTextSizes) ? stored
                                                                                                   : 100;
}

void Settings::SetTextSize(int percent) {
    Store().SetInt(kTextSizeKey, percent);
    Apply();
}

int Settings::NextTextSize(int percent) {
    const auto at = std::find(std::begin(kTextSizes), std::end(kTextSizes), percent);
    // 100 gives 125, 150 wraps to 100, and a size not in the list also gives 100. The end tests
    // come first so that at + 1 is never read past the array.
    return at == std::end(kTextSizes) || at + 1 == std::end(kTextSizes) ? kTextSizes[0] : *(at + 1);
}

bool Settings::HighContrast() {
    return Store().GetInt(kHighContrastKey, 0) == 1;
}

void Settings::SetHighContrast(bool on) {
    Store().SetInt(kHighContrastKey, on ? 1 : 0);
    Apply();
}

bool Settings::ReducedMotion() {
    return Store().GetInt(kReducedMotionKey, 0) == 1;
}

void Settings::SetReducedMotion(bool on) {
    Store().SetInt(kReducedMotionKey, on ? 1 : 0);
    Apply();
}

void Settings::Apply() {
    engine::Text::sizeScale = static_cast<float>(TextSize()) / 100;
    ++_version;
}

float Settings::ContrastRatio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color Settings::DarkForWhiteText(engine::Color color) {
    // Scaling the three channels alike keeps the hue. Pure white needs 13 steps to reach a ratio
    // of 7, well within the limit of 40.
    for (int step = 0; step < 40 && ContrastRatio(color, engine::Color::White()) < kHighContrastRatio; ++step)
        color = {color.r * 0.92f, color.g * 0.92f, color.b * 0.92f, color.a};
    return color;
}

void ContrastTint::Awake() {
    // The original colour is kept so that each darkening starts from it; starting from the current
    // colour would darken further with every change.
    if (auto* image = GetComponent<engine::Image>())
        _normal = image->color;
    _awake = true;
}

void ContrastTint::Update() {
    // OnEnable may call this before Awake has read the colour, and _normal must not be painted
    // then. _seen starts at -1, below the first version, so the first pass after Awake always
    // applies.
    if (!_awake || _seen == Settings::Version())
        return;
    _seen = Settings::Version();
    if (auto* image = GetComponent<engine::Image>())
        image->color = Settings::HighContrast() ? Settings::DarkForWhiteText(_normal) : _normal;
}
