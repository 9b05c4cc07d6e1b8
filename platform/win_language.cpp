/* win_language.cpp: the user's language: the program's catalogue and Qt's own.
 *
 * The program's texts are English in its resources, and stay so wherever they are data (the
 * saved file, the profile, what a control's text reads back). The window layer translates a
 * text where it puts it on the screen or a printed page: it looks the English text up in the
 * catalogue of the user's language (context "Tamrix"), and shows a text that the catalogue
 * does not hold (a number, a queue's name) as it is.
 *
 * The language is Qt's: the default locale's UI languages (LANGUAGE, then LC_ALL, LC_MESSAGES,
 * LANG). Under the C or POSIX messages locale nothing is translated, whatever LANGUAGE says, as
 * the C library does. The catalogues are tamrix_<language>.qm, looked for beside the program
 * (translations/, the build tree) and in the installed data (../share/tamrix/translations);
 * Qt's own dialogs and buttons take qtbase_<language>.qm from Qt's translations folder.
 */
#include "platform/win_internal.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_mtxLanguage;              /* guards the two pointers below */
QTranslator* g_pCatalogue = nullptr;   /* the program's catalogue in use, or none */
QTranslator* g_pQtCatalogue = nullptr; /* Qt's own, or none */

/* The C library's messages locale is C or POSIX (LC_ALL, else LC_MESSAGES, else LANG). */
bool LANG_MessagesAreC() {
    const char* apszVar[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* pszVar : apszVar) {
        const char* psz = std::getenv(pszVar);
        if (psz && *psz) {
            return std::strcmp(psz, "C") == 0 || std::strcmp(psz, "POSIX") == 0 ||
                   std::strncmp(psz, "C.", 2) == 0;
        }
    }
    return true;
}

/* Where the program's catalogues are: strDir when given, else beside the program and in its
 * installed data. */
QStringList LANG_CatalogueDirs(const QString& strDir) {
    if (!strDir.isEmpty()) {
        return {strDir};
    }
    const QString strApp = QCoreApplication::applicationDirPath();
    return {strApp + QStringLiteral("/translations"),
            strApp + QStringLiteral("/" TAMRIX_INSTALLED_CATALOGUES)};
}

void LANG_Drop(QTranslator*& p) {
    if (p) {
        QCoreApplication::removeTranslator(p);
        delete p;
        p = nullptr;
    }
}

} // namespace

BOOL PmLoadCatalogues(const QString& strDir) {
    if (!QCoreApplication::instance()) {
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_mtxLanguage);
    LANG_Drop(g_pCatalogue);
    LANG_Drop(g_pQtCatalogue);
    const QLocale locale; /* the default: the system's, or what QLocale::setDefault chose */
    if (locale == QLocale::system() && LANG_MessagesAreC()) {
        return FALSE;
    }
    if (locale.language() == QLocale::C) {
        return FALSE;
    }
    auto* pQt = new QTranslator;
    if (pQt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(pQt);
        g_pQtCatalogue = pQt;
    } else {
        delete pQt;
    }
    for (const QString& strFolder : LANG_CatalogueDirs(strDir)) {
        auto* pOwn = new QTranslator;
        if (pOwn->load(locale, QStringLiteral("tamrix"), QStringLiteral("_"), strFolder)) {
            QCoreApplication::installTranslator(pOwn);
            g_pCatalogue = pOwn;
            return TRUE;
        }
        delete pOwn;
    }
    return FALSE;
}

QString PmTranslate(PCSZ pszText, PCSZ pszRole) {
    if (!pszText || !*pszText) {
        return QString();
    }
    {
        std::lock_guard<std::mutex> lock(g_mtxLanguage);
        if (g_pCatalogue) {
            if (pszRole) {
                const QString str = g_pCatalogue->translate(PM_TEXT_CONTEXT, pszText, pszRole);
                if (!str.isEmpty()) {
                    return str;
                }
            }
            const QString str = g_pCatalogue->translate(PM_TEXT_CONTEXT, pszText);
            if (!str.isEmpty()) {
                return str;
            }
        }
    }
    return QString::fromUtf8(pszText);
}

QString PmTranslate(const QString& str, PCSZ pszRole) {
    if (str.isEmpty()) {
        return str;
    }
    const QByteArray ab = str.toUtf8();
    return PmTranslate(ab.constData(), pszRole);
}

LONG WinTranslateText(PCSZ pszText, PCSZ pszRole, LONG cchBufferMax, PSZ pchBuffer) {
    return PmCopyText(PmUtf8(PmTranslate(pszText, pszRole)), cchBufferMax, pchBuffer);
}
