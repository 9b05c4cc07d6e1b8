/* what_if_plan.cpp: the What If window's plans, kept between runs in the profile. */
#include "extras/what_if_plan.h"

#include "app/settings.h"
#include "calc/typed_number.h"
#include "platform/pmprf.h"

#include <QStringList>

#include <cmath>

namespace {

/* Plenty for WHATIF_MAX_CHANGES changes of the longest numbers the window writes; a longer
 * text (written by hand) is read in a larger buffer. */
const ULONG cbPlanText = 8192;

// Seventeen significant digits are enough for a double to come back bit for bit, so saving and
// loading never shifts an amount: 0.1 is written as 0.10000000000000001. QString::number ignores
// the desktop's locale, which keeps the text readable after the number format changes.
QString NumberText(double d) {
    return QString::number(d, 'g', 17);
}

// A number that parses but is infinite or NaN is refused as well, so no such amount gets into a
// plan from the profile.
bool ReadNumber(const QString& text, double* pd) {
    const QByteArray ab = text.toLatin1();
    return ParseTypedNumber(ab.constData(), pd) && std::isfinite(*pd);
}

/* A whole number from lo to hi. */
bool ReadWhole(const QString& text, unsigned long lo, unsigned long hi, unsigned long* pul) {
    double d = 0;
    const QByteArray ab = text.toLatin1();
    // The range is tested while the value is still a double, because casting one that unsigned
    // long cannot hold is undefined. On failure *pul is left as it was.
    if (!ParseTypedWholeNumber(ab.constData(), &d) || d < static_cast<double>(lo) ||
        d > static_cast<double>(hi)) {
        return false;
    }
    *pul = static_cast<unsigned long>(d);
    return true;
}

// The amount follows the letter for every kind, and ChangeFromText relies on that when it reads
// the second part before looking at the kind. A change to the order or number of values must be
// made in both functions.
QString ChangeText(const PLANCHANGE& chg) {
    const QString strAmount = NumberText(chg.dAmount);
    switch (chg.kind) {
    case PlanChangeKind::monthlyExtra:
        return QStringLiteral("M %1 %2 %3").arg(strAmount).arg(chg.ulFirst).arg(chg.ulLast);
    case PlanChangeKind::yearlyExtra:
        // A year left in usFromYear while fFromYear is off is written as 0, the value
        // ChangeFromText turns back into the flag being off.
        return QStringLiteral("Y %1 %2 %3")
            .arg(strAmount)
            .arg(chg.ucMonth)
            .arg(chg.fFromYear ? chg.usFromYear : 0);
    case PlanChangeKind::lumpSum:
        return QStringLiteral("L %1 %2").arg(strAmount).arg(chg.ulFirst);
    case PlanChangeKind::newRate:
        break;
    }
    return QStringLiteral("R %1 %2").arg(strAmount).arg(chg.ulFirst);
}

std::optional<PLANCHANGE> ChangeFromText(const QString& text) {
    // Empty parts are kept, so the blanks must be exact: "M 100 1 0" gives four parts and is read,
    // while a second blank after the M gives five and is refused.
    const QStringList parts = text.split(QLatin1Char(' '));
    PLANCHANGE chg = {};
    if (parts.size() < 3 || !ReadNumber(parts[1], &chg.dAmount)) {
        return std::nullopt;
    }
    unsigned long ul1 = 0;
    unsigned long ul2 = 0;
    const QString& strKind = parts[0];
    // Letter and number of parts are tested together, so "M 100 1" matches neither block and ends
    // at the last return.
    if ((strKind == QLatin1String("M") || strKind == QLatin1String("Y")) && parts.size() == 4) {
        if (strKind == QLatin1String("M")) {
            if (!ReadWhole(parts[2], 1, PLAN_MAX_ROWS, &ul1) ||
                !ReadWhole(parts[3], 0, PLAN_MAX_ROWS, &ul2)) {
                return std::nullopt;
            }
            chg.kind = PlanChangeKind::monthlyExtra;
            chg.ulFirst = static_cast<uint32_t>(ul1);
            chg.ulLast = static_cast<uint32_t>(ul2);
        } else {
            // 65535 is the most a uint16_t holds, so the cast of the year below loses nothing.
            if (!ReadWhole(parts[2], 1, 12, &ul1) || !ReadWhole(parts[3], 0, 65535, &ul2)) {
                return std::nullopt;
            }
            chg.kind = PlanChangeKind::yearlyExtra;
            chg.ucMonth = static_cast<uint8_t>(ul1);
            chg.fFromYear = ul2 != 0;
            chg.usFromYear = static_cast<uint16_t>(ul2);
        }
        return chg;
    }
    if ((strKind == QLatin1String("L") || strKind == QLatin1String("R")) && parts.size() == 3) {
        if (!ReadWhole(parts[2], 1, PLAN_MAX_ROWS, &ul1)) {
            return std::nullopt;
        }
        chg.kind =
            strKind == QLatin1String("L") ? PlanChangeKind::lumpSum : PlanChangeKind::newRate;
        chg.ulFirst = static_cast<uint32_t>(ul1);
        return chg;
    }
    return std::nullopt;
}

} // namespace

