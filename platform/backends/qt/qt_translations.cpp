// Loading Qt's own translations for the user's language.
#include "qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace gui::qt {

bool QtTranslations::LoadForUser() {
    return load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString QtTranslations::translate(const char* context, const char* sourceText, const char* disambiguation,
                                  int n) const {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    // Some catalogues (the Slovak one among them) still file the standard buttons' texts (OK,
    // Cancel...) under the button box, where Qt asked for them before it asked the platform theme.
    if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0)
        text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
    return text;
}

}  // namespace gui::qt
