#pragma once
// The player's settings for reading and motion, kept with the player's data and applied at once:
// the text size (100, 125 or 150 %), the high-contrast theme and reduced motion. The music and sound
// switches stay with Music and Sound.
#include <string>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"

class Settings {
  public:
    static constexpr const char* kTextSizeKey = "text_size";
    static constexpr const char* kHighContrastKey = "high_contrast";
    static constexpr const char* kReducedMotionKey = "reduced_motion";
    static constexpr int kTextSizes[] = {100, 125, 150};
    // The contrast of board letters with their background in the high-contrast theme.
    static constexpr float kHighContrastRatio = 7;

    static int TextSize();  // percent; a stored size that is not one of kTextSizes reads as 100
    static void SetTextSize(int percent);
    // The next of kTextSizes, round to the first.
    static int NextTextSize(int percent);
    static bool HighContrast();
    static void SetHighContrast(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);

    // Puts the stored settings into effect (the text size of every text); at the start and after
    // every change.
    static void Apply();
    // Goes up with every change, so that what shows a setting can follow it.
    static int Version() { return _version; }

    // The contrast ratio of two colours (1 to 21), from their relative luminance.
    static float ContrastRatio(engine::Color a, engine::Color b);
    // `color` darkened, keeping its hue, until white on it has at least kHighContrastRatio.
    static engine::Color DarkForWhiteText(engine::Color color);

  private:
    static inline int _version = 0;
};

// Keeps its node's image in the high-contrast theme while that is on: darkened, so that the white
// letter on it stands out (letter boxes, the picked wheel letters, found words). Level colours keep
// their hue, so they still differ.
class ContrastTint : public engine::Behaviour {
  public:
    void Awake() override;
    // Shown again (a picked letter's bubble), it is right from its first frame.
    void OnEnable() override { Update(); }
    void Update() override;

  private:
    engine::Color _normal;
    int _seen = -1;
    bool _awake = false;
};