QString PlanProfileText(const WHATIFPLAN& plan) {
    QStringList fields;
    fields << QStringLiteral("1");
    // PlanFromProfileText refuses a longer name, and with it the whole plan, so the name is cut
    // here. A tab in it would split the name into two fields and shift the rest; swapping it for
    // one blank keeps the length within the limit.
    QString strName = plan.strName.left(WHATIF_MAX_NAME);
    strName.replace(QLatin1Char('\t'), QLatin1Char(' '));
    fields << strName;
    fields << (plan.keep == PlanKeep::endDate ? QStringLiteral("endDate")
                                              : QStringLiteral("payment"));
    fields << (plan.cents == PlanCents::lender ? QStringLiteral("lender")
                                               : QStringLiteral("table"));
    for (const PLANCHANGE& chg : plan.aChanges) {
        fields << ChangeText(chg);
    }
    return fields.join(QLatin1Char('\t'));
}

std::optional<WHATIFPLAN> PlanFromProfileText(const QString& text) {
    const QStringList fields = text.split(QLatin1Char('\t'));
    // Four fields is a plan without changes, 104 one with the full hundred. The count is tested
    // first, which makes the fixed indexes below valid.
    if (fields.size() < 4 || fields.size() > 4 + WHATIF_MAX_CHANGES ||
        fields[0] != QLatin1String("1") || fields[1].size() > WHATIF_MAX_NAME) {
        return std::nullopt;
    }
    WHATIFPLAN plan;
    plan.strName = fields[1];
    // Only the choice that differs from WHATIFPLAN's default is assigned; the default's own word
    // is merely accepted, and any other word refuses the plan.
    if (fields[2] == QLatin1String("endDate")) {
        plan.keep = PlanKeep::endDate;
    } else if (fields[2] != QLatin1String("payment")) {
        return std::nullopt;
    }
    if (fields[3] == QLatin1String("lender")) {
        plan.cents = PlanCents::lender;
    } else if (fields[3] != QLatin1String("table")) {
        return std::nullopt;
    }
    for (qsizetype i = 4; i < fields.size(); ++i) {
        const std::optional<PLANCHANGE> chg = ChangeFromText(fields[i]);
        if (!chg) {
            return std::nullopt;
        }
        plan.aChanges.push_back(*chg);
    }
    return plan;
}

// The result closes up over missing or damaged keys: with Plan2 damaged, Plan3 becomes the second
// plan. It can be empty, whereas WhatIfFigures needs at least one plan.
std::vector<WHATIFPLAN> LoadWhatIfPlans() {
    std::vector<WHATIFPLAN> aPlans;
    HINI hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
    QByteArray ab(static_cast<qsizetype>(cbPlanText), '\0');
    for (int i = 1; i <= WHATIF_MAX_PLANS; ++i) {
        const QByteArray key = "Plan" + QByteArray::number(i);
        /* The profile cuts a text to the buffer (at a character's start, so up to three bytes
         * short of it): a text that came that close may have been cut, and is read again in a
         * buffer twice the size, so that it is taken whole or, damaged, dropped whole. */
        ULONG cb = 0;
        for (;;) {
            ab[0] = '\0';
            const auto cbBuffer = static_cast<ULONG>(ab.size());
            cb = PrfQueryProfileString(hini, WHATIF_PROFILE_APP, key.constData(), nullptr,
                                       ab.data(), cbBuffer);
            // With the first buffer of 8192 bytes, a returned length up to 8188 is accepted and
            // 8189 or more is read again in 16384. The larger buffer then stays for the remaining
            // keys.
            if (cb + 3 < cbBuffer) {
                break;
            }
            ab.resize(ab.size() * 2);
        }
        if (cb == 0) {
            continue;
        }
        if (std::optional<WHATIFPLAN> plan =
                PlanFromProfileText(QString::fromUtf8(ab.constData()))) {
            aPlans.push_back(std::move(*plan));
        }
    }
    PrfCloseProfile(hini);
    return aPlans;
}

