// TypeNameAndEnter: the user's part in the file dialog: type the name, press Enter.
//
// While typing, the dialog's completion list may open over the name field, some time after
// the last key, as the folder's listing arrives; on a busy machine the dialog may also not yet
// take the name at the first Enter. The list takes Enter for itself and may complete the
// name; so, as a user would, this closes an open list with Esc and presses Enter again while
// the dialog stays, typing the name anew if the list changed it. A dialog that never closes
// fails the test instead of hanging it.
#ifndef TAMRIX_TEST_FILE_DIALOG_INPUT_H
#define TAMRIX_TEST_FILE_DIALOG_INPUT_H

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tamrix_test {

inline void TypeNameAndEnter(QFileDialog* dlg, const QString& name) {
    auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, name);
    for (int i = 0; i < 60 && dlg->isVisible(); ++i) {
        QTest::qWait(50);
        QAbstractItemView* list = edit->completer() ? edit->completer()->popup() : nullptr;
        if (list != nullptr && list->isVisible()) {
            QTest::keyClick(list, Qt::Key_Escape);
            continue;
        }
        if (edit->text() != name) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, name);
            continue;
        }
        QTest::keyClick(edit, Qt::Key_Return);
    }
    if (dlg->isVisible()) {
        ADD_FAILURE() << "the file dialog did not take the name " << name.toStdString();
        dlg->reject();
    }
}

} // namespace tamrix_test

#endif
