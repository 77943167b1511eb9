// The settings dialog played: opened over the pause, each button changes its setting at once and says
// so, and the board follows (picked letters in high contrast, no shake with reduced motion).
#include <gtest/gtest.h>

#include "board/LineDrawer.h"
#include "platform/scene/Image.h"
#include "shell/Settings.h"
#include "wordwheel/LevelFixture.h"

namespace {

// Both tests drive the real dialogs and input through the level fixture, then read the outcome
// from the button labels, the store and the live scene nodes.
class SettingsPlay : public LevelFixture {
  protected:
    // The text scale is static and outlives the scene, so a test that ends at 1.5 would otherwise
    // enlarge the text of the next one.
    void TearDown() override {
        LevelFixture::TearDown();
        engine::Text::sizeScale = 1;
    }
    // A missing button or text gives "<missing>", so the comparison fails with a readable value
    // instead of dereferencing null.
    std::string Label(const char* button) const {
        engine::Node* node = Find(button);
        auto* text = node ? node->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "<missing>";
    }
    // The settings, over the pause.
    void OpenSettings() {
        play->Back();
        Advance(0.3);
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::Pause));
        Tap("SettingsButton");
        Advance(0.3);
        ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::Settings));
    }
};

TEST_F(SettingsPlay, EachButtonChangesItsSettingAtOnceAndTheCloseGoesBackToThePause) {
    Open(2);
    OpenSettings();
    EXPECT_EQ(Label("TextSizeButton"), "Ukuran teks: 100%");
    Tap("TextSizeButton");
    EXPECT_EQ(Label("TextSizeButton"), "Ukuran teks: 125%");
    Tap("TextSizeButton");
    EXPECT_EQ(Label("TextSizeButton"), "Ukuran teks: 150%");
    // The label and the store hold a percentage, the scale a factor: 150 becomes 1.5.
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, 1.5f);
    EXPECT_EQ(Store().GetInt(Settings::kTextSizeKey), 150);
    Tap("ContrastButton");
    EXPECT_EQ(Label("ContrastButton"), "Kontras tinggi: Nyala");
    Tap("MotionButton");
    EXPECT_EQ(Label("MotionButton"), "Kurangi gerakan: Nyala");
    play->Key(engine::kKeyBack);
    Advance(0.5);
    EXPECT_TRUE(Dialogs().IsDialogShowing(DialogType::Pause)) << "the pause comes back";
}

TEST_F(SettingsPlay, HighContrastDarkensThePickedLettersAndReducedMotionStopsTheShake) {
    Open(2);
    const std::string answer = Region().lines.front()->answer;
    // Needs a letter already picked, as front() on an empty list is undefined. The picked slot
    // goes through indexes to its letter node, and the colour is returned as a copy, so later
    // redraws leave it alone.
    auto bubbleOfFirstPick = [&] {
        const int slot = LineDrawer::instance->currentIndexes.front();
        engine::Node* letter =
            Pan::instance->letterTexts[static_cast<std::size_t>(Pan::instance->indexes[slot])];
        return letter->Find("Bubble")->GetComponent<engine::Image>()->color;
    };
    play->Type(answer.substr(0, 1));
    const engine::Color normal = bubbleOfFirstPick();
    play->Key(engine::kKeyBack);
    Settings::SetHighContrast(true);
    Settings::SetReducedMotion(true);
    Frames(1);
    play->Type(answer.substr(0, 1));
    const engine::Color contrast = bubbleOfFirstPick();
    // The ratio check alone would also pass if the normal colour were already dark enough.
    EXPECT_FALSE(contrast == normal);
    EXPECT_GE(Settings::ContrastRatio(contrast, engine::Color::White()), Settings::kHighContrastRatio);
    play->Type("q");  // on no wheel of these levels
    Frames(3);
    EXPECT_EQ(TextPreview::instance->content->localPosition.x, 0) << "no shake with reduced motion";
}

}  // namespace
