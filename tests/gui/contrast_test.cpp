// Contrast ratios against the guidelines' own figures, and the text colour chosen on each background.
#include <gtest/gtest.h>

#include "gui/contrast.h"

namespace {

using types::TRgb;

constexpr TRgb Black{0, 0, 0};
constexpr TRgb White{255, 255, 255};
constexpr TRgb MoneyGreen{192, 220, 192};

TEST(ContrastRatio, MatchesTheAccessibilityGuidelinesFigures) {
    struct Case {
        TRgb first, second;
        double ratio;
    };
    const Case cases[] = {
        {Black, White, 21.0},
        {White, Black, 21.0},
        {MoneyGreen, MoneyGreen, 1.0},
        {Black, MoneyGreen, 14.24},
        {TRgb{240, 240, 240}, MoneyGreen, 1.29},  // a dark theme's light text on the window's green
        {TRgb{118, 118, 118}, White, 4.54},       // the lightest grey that passes on white
        {TRgb{255, 0, 0}, White, 4.00},
    };
    for (const Case& c : cases) EXPECT_NEAR(gui::ContrastRatio(c.first, c.second), c.ratio, 0.01);
}

TEST(ReadableTextColor, IsBlackOnLightAndWhiteOnDarkBackgrounds) {
    const std::pair<TRgb, TRgb> cases[] = {
        {MoneyGreen, Black}, {White, Black},           {TRgb{255, 255, 0}, Black}, {TRgb{118, 118, 118}, Black},
        {Black, White},      {TRgb{0, 0, 128}, White}, {TRgb{40, 40, 40}, White},  {TRgb{0, 0, 255}, White},
    };
    for (const auto& [background, text] : cases) {
        EXPECT_EQ(gui::ReadableTextColor(background), text)
            << int(background.Red) << "," << int(background.Green) << "," << int(background.Blue);
        EXPECT_GE(gui::ContrastRatio(gui::ReadableTextColor(background), background), 4.5);
    }
}

}  // namespace
