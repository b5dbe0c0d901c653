// Conversions between numbers and text, and the number format of the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/exceptions.h"

namespace rtl {

// Longest text StrToInt looks at; longer texts are invalid whatever they hold.
inline constexpr std::size_t MaxIntegerTextBytes = 255;

inline constexpr std::string_view SInvalidInteger = "\"%s\" is an invalid integer";

struct TFormatSettings {
    char DecimalSeparator = '.';
};

// The user's number format: until the platform names where it comes from, and without a platform,
// the invariant one. It is read from there once, when first asked for, not at start-up: a browser
// loads its number data to answer, which takes longer than building the whole window.
const TFormatSettings& DefaultFormatSettings();
void SetDefaultFormatSettings(const TFormatSettings& settings);
using FormatSettingsSource = TFormatSettings (*)();
void ReadDefaultFormatSettingsFrom(FormatSettingsSource source);

// Text to signed 32-bit integer: leading blanks, one sign, an optional base prefix
// ($ x X 0x 0X hexadecimal, % binary, & octal), digits and nothing after them.
// Throws EConvertError quoting the text as given.
std::int32_t StrToInt(std::string_view text);

// General format with 15 significant digits, no thousands separator.
std::string FloatToStr(double value, const TFormatSettings& settings);
std::string FloatToStr(double value);

}  // namespace rtl
