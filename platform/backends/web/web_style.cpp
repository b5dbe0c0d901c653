// Writing the layer's colours and fonts as CSS declarations.
#include "web_style.h"

#include <variant>

namespace gui::web {
namespace {

// CSS names the system colours the browser takes from the user's theme.
const char* CssSystemColor(types::TSystemColor color) {
    switch (color) {
        case types::TSystemColor::Highlight: return "Highlight";
        case types::TSystemColor::HighlightText: return "HighlightText";
        case types::TSystemColor::ButtonFace: return "ButtonFace";
        case types::TSystemColor::Window: return "Canvas";
        case types::TSystemColor::WindowText: return "CanvasText";
    }
    // Reached only by a value that names no enumerator.
    return "Canvas";
}

std::string Quoted(const std::string& family) {
    std::string quoted = "\"";
    for (const char c : family) {
        // Escaped, a quote or backslash in the name cannot end the CSS string early: A"B is
        // written as "A\"B".
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string CssColor(const types::TColor& color) {
    if (const auto* rgb = std::get_if<types::TRgb>(&color))
        return "rgb(" + std::to_string(rgb->Red) + "," + std::to_string(rgb->Green) + "," + std::to_string(rgb->Blue) +
               ")";
    // The variant must hold a system colour here; std::get throws for anything else.
    return CssSystemColor(std::get<types::TSystemColor>(color));
}

std::string CssTextColorOn(const types::TColor& background) {
    const auto* system = std::get_if<types::TSystemColor>(&background);
    if (system == nullptr) return {};
    switch (*system) {
        case types::TSystemColor::Highlight: return "HighlightText";
        case types::TSystemColor::ButtonFace: return "ButtonText";
        case types::TSystemColor::Window: return "CanvasText";
        // These two are text colours themselves and have no partner to write on them, so the
        // result is empty, as for a fixed colour.
        case types::TSystemColor::HighlightText:
        case types::TSystemColor::WindowText: return {};
    }
    return {};
}

// The family "Sans" at stretch 85 becomes "Sans 85".
std::string WebFontFamily(const std::string& fallback, int stretch) { return fallback + " " + std::to_string(stretch); }

std::string CssFont(const types::TFont& font) {
    // The shorthand has a fixed order: style and weight, then the size with an optional line
    // height after a slash, then the families.
    std::string css;
    if (font.Italic) css += "italic ";
    if (font.Bold) css += "bold ";
    // A negative height is the em size; a positive one the whole line, which CSS sets apart.
    const int height = font.Height < 0 ? -font.Height : font.Height;
    // Height -13 gives 13px, height 20 gives 20px/20px, and height 0 falls back to 16px.
    css += std::to_string(height > 0 ? height : 16) + "px";
    if (font.Height > 0) css += "/" + std::to_string(font.Height) + "px";
    css += " ";
    if (!font.Name.empty()) css += Quoted(font.Name) + ",";
    if (!font.Fallback.empty()) css += Quoted(WebFontFamily(font.Fallback, font.FallbackStretch)) + ",";
    // The generic family stays unquoted, as CSS would take a quoted one for the name of a face. It
    // closes the list, so the commas written before it never dangle.
    css += font.Pitch == types::TFontPitch::Fixed ? "monospace" : "sans-serif";
    return css;
}

}  // namespace gui::web
