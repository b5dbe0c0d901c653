// Writing a description as the C++ statements that make it again, every text as a literal that
// keeps each of its bytes.
#include "description/description_as_code.h"

#include <cstdio>
#include <vector>

namespace description {
namespace {

using types::TColor;
using types::TFont;

// A std::string literal (or, with the suffix "sv", a string_view one): its length is the literal's,
// so a NUL inside a text is kept as well. UTF-8
// goes as it is, so that "Mäso" reads as such in the written file; other control bytes and the two
// characters a literal gives a meaning are escaped, in octal, as that escape never runs into a
// digit that follows it.
std::string Literal(std::string_view text, std::string_view suffix = "s") {
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            literal += escaped;
        } else {
            literal += c;
        }
    }
    return literal + "\"" + std::string(suffix);
}

std::string Number(long long value) { return std::to_string(value); }

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string KindName(types::ControlKind kind) {
    switch (kind) {
        case types::ControlKind::Label: return "ControlKind::Label";
        case types::ControlKind::Edit: return "ControlKind::Edit";
        case types::ControlKind::Button: return "ControlKind::Button";
        case types::ControlKind::Image: return "ControlKind::Image";
    }
    return {};
}

std::string PitchName(types::TFontPitch pitch) {
    switch (pitch) {
        case types::TFontPitch::Default: return "TFontPitch::Default";
        case types::TFontPitch::Fixed: return "TFontPitch::Fixed";
        case types::TFontPitch::Variable: return "TFontPitch::Variable";
    }
    return {};
}

std::string QualityName(types::TFontQuality quality) {
    switch (quality) {
        case types::TFontQuality::Default: return "TFontQuality::Default";
        case types::TFontQuality::Draft: return "TFontQuality::Draft";
        case types::TFontQuality::Proof: return "TFontQuality::Proof";
        case types::TFontQuality::NonAntialiased: return "TFontQuality::NonAntialiased";
        case types::TFontQuality::Antialiased: return "TFontQuality::Antialiased";
        case types::TFontQuality::ClearType: return "TFontQuality::ClearType";
    }
    return {};
}

std::string SystemColorName(types::TSystemColor color) {
    switch (color) {
        case types::TSystemColor::Highlight: return "TSystemColor::Highlight";
        case types::TSystemColor::HighlightText: return "TSystemColor::HighlightText";
        case types::TSystemColor::ButtonFace: return "TSystemColor::ButtonFace";
        case types::TSystemColor::Window: return "TSystemColor::Window";
        case types::TSystemColor::WindowText: return "TSystemColor::WindowText";
    }
    return {};
}

std::string Color(const TColor& color) {
    if (const auto* rgb = std::get_if<types::TRgb>(&color))
        return "TColor{TRgb{" + Number(rgb->Red) + ", " + Number(rgb->Green) + ", " + Number(rgb->Blue) + "}}";
    return "TColor{" + SystemColorName(std::get<types::TSystemColor>(color)) + "}";
}

std::string Rect(const types::TRect& rect) {
    return "TRect{" + Number(rect.Left) + ", " + Number(rect.Top) + ", " + Number(rect.Width) + ", " +
           Number(rect.Height) + "}";
}

std::string Font(const TFont& font) {
    return "TFont{.Name = " + Literal(font.Name) + ", .Height = " + Number(font.Height) +
           ", .Bold = " + Bool(font.Bold) + ", .Italic = " + Bool(font.Italic) + ", .Pitch = " + PitchName(font.Pitch) +
           ", .CharSet = " + Number(font.CharSet) + ", .Quality = " + QualityName(font.Quality) +
           ", .Fallback = " + Literal(font.Fallback) + ", .FallbackStretch = " + Number(font.FallbackStretch) + "}";
}

// Controls mostly share a font or two: each is written once, and the controls copy it.
class Fonts {
public:
    std::string NameOf(const TFont& font) {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == font) return FontName(i);
        fonts_.push_back(font);
        return FontName(fonts_.size() - 1);
    }

    std::string Declarations() const {
        std::string code;
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            code += "    const TFont " + FontName(i) + " = " + Font(fonts_[i]) + ";\n";
        return code;
    }

private:
    static std::string FontName(std::size_t index) { return "font" + std::to_string(index + 1); }

    std::vector<TFont> fonts_;
};

std::string Control(const ControlDescription& control, Fonts& fonts) {
    std::string code = "    {\n        ControlDescription& control = form.Controls.emplace_back();\n";
    auto field = [&code](std::string_view name, const std::string& value) {
        code += "        control." + std::string(name) + " = " + value + ";\n";
    };
    field("Kind", KindName(control.Kind));
    field("Name", Literal(control.Name));
    field("Bounds", Rect(control.Bounds));
    // Texts left empty are what a description's defaults leave them.
    if (!control.Text.empty()) field("Text", Literal(control.Text));
    if (control.Font) field("Font", fonts.NameOf(*control.Font));
    if (control.Color) field("Color", Color(*control.Color));
    if (control.TabOrder) field("TabOrder", Number(*control.TabOrder));
    if (!control.Picture.empty()) field("Picture", Literal(control.Picture));
    if (!control.OnClick.empty()) field("OnClick", Literal(control.OnClick));
    if (control.KeepRightOf) field("KeepRightOf", Number(static_cast<long long>(*control.KeepRightOf)));
    if (control.AccessibleName) field("AccessibleName", Literal(*control.AccessibleName));
    if (control.AccessibleDescription) field("AccessibleDescription", Literal(*control.AccessibleDescription));
    if (!control.Announce.empty()) {
        std::string labels;
        for (const std::size_t label : control.Announce)
            labels += (labels.empty() ? "" : ", ") + Number(static_cast<long long>(label));
        field("Announce", "{" + labels + "}");
    }
    field("Line", Number(control.Line));
    return code + "    }\n";
}

}  // namespace

std::string DescriptionAsCode(const FormDescription& form, std::string_view className, std::string_view from) {
    Fonts fonts;
    std::string controls;
    for (const ControlDescription& control : form.Controls) controls += Control(control, fonts);

    std::string code = "// Made by the build from " + std::string(from) + "; do not edit.\n";
    code += "#include \"description/stored_description.h\"\n\n";
    code += "namespace description {\nnamespace {\n\n";
    code += "using namespace std::literals;\n";
    code += "using namespace types;\n\n";
    code += "FormDescription Describe() {\n";
    code += fonts.Declarations();
    code += "    FormDescription form;\n";
    code += "    form.ClassName = " + Literal(form.ClassName) + ";\n";
    code += "    form.Name = " + Literal(form.Name) + ";\n";
    code += "    form.Caption = " + Literal(form.Caption) + ";\n";
    code += "    form.ClientBounds = " + Rect(form.ClientBounds) + ";\n";
    if (form.Color) code += "    form.Color = " + Color(*form.Color) + ";\n";
    code += "    form.Controls.reserve(" + std::to_string(form.Controls.size()) + ");\n";
    code += controls;
    code += "    return form;\n";
    code += "}\n\n";
    code += "const CompiledDescription registration(" + Literal(className, "sv") + ", Describe);\n\n";
    code += "}  // namespace\n}  // namespace description\n";
    return code;
}

}  // namespace description
