/* tr_mark.h: marks the program's English texts for the translation catalogues.
 *
 * The texts of the string table, the dialog templates and the controls' names stay English in
 * the Qt-free layers: the saved file, the profile and tamrix-calc use them as they are. Qt's
 * lupdate finds them by these macros' names and collects them into the catalogues of
 * dist/translations/; the window layer looks a text up in the catalogue of the user's language when
 * it shows it (context "Tamrix"). Here the macros are the text itself.
 *
 * QT_TRANSLATE_NOOP3's third argument tells apart two uses of one English word that German
 * says differently: "column title" marks a table column's or page column's title, which the
 * window layer looks up as such ("Principal" is the repaid part there, the loan elsewhere).
 */
#ifndef TAMRIX_TR_MARK_H
#define TAMRIX_TR_MARK_H

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

#ifndef QT_TRANSLATE_NOOP3
#define QT_TRANSLATE_NOOP3(scope, text, comment) text
#endif

#endif
