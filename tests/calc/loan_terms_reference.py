#!/usr/bin/env python3
"""Independent figures for the loan terms tests (loan_terms_test.cpp).

Each loan of the test's table is computed here the way a spreadsheet user would: the period rate
from the APR and the compounding, the target by PMT, PV, NPER or RATE with a future value (the
balloon) and a type (1 for payments at the start), interest-only periods taken off the front, and
an accelerated payment as the monthly PMT divided by 2 or 4. The schedule is then walked row by
row and one line is printed per loan:

    name|result|rows|last principal part|last interest|total interest

result is the payment or the principal as "%.2f", the number of payments as a whole number, or
the APR as "%.6f". The test runs this script and compares its lines with its own table.

Plain Python floats throughout (no long double, no expm1): the program keeps intermediate results
in extended precision, so the two agree to far below a cent, and the test compares the "%.2f"
texts.
"""

import math

CONTINUOUS = 0xFFFF


def period_rate(apr, per_year, compounding):
    a = apr / 100.0
    if compounding == 0 or compounding == per_year:
        return a / per_year
    if compounding == CONTINUOUS:
        return math.exp(a / per_year) - 1.0
    return (1.0 + a / compounding) ** (compounding / per_year) - 1.0


def pmt(rate, nper, pv, fv=0.0, typ=0):
    """The spreadsheet's PMT with its signs turned: what repays pv and leaves fv."""
    if rate == 0:
        return (pv - fv) / nper
    g = (1.0 + rate) ** nper
    return (pv * g - fv) * rate / ((1.0 + rate * typ) * (g - 1.0))


def pv(rate, nper, payment, fv=0.0, typ=0):
    if rate == 0:
        return payment * nper + fv
    g = (1.0 + rate) ** nper
    return (payment * (1.0 + rate * typ) * (g - 1.0) / rate + fv) / g


def nper(rate, payment, principal, fv=0.0, typ=0):
    if rate == 0:
        return (principal - fv) / payment
    m = payment * (1.0 + rate * typ)
    return math.log((m - fv * rate) / (m - principal * rate)) / math.log(1.0 + rate)


def rate_of(f_pv, principal):
    """RATE: the period rate at which f_pv(rate) is the principal, by halving."""
    lo, hi = 0.0, 1.0
    while f_pv(hi) > principal:
        lo, hi = hi, hi * 2
    for _ in range(200):
        mid = (lo + hi) / 2
        if f_pv(mid) > principal:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


class Loan:
    def __init__(self, name, target, principal=0.0, apr=0.0, n=0, payment=0.0, per_year=12,
                 compounding=0, at_start=False, only=0, balloon=0.0, accelerated=False):
        self.__dict__.update(locals())
        del self.__dict__["self"]


def repaying_terms(loan, r):
    """PMT/PV/NPER's view of the loan after its interest-only periods: the type and the future
    value. At the start after interest-only periods the balance stands at the principal a period
    before the first repaying payment, so those payments are at the end of their periods and the
    balloon, a period after the last of them, is owed as balloon / (1 + r) then."""
    if loan.at_start and loan.only > 0:
        return 0, loan.balloon / (1.0 + r)
    return (1 if loan.at_start else 0), loan.balloon


def solve(loan):
    r = period_rate(loan.apr, loan.per_year, loan.compounding)
    if loan.accelerated:
        r12 = period_rate(loan.apr, 12, loan.compounding)
        months = round(loan.n * 12 / loan.per_year)
        only = round(loan.only * 12 / loan.per_year)
        typ = 1 if loan.at_start and only == 0 else 0
        monthly = pmt(r12, months - only, loan.principal, 0.0, typ)
        return r, loan.principal, loan.n, monthly / (2 if loan.per_year == 26 else 4)
    typ, fv = repaying_terms(loan, r)
    if loan.target == "payment":
        return r, loan.principal, loan.n, pmt(r, loan.n - loan.only, loan.principal, fv, typ)
    if loan.target == "principal":
        return r, pv(r, loan.n - loan.only, loan.payment, fv, typ), loan.n, loan.payment
    if loan.target == "months":
        n = nper(r, loan.payment, loan.principal, fv, typ)
        return r, loan.principal, loan.only + math.ceil(n), loan.payment

    def f_pv(x):
        t, b = repaying_terms(loan, x)
        return pv(x, loan.n - loan.only, loan.payment, b, t)

    return rate_of(f_pv, loan.principal), loan.principal, loan.n, loan.payment


