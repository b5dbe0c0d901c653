// Geometry, colours and fonts as the window description states them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace types {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

struct TRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const TRgb&) const = default;
};

// Colours the window system chooses, following the user's theme.
enum class TSystemColor { Highlight, HighlightText, ButtonFace, Window, WindowText };

using TColor = std::variant<TRgb, TSystemColor>;

enum class TFontPitch { Default, Fixed, Variable };
enum class TFontQuality { Default, Draft, Proof, NonAntialiased, Antialiased, ClearType };

struct TFont {
    std::string Name;
    // Negative: the height of the characters without internal leading; positive: the cell height.
    int Height = 0;
    bool Bold = false;
    bool Italic = false;
    TFontPitch Pitch = TFontPitch::Default;
    int CharSet = 1;  // the system's default character set
    TFontQuality Quality = TFontQuality::Default;
    // Drawn with where Name is not installed (empty: the window system's choice), narrowed or
    // widened to FallbackStretch percent so that texts keep the width they were laid out for.
    std::string Fallback;
    int FallbackStretch = 100;
    bool operator==(const TFont&) const = default;
};

}  // namespace types
