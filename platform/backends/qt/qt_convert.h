// Translations from the layer's colours and fonts to Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "types/graphics.h"

namespace gui::qt {

inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

QColor ToQColor(const types::TColor& color);
QFont ToQFont(const types::TFont& font);

}  // namespace gui::qt
