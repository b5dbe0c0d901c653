// Qt's own texts (the message box's buttons, the input box's menu) in the user's language.
#pragma once

#include <QTranslator>

namespace gui::qt {

class QtTranslations : public QTranslator {
public:
    // Loads Qt's catalogue for the user's language; false where there is none.
    bool LoadForUser();

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

}  // namespace gui::qt