def apr_of(loan, r):
    p, c = loan.per_year, loan.compounding
    if c == 0 or c == p:
        return r * 100.0 * p
    if c == CONTINUOUS:
        return p * math.log(1.0 + r) * 100.0
    return c * ((1.0 + r) ** (p / c) - 1.0) * 100.0


def schedule(loan, r, principal, n, payment):
    """The rows: (principal part, interest, remaining, total interest)."""
    rows = []
    balance, total = principal, 0.0
    count = n + (1 if loan.at_start and loan.balloon != 0 else 0)
    for row in range(1, count + 1):
        rate = 0.0 if loan.at_start and row == 1 else r
        interest = balance * rate
        total += interest
        if row <= loan.only:
            rows.append((0.0, interest, balance, total))
            continue
        due = payment
        if row > n:
            due = math.inf  # the balloon a period after the last payment at the start
        elif row == n and not loan.at_start:
            due = payment + loan.balloon
        owed = balance + interest
        part = min(due, owed) - interest
        balance = max(owed - due, 0.0)
        rows.append((part, interest, balance, total))
        if loan.accelerated and balance <= 0:
            break
    return rows


def line(loan):
    r, principal, n, payment = solve(loan)
    if loan.target == "payment":
        result = "%.2f" % payment
    elif loan.target == "principal":
        result = "%.2f" % principal
    elif loan.target == "months":
        result = "%d" % n
    else:
        result = "%.6f" % apr_of(loan, r)
    rows = schedule(loan, r, principal, n, payment)
    part, interest, remaining, total = rows[-1]
    assert "%.2f" % remaining == "0.00", loan.name
    return "%s|%s|%d|%.2f|%.2f|%.2f" % (loan.name, result, len(rows), part, interest, total)


LOANS = [
    Loan("PaymentAtStart", "payment", 100000, 6, 360, at_start=True),
    Loan("BalloonAtStart", "payment", 200000, 6, 84, at_start=True, balloon=150000),
    Loan("BalloonAtEnd", "payment", 200000, 6, 84, balloon=150000),
    Loan("Quarterly", "payment", 50000, 8, 40, per_year=4),
    Loan("Weekly", "payment", 20000, 7.5, 260, per_year=52),
    Loan("DailyCompounding", "payment", 100000, 5, 360, compounding=365),
    Loan("ContinuousCompounding", "payment", 100000, 5, 360, compounding=CONTINUOUS),
    Loan("InterestOnlyAtEnd", "payment", 300000, 4.5, 360, only=60),
    Loan("InterestOnlyAtStart", "payment", 300000, 4.5, 360, at_start=True, only=60),
    Loan("InterestOnlyAtStartBalloon", "payment", 300000, 4.5, 120, at_start=True, only=12,
         balloon=100000),
    Loan("AcceleratedBiweekly", "payment", 100000, 6, 780, per_year=26, accelerated=True),
    Loan("AcceleratedWeekly", "payment", 100000, 6, 1560, per_year=52, accelerated=True),
    Loan("AcceleratedBiweeklyInterestOnly", "payment", 100000, 6, 780, per_year=26, only=26,
         accelerated=True),
    Loan("AcceleratedBiweeklyAtStart", "payment", 100000, 6, 780, per_year=26, at_start=True,
         accelerated=True),
    Loan("SemiMonthly", "payment", 150000, 5.25, 720, per_year=24),
    Loan("BiweeklyAnnualCompounding", "payment", 250000, 7, 650, per_year=26, compounding=1),
    Loan("ZeroRateBalloonAtStart", "payment", 12000, 0, 12, at_start=True, balloon=3000),
    Loan("PrincipalAtStartBalloon", "principal", 0, 6, 120, 1200, at_start=True, balloon=50000),
    Loan("PrincipalInterestOnlyQuarterly", "principal", 0, 7, 40, 2500, per_year=4, only=8),
    Loan("MonthsQuarterlyBalloon", "months", 100000, 8, 0, 3000, per_year=4, balloon=20000),
    Loan("MonthsAtStart", "months", 100000, 6, 0, 800, at_start=True),
    Loan("MonthsInterestOnlyAtStartBalloon", "months", 100000, 6, 0, 900, at_start=True, only=24,
         balloon=30000),
    Loan("RateWeekly", "rate", 20000, 0, 260, 95, per_year=52),
    Loan("RateAtStartBalloon", "rate", 200000, 0, 84, 1450, at_start=True, balloon=150000),
    Loan("RateSemiannualCompounding", "rate", 100000, 0, 300, 640, compounding=2),
]

if __name__ == "__main__":
    for loan in LOANS:
        print(line(loan))
