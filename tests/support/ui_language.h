// UiLanguage: the windows' language for a test's stretch, as a user's LANGUAGE would choose it:
// the default locale set, the build tree's catalogues (and Qt's) loaded; the C locale and no
// catalogue again afterwards. Needs TAMRIX_BINARY_DIR (every test folder has it).
#ifndef TAMRIX_TEST_UI_LANGUAGE_H
#define TAMRIX_TEST_UI_LANGUAGE_H

#include "platform/pmqt.h"

#include <QLocale>
#include <QString>

namespace tamrix_test {

class UiLanguage {
  public:
    // pszName: a locale name ("de", "de_DE", "fr") or "C".
    explicit UiLanguage(const char* pszName) {
        QLocale::setDefault(QLocale(QString::fromLatin1(pszName)));
        fCatalogue = PmLoadCatalogues(QStringLiteral(TAMRIX_BINARY_DIR "/translations"));
    }
    ~UiLanguage() {
        QLocale::setDefault(QLocale::system());
        PmLoadCatalogues(QStringLiteral(TAMRIX_BINARY_DIR "/translations"));
    }
    UiLanguage(const UiLanguage&) = delete;
    UiLanguage& operator=(const UiLanguage&) = delete;

    bool fCatalogue = false; // the program's catalogue of that language was loaded
};

} // namespace tamrix_test

#endif