BOOL SaveWhatIfPlans(const std::vector<WHATIFPLAN>& aPlans) {
    HINI hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
    for (int i = 1; i <= WHATIF_MAX_PLANS; ++i) {
        const QByteArray key = "Plan" + QByteArray::number(i);
        const auto iPlan = static_cast<std::size_t>(i - 1);
        if (iPlan < aPlans.size()) {
            const QByteArray text = PlanProfileText(aPlans[iPlan]).toUtf8();
            PrfWriteProfileString(hini, WHATIF_PROFILE_APP, key.constData(), text.constData());
        } else {
            // Null data deletes the key. Without this, saving two plans after three would leave
            // the old Plan3 to return at the next load.
            PrfWriteProfileString(hini, WHATIF_PROFILE_APP, key.constData(), nullptr);
        }
    }
    return PrfCloseProfile(hini);
}

// The changes are not copied: adding to or destroying the plan's vector leaves the result pointing
// at freed memory.
PLAN PlanForLoan(const PLANLOAN& loan, const WHATIFPLAN& plan) {
    PLAN p = {};
    p.loan = loan;
    p.aChanges = plan.aChanges.data();
    p.cChanges = plan.aChanges.size();
    p.keep = plan.keep;
    p.cents = plan.cents;
    return p;
}

void PlanRows(const PLAN& plan, const char (*aszMonth)[4], std::vector<PLANROW>* paRows) {
    /* A block at a time, as the schedule makes its rows. */
    const std::size_t cBlock = 4096;
    paRows->clear();
    PLANWALK walk;
    if (StartPlanWalk(&walk, &plan, aszMonth) != PlanOutcome::ok) {
        return;
    }
    std::size_t cDone = 0;
    for (;;) {
        // Room for a full block is made before each call, since the rows are written straight into
        // the vector. Growing may move it, so its address is taken afresh each time. Only a count
        // of 0 ends the loop, not a short block, and the last resize drops the unused rows.
        paRows->resize(cDone + cBlock);
        const std::size_t c = NextPlanRows(&walk, paRows->data() + cDone, cBlock);
        cDone += c;
        if (c == 0) {
            break;
        }
    }
    paRows->resize(cDone);
}

LOANFILEPLAN LoanFilePlanOf(const WHATIFPLAN& plan) {
    LOANFILEPLAN out;
    out.strName = plan.strName.toStdString();
    out.keep = plan.keep;
    out.cents = plan.cents;
    for (const PLANCHANGE& chg : plan.aChanges) {
        LOANFILECHANGE change;
        change.change = chg;
        change.change.pszApr = nullptr;
        out.aChanges.push_back(change);
    }
    return out;
}

WHATIFPLAN WhatIfPlanOf(const LOANFILEPLAN& plan) {
    WHATIFPLAN out;
    out.strName = QString::fromStdString(plan.strName);
    out.keep = plan.keep;
    out.cents = plan.cents;
    for (const LOANFILECHANGE& change : plan.aChanges) {
        out.aChanges.push_back(change.change);
        // Keeps WHATIFPLAN's rule that pszApr is null, so the copy holds no pointer to text it
        // does not own.
        out.aChanges.back().pszApr = nullptr;
    }
    return out;
}

std::vector<LOANFILEPLAN> LoanFilePlansOf(const std::vector<WHATIFPLAN>& aPlans) {
    std::vector<LOANFILEPLAN> out;
    // The name is not compared, so a lone plan that was only renamed is left out too. Two or more
    // plans are all written, even those without changes.
    if (aPlans.size() == 1 && aPlans.front().aChanges.empty() &&
        aPlans.front().keep == PlanKeep::payment && aPlans.front().cents == PlanCents::table) {
        return out;
    }
    for (const WHATIFPLAN& plan : aPlans) {
        out.push_back(LoanFilePlanOf(plan));
    }
    return out;
}
