// The standard file dialog: Qt's own QFileDialog (never the desktop's native one, so that the
// dialog looks the same everywhere and tests can drive it with keys).
#include "platform/pmstddlg.h"

#include "platform/pmqt.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QString>

#include <cstring>

namespace {

/* Icons and type names from the file's name alone. Qt's own provider reads a file's first
 * bytes to find its type, and a read from a pipe or a device such as /proc/kmsg blocks the
 * dialog for good; the name is enough to choose an icon. */
class FDLG_IconProvider : public QFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) {
            return QFileIconProvider::icon(QFileIconProvider::Folder);
        }
        return QFileIconProvider::icon(QFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) {
            return QCoreApplication::translate("Tamrix", "Folder");
        }
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};

/* Qt's dialog, with one repair: while a full path is typed into the name field, the dialog
 * selects each folder along the path in its list as the typing passes it ("/", "/tmp", ...),
 * and a selection in the list outranks the typed name, so Enter opens a folder instead of
 * taking the name. Here the typed name wins whenever it does not itself name a folder. */
class FDLG_Dialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void accept() override {
        auto* pEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (pEdit != nullptr && !pEdit->text().isEmpty()) {
            const QString typed = pEdit->text();
            const QFileInfo info(QDir(directory()).filePath(typed));
            if (!info.isDir()) {
                for (QAbstractItemView* pView : findChildren<QAbstractItemView*>()) {
                    if (pView->selectionModel() != nullptr) {
                        pView->selectionModel()->clearSelection();
                    }
                }
                if (pEdit->text() != typed) {
                    pEdit->setText(typed);
                }
            }
        }
        QFileDialog::accept();
    }
};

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
    FDLG_Dialog dlg(pwOwner);
    FDLG_IconProvider iconProvider;
    dlg.setIconProvider(&iconProvider);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setWindowModality(Qt::ApplicationModal);
    const bool fSave = (pfild->fl & FDS_SAVEAS_DIALOG) != 0;
    dlg.setAcceptMode(fSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(fSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (pfild->pszTitle != nullptr) {
        dlg.setWindowTitle(PmTranslate(pfild->pszTitle));
    }
    if (pfild->pszOKButton != nullptr) {
        dlg.setLabelText(QFileDialog::Accept, PmTranslate(pfild->pszOKButton));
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
