/* ctl_container.cpp: the container control (WC_CONTAINER), details view only.
 *
 * The window's state is its CnrView: the model with the records and columns, and the
 * CNRINFO settings. Records and column descriptions belong to the container; they are freed
 * by CM_REMOVERECORD with CMA_FREE or with the widget when the window is destroyed.
 */
#include "platform/ctl_container_view.h"
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"

#include <algorithm>
#include <cstring>

/* The view of a container window, or nullptr once its widget is gone. */
static CnrView* CNR_View(HWND hwnd) {
    return qobject_cast<CnrView*>(hwnd->widget.data());
}

static QWidget* CNR_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    auto* pView = new CnrView(pItem->flStyle, pwParent);
    pView->SetWindow(hwnd);
    pView->setFocusPolicy((pItem->flStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    /* The font the user picks from the table's context menu becomes the container's font
     * presentation parameter, so that the window and its subclasses hear of it as of any
     * other font change. */
    pView->SetFontChosenHandler([hwnd](const QFont& font) {
        std::string str = PmNameSizeFromFont(font);
        WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(str.size() + 1), str.data());
    });
    return pView;
}

static MRESULT CNR_QueryCnrInfo(CnrView* pView, PCNRINFO pci, ULONG cb) {
    if (!pci)
        return MRFROMLONG(0);
    CNRINFO ci = pView->Info();
    ci.cb = sizeof(CNRINFO);
    ci.cRecords = static_cast<ULONG>(pView->Model()->Records().Count());
    ci.cFields = static_cast<ULONG>(pView->Model()->Fields().Count());
    const ULONG cbCopy = std::min<ULONG>(cb, sizeof(CNRINFO));
    std::memcpy(pci, &ci, cbCopy);
    return MRFROMLONG(cbCopy);
}

static MRESULT CNR_SetCnrInfo(CnrView* pView, const CNRINFO* pci, ULONG fl) {
    if (!pci)
        return MRFROMLONG(FALSE);
    CNRINFO& ci = pView->Info();
    if (fl & CMA_PSORTRECORD)
        ci.pSortRecord = pci->pSortRecord;
    /* The split bar's column and position are kept for CM_QUERYCNRINFO; the view is never
     * split, so they change nothing on the screen. */
    if (fl & CMA_PFIELDINFOLAST)
        ci.pFieldInfoLast = pci->pFieldInfoLast;
    if (fl & CMA_XVERTSPLITBAR)
        ci.xVertSplitbar = pci->xVertSplitbar;
    if (fl & CMA_PFIELDINFOOBJECT)
        ci.pFieldInfoObject = pci->pFieldInfoObject;
    if (fl & CMA_CNRTITLE)
        ci.pszCnrTitle = pci->pszCnrTitle;
    if (fl & CMA_FLWINDOWATTR)
        pView->SetWindowAttr(pci->flWindowAttr);
    return MRFROMLONG(TRUE);
}

static MRESULT CNR_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    CnrView* pView = CNR_View(hwnd);
    if (!pView)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    CnrModel* pModel = pView->Model();
    switch (msg) {
    case CM_ALLOCRECORD:
        /* mp1: bytes per record beyond the MINIRECORDCORE; mp2: the count, 16 bits. */
        return MRFROMP(pModel->Records().Alloc(LONGFROMMP(mp1), SHORT1FROMMP(mp2)));
    case CM_INSERTRECORD:
        return MRFROMLONG(pModel->InsertRecords(static_cast<PMINIRECORDCORE>(PVOIDFROMMP(mp1)),
                                                static_cast<PRECORDINSERT>(PVOIDFROMMP(mp2))));
    case CM_REMOVERECORD:
        /* mp1: an array of record pointers; mp2: (count, CMA_FREE | CMA_INVALIDATE), a count
         * of 0 meaning every record. Returns the number left, or -1. */
        return MRFROMLONG(pModel->RemoveRecords(static_cast<PMINIRECORDCORE*>(PVOIDFROMMP(mp1)),
                                                SHORT1FROMMP(mp2),
                                                (SHORT2FROMMP(mp2) & CMA_FREE) ? TRUE : FALSE));
    case CM_QUERYRECORD:
        /* Item order and z-order are the same in a details view. */
        return MRFROMP(pModel->Records().Query(static_cast<PMINIRECORDCORE>(PVOIDFROMMP(mp1)),
                                               SHORT1FROMMP(mp2)));
    case CM_QUERYRECORDCOUNT:
        return MRFROMLONG(pModel->Records().Count());
    case CM_SETDISPLAYTEXT:
        pModel->SetDisplayText(reinterpret_cast<PFNCNRTEXT>(PVOIDFROMMP(mp1)), PVOIDFROMMP(mp2));
        return MRFROMLONG(TRUE);
    case CM_ALLOCDETAILFIELDINFO:
        return MRFROMP(pModel->Fields().Alloc(SHORT1FROMMP(mp1)));
    case CM_INSERTDETAILFIELDINFO:
        return MRFROMLONG(pModel->InsertFields(static_cast<PFIELDINFO>(PVOIDFROMMP(mp1)),
                                               static_cast<PFIELDINFOINSERT>(PVOIDFROMMP(mp2))));
    case CM_QUERYCNRINFO:
        return CNR_QueryCnrInfo(pView, static_cast<PCNRINFO>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2));
    case CM_SETCNRINFO:
        return CNR_SetCnrInfo(pView, static_cast<const CNRINFO*>(PVOIDFROMMP(mp1)),
                              LONGFROMMP(mp2));
    case WM_CHAR: {
        /* Keys sent by the program (the user's keys reach the view directly): the cursor
         * keys move the current row as the user's would. */
        const USHORT fs = SHORT1FROMMP(mp1);
        if ((fs & KC_VIRTUALKEY) && !(fs & KC_KEYUP) && pView->VirtualKey(SHORT2FROMMP(mp2)))
            return MRFROMLONG(TRUE);
        break;
    }
    default:
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

const PMCONTROLCLASS g_clsContainer = {WC_CONTAINER, CNR_Create, CNR_WndProc, nullptr, nullptr};

PMINIRECORDCORE PmCnrSelectedRecord(HWND hwndCnr) {
    const CnrView* pView = qobject_cast<CnrView*>(PmWidgetFromHwnd(hwndCnr));
    return pView ? pView->SelectedRecord() : nullptr;
}
