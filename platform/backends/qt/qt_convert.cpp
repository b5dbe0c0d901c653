// The layer's colours and fonts as QColor and QFont.
#include "qt_convert.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace gui::qt {
namespace {

QPalette::ColorRole Role(types::TSystemColor color) {
    switch (color) {
        case types::TSystemColor::Highlight: return QPalette::Highlight;
        case types::TSystemColor::HighlightText: return QPalette::HighlightedText;
        case types::TSystemColor::ButtonFace: return QPalette::Button;
        case types::TSystemColor::Window: return QPalette::Window;
        case types::TSystemColor::WindowText: return QPalette::WindowText;
    }
    return QPalette::Window;
}

QFont::StyleStrategy Strategy(types::TFontQuality quality) {
    switch (quality) {
        case types::TFontQuality::NonAntialiased: return QFont::NoAntialias;
        case types::TFontQuality::Antialiased:
        case types::TFontQuality::ClearType: return QFont::PreferAntialias;
        case types::TFontQuality::Proof: return QFont::PreferQuality;
        case types::TFontQuality::Default:
        case types::TFontQuality::Draft: return QFont::PreferDefault;
    }
    return QFont::PreferDefault;
}

}  // namespace

QColor ToQColor(const types::TColor& color) {
    if (const auto* rgb = std::get_if<types::TRgb>(&color)) return QColor(rgb->Red, rgb->Green, rgb->Blue);
    return QGuiApplication::palette().color(Role(std::get<types::TSystemColor>(color)));
}

QFont ToQFont(const types::TFont& font) {
    const QString family = ToQString(font.Name);
    QFont result(family);
    // The family keeps its designed name, so it is used wherever it is installed; the
    // substitution table sends Qt to the fallback only where it is not.
    if (!font.Fallback.empty()) {
        QFont::insertSubstitution(family, ToQString(font.Fallback));
        if (!QFontDatabase::hasFamily(family)) result.setStretch(font.FallbackStretch);
    }
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    if (font.Pitch != types::TFontPitch::Default) result.setFixedPitch(font.Pitch == types::TFontPitch::Fixed);
    result.setStyleStrategy(Strategy(font.Quality));
    // Qt's pixel size is the character height without internal leading, as a negative height is.
    // A positive height is the whole cell; scale it by the face's own em-to-cell ratio.
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        result.setPixelSize(font.Height);
        const QFontMetricsF metrics(result);
        const qreal cell = metrics.ascent() + metrics.descent();
        if (cell > 0) result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Height * font.Height / cell))));
    }
    // Qt chooses glyphs by Unicode; the character set needs no counterpart.
    return result;
}

}  // namespace gui::qt
