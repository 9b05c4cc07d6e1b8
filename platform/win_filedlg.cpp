// The standard file dialog: Qt's own QFileDialog (never the desktop's native one, so that the
// dialog looks the same everywhere and tests can drive it with keys).
#include "pmstddlg.h"

#include "pmqt.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QString>

#include <cstring>

namespace {

bool FDLG_IsWildcard(const QString& s) {
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')) ||
           s.contains(QLatin1Char('['));
}

/* Starts the dialog from szFullFile: a wildcard filters the list, a name is proposed, a
 * folder part is where the dialog opens. */
void FDLG_ApplyStart(QFileDialog& dlg, const QString& start) {
    if (start.isEmpty()) {
        return;
    }
    const QFileInfo info(start);
    const QString name = info.fileName();
    if (start.contains(QLatin1Char('/'))) {
        dlg.setDirectory(info.absolutePath());
    }
    if (FDLG_IsWildcard(name)) {
        dlg.setNameFilter(name);
    } else if (!name.isEmpty()) {
        dlg.selectFile(name);
    }
}

} // namespace

HWND WinFileDlg(HWND, HWND hwndOwner, PFILEDLG pfild) {
    if (pfild == nullptr) {
        return NULLHANDLE;
    }
    pfild->lReturn = 0;
    pfild->ulFQFCount = 0;
    if (pfild->cbSize != sizeof(FILEDLG) || pfild->pfnDlgProc != nullptr ||
        (pfild->fl & (FDS_MODELESS | FDS_MULTIPLESEL | FDS_CUSTOM)) != 0) {
        pfild->lSRC = FDS_ERR_INVALID_DIALOG;
        return NULLHANDLE;
    }

    QWidget* pwOwner = PmWidgetFromHwnd(hwndOwner);
    QFileDialog dlg(pwOwner);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setWindowModality(Qt::ApplicationModal);
    const bool fSave = (pfild->fl & FDS_SAVEAS_DIALOG) != 0;
    dlg.setAcceptMode(fSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(fSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (pfild->pszTitle != nullptr) {
        dlg.setWindowTitle(QString::fromUtf8(pfild->pszTitle));
    }
    if (pfild->pszOKButton != nullptr) {
        dlg.setLabelText(QFileDialog::Accept, QString::fromUtf8(pfild->pszOKButton));
    }
    pfild->szFullFile[sizeof(pfild->szFullFile) - 1] = '\0';
    FDLG_ApplyStart(dlg, QFile::decodeName(pfild->szFullFile));

    const int result = dlg.exec();
    const QStringList chosen = dlg.selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty()) {
        pfild->lReturn = DID_CANCEL;
        pfild->lSRC = FDS_SUCCESSFUL;
        return reinterpret_cast<HWND>(TRUE);
    }
    const QByteArray name = QFile::encodeName(QFileInfo(chosen.first()).absoluteFilePath());
    if (static_cast<size_t>(name.size()) >= sizeof(pfild->szFullFile)) {
        pfild->lSRC = FDS_ERR_PATH_TOO_LONG;
        return reinterpret_cast<HWND>(TRUE);
    }
    std::memcpy(pfild->szFullFile, name.constData(), static_cast<size_t>(name.size()) + 1);
    pfild->lReturn = DID_OK;
    pfild->lSRC = FDS_SUCCESSFUL;
    pfild->ulFQFCount = 1;
    return reinterpret_cast<HWND>(TRUE);
}
