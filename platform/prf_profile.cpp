// Profile services over QSettings (INI format).
//
// QSettings writes through QSaveFile, which replaces the file by renaming a completed
// temporary file, so the old profile survives any failed write.
//
// A damaged file (one QSettings cannot parse, one larger than any profile of ours, or one
// holding serialized variants, which QSettings would deserialize into arbitrary types) is
// moved aside to "<name>.damaged" when it is opened and the profile starts empty: its keys
// read as missing, the next write makes a fresh file, and the damaged one stays for
// inspection.
#include "platform/pmprf.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

/* Far above any real profile (a few hundred bytes); a larger file is not ours. */
const qint64 PRF_MAX_FILE = 64 * 1024;

struct PROFILE {
    std::unique_ptr<QSettings> settings;
    bool fWritten; /* a value was set or removed through this handle */
};

PROFILE* PRF_FromHandle(HINI hini) {
    return reinterpret_cast<PROFILE*>(hini);
}

QString PRF_ResolvePath(PCSZ pszFileName) {
    const QString name = QString::fromUtf8(pszFileName);
    if (name.contains(QLatin1Char('/'))) {
        return name;
    }
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/tamrix/") + name;
}

QString PRF_Key(PCSZ pszApp, PCSZ pszKey) {
    return QString::fromUtf8(pszApp) + QLatin1Char('/') + QString::fromUtf8(pszKey);
}

/* The stored value of a key, or an invalid QVariant when the key is missing. */
QVariant PRF_Value(HINI hini, PCSZ pszApp, PCSZ pszKey) {
    PROFILE* prf = PRF_FromHandle(hini);
    if (prf == nullptr || pszApp == nullptr || pszKey == nullptr) {
        return QVariant();
    }
    return prf->settings->value(PRF_Key(pszApp, pszKey));
}

/* Whether the file's raw bytes are safe to hand to QSettings. A missing file is fine. */
bool PRF_LooksSound(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return true;
    }
    if (file.size() > PRF_MAX_FILE || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return !file.read(PRF_MAX_FILE + 1).contains("@Variant(");
}

void PRF_SetAside(const QString& path) {
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(path + QStringLiteral(".damaged"));
    std::rename(from.constData(), to.constData());
}

bool PRF_IsBinary(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray;
}

/* Copies text into a buffer of cchMax bytes, never splitting a UTF-8 sequence; returns the
 * bytes written including the NUL. */
ULONG PRF_CopyText(const QByteArray& text, PVOID pBuffer, ULONG cchMax) {
    if (pBuffer == nullptr || cchMax == 0) {
        return 0;
    }
    qsizetype n = text.size();
    if (n > static_cast<qsizetype>(cchMax) - 1) {
        n = static_cast<qsizetype>(cchMax) - 1;
        /* Step back over continuation bytes to the start of the cut character. */
        if (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
                --n;
            }
        }
    }
    char* psz = static_cast<char*>(pBuffer);
    std::memcpy(psz, text.constData(), static_cast<size_t>(n));
    psz[n] = '\0';
    return static_cast<ULONG>(n + 1);
}

bool PRF_CanWrite(HINI hini, PCSZ pszApp, PCSZ pszKey) {
    return PRF_FromHandle(hini) != nullptr && pszApp != nullptr && pszKey != nullptr;
}

} // namespace

HINI PrfOpenProfile(HAB, PCSZ pszFileName) {
    if (pszFileName == nullptr || pszFileName[0] == '\0') {
        return NULLHANDLE;
    }
    const QString path = PRF_ResolvePath(pszFileName);
    if (!PRF_LooksSound(path)) {
        PRF_SetAside(path);
    }
    auto* prf = new PROFILE;
    prf->fWritten = false;
    prf->settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (prf->settings->status() == QSettings::FormatError) {
        prf->settings.reset();
        PRF_SetAside(path);
        prf->settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return reinterpret_cast<HINI>(prf);
}

BOOL PrfCloseProfile(HINI hini) {
    PROFILE* prf = PRF_FromHandle(hini);
    if (prf == nullptr) {
        return FALSE;
    }
    bool ok = true;
    if (prf->fWritten) {
        prf->settings->sync();
        ok = prf->settings->status() == QSettings::NoError;
    }
    delete prf;
    return ok ? TRUE : FALSE;
}

ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax) {
    const QVariant v = PRF_Value(hini, pszApp, pszKey);
    if (v.typeId() == QMetaType::QStringList) {
        /* A hand-written value with commas and no quotes. */
        return PRF_CopyText(v.toStringList().join(QStringLiteral(", ")).toUtf8(), pBuffer,
                            cchBufferMax);
    }
    if (v.isValid() && !PRF_IsBinary(v) && v.canConvert<QString>()) {
        return PRF_CopyText(v.toString().toUtf8(), pBuffer, cchBufferMax);
    }
    if (pszDefault == nullptr) {
        return 0;
    }
    return PRF_CopyText(QByteArray(pszDefault), pBuffer, cchBufferMax);
}

BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer,
                         PULONG pulBufferLength) {
    if (pulBufferLength == nullptr) {
        return FALSE;
    }
    const QVariant v = PRF_Value(hini, pszApp, pszKey);
    if (!PRF_IsBinary(v)) {
        *pulBufferLength = 0;
        return FALSE;
    }
    const QByteArray data = v.toByteArray();
    ULONG cb = static_cast<ULONG>(data.size());
    const bool fits = cb <= *pulBufferLength;
    if (!fits) {
        cb = *pulBufferLength;
    }
    if (cb > 0 && pBuffer != nullptr) {
        std::memcpy(pBuffer, data.constData(), cb);
    }
    *pulBufferLength = pBuffer != nullptr ? cb : 0;
    return fits && pBuffer != nullptr ? TRUE : FALSE;
}

BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData) {
    if (!PRF_CanWrite(hini, pszApp, pszKey)) {
        return FALSE;
    }
    PROFILE* prf = PRF_FromHandle(hini);
    prf->fWritten = true;
    if (pszData == nullptr) {
        prf->settings->remove(PRF_Key(pszApp, pszKey));
    } else {
        prf->settings->setValue(PRF_Key(pszApp, pszKey), QString::fromUtf8(pszData));
    }
    return TRUE;
}

BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pData, ULONG cchDataLen) {
    if (!PRF_CanWrite(hini, pszApp, pszKey)) {
        return FALSE;
    }
    PROFILE* prf = PRF_FromHandle(hini);
    prf->fWritten = true;
    if (pData == nullptr) {
        prf->settings->remove(PRF_Key(pszApp, pszKey));
    } else {
        prf->settings->setValue(
            PRF_Key(pszApp, pszKey),
            QByteArray(static_cast<const char*>(pData), static_cast<qsizetype>(cchDataLen)));
    }
    return TRUE;
}
