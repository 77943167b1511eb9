// The reading and motion settings: what is stored reads back (a damaged value as the default), the
// contrast rule of the high-contrast theme, and the text size reaching every text but no further than
// a text's box.
#include "shell/Settings.h"

#include <gtest/gtest.h>

#include "data/StoreFixture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Text.h"

namespace {

// Text::sizeScale is static and outlives a test, so the teardown deletes the stored size first and
// then applies the settings, which brings the scale back to the default of 100 percent.
class SettingsTest : public StoreFixture {
  protected:
    void TearDown() override {
        engine::PrefStore::Main().DeleteKey(Settings::kTextSizeKey);
        Settings::Apply();
    }
};

TEST_F(SettingsTest, StoredSettingsReadBackAndDamagedOnesReadAsTheDefault) {
    EXPECT_EQ(Settings::TextSize(), 100);
    EXPECT_FALSE(Settings::HighContrast());
    EXPECT_FALSE(Settings::ReducedMotion());
    Settings::SetTextSize(150);
    Settings::SetHighContrast(true);
    Settings::SetReducedMotion(true);
    EXPECT_EQ(Store().GetInt(Settings::kTextSizeKey), 150);
    EXPECT_TRUE(Settings::HighContrast());
    EXPECT_TRUE(Settings::ReducedMotion());
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, 1.5f) << "applied at once";
    // Only the offered sizes count as valid, and nothing is rounded or clamped to the nearest one:
    // 130 reads as 100 rather than 125, and 1000 as 100 rather than 150.
    for (int damaged : {0, 99, 130, 1000, -125}) {
        Store().SetInt(Settings::kTextSizeKey, damaged);
        EXPECT_EQ(Settings::TextSize(), 100) << damaged;
    }
    EXPECT_EQ(Settings::NextTextSize(100), 125);
    EXPECT_EQ(Settings::NextTextSize(125), 150);
    EXPECT_EQ(Settings::NextTextSize(150), 100);
    // A size outside the cycle 100, 125, 150 starts it again at 100.
    EXPECT_EQ(Settings::NextTextSize(7), 100);
}

TEST_F(SettingsTest, HighContrastDarkensEveryLevelColourToSevenToOneAndKeepsThemApart) {
    using engine::Color;
    // The two ends of the WCAG scale: white on black is (1 + 0.05) / (0 + 0.05) = 21, and a colour
    // on itself is 1.
    EXPECT_NEAR(Settings::ContrastRatio(Color::White(), Color::Black()), 21, 0.01);
    EXPECT_NEAR(Settings::ContrastRatio(Color::White(), Color::White()), 1, 0.001);
    // The level accents and the box colours the boards use.
    const Color accents[] = {Color::Hex(0x5b6ee1), Color::Hex(0xff9440), Color::Hex(0x35b7a6),
                             Color::Hex(0xe0525a), Color::Hex(0xffcd3c), Color::Hex(0x8f9bb8)};
    std::vector<Color> dark;
    for (Color accent : accents) {
        Color d = Settings::DarkForWhiteText(accent);
        EXPECT_GE(Settings::ContrastRatio(d, Color::White()), Settings::kHighContrastRatio);
        dark.push_back(d);
    }
    // Turning every accent black would pass the ratio check too, so each pair is also compared to
    // make sure the darkened colours remain distinct.
    for (std::size_t i = 0; i < dark.size(); ++i) {
        for (std::size_t j = i + 1; j < dark.size(); ++j)
            EXPECT_FALSE(dark[i] == dark[j]) << i << " and " << j << " still differ";
    }
    const Color already = Color::Hex(0x202040);
    EXPECT_TRUE(Settings::DarkForWhiteText(already) == already) << "a dark colour stays as it is";
}

TEST_F(SettingsTest, TheTextSizeGrowsTextsButAWrappedTextStaysInItsBox) {
    engine::Engine engine;
    engine::Node* root = engine.GetSceneRoot();
    auto* free = engine::Node::Create("Free", root)->AddComponent<engine::Text>();
    free->text = "Lanjut";
    free->style.size = 40;
    auto* boxed = engine::Node::Create("Boxed", root)->AddComponent<engine::Text>();
    boxed->text = "Geser jarimu melewati huruf-huruf untuk membentuk kata.";
    boxed->style.size = 40;
    boxed->GetNode()->size = {400, 0};
    // Six lines at size 40, measured with the installed metrics so that the height follows the
    // font in use. The style's size has to be set before this.
    boxed->GetNode()->size.y = engine::TextMetrics::Current().Measure("Ag", boxed->style).y * 6;
    Settings::SetTextSize(150);
    // With no box to limit it, the text takes the full scale: 40 * 1.5 = 60. The boxed one may
    // stop anywhere above 40 up to 60.
    EXPECT_FLOAT_EQ(free->DrawnStyle().size, 60);
    const float drawn = boxed->DrawnStyle().size;
    EXPECT_GT(drawn, 40);
    EXPECT_LE(drawn, 60);
    Settings::SetTextSize(100);
    // The scale applies only to the drawn style, so the texts' own size is still 40 and returning
    // to 100 percent restores both exactly.
    EXPECT_FLOAT_EQ(free->DrawnStyle().size, 40);
    EXPECT_FLOAT_EQ(boxed->DrawnStyle().size, 40);
}

}  // namespace
