#!/usr/bin/env python3
"""Independent figures for the What If plan tests (what_if_test.cpp).

Walks each plan of the test's table by the plan rules of calc/what_if.h and prints one line per
plan:

    name|last date|payments|total interest|interest saved|last payment|total paid|first changed|change

The test runs this script and compares its lines with the figures in its own table, so the two
cannot drift apart.

Table cents: the program computes every step in x86-64 long double (64-bit mantissa) and stores
it to double. Python has no long double, so each step is done exactly with fractions and then
rounded twice, to 64 bits and then to 53, both to nearest, ties to even: exactly what the
hardware does for +, -, x and /. The one step that cannot be copied exactly is the C library's
powl in the payment formula; it is taken here as the correctly rounded long double of the exact
power. powl may differ from that in the last of its 64 bits, which can move a stored double by
one unit in the last place at most, far below a cent, so the figures are compared as the
"%.2f" texts the program shows.

Lender's cents: exact integers throughout, as the rules ask.

Loan terms: the payments a year (interest compounded with every payment), payment at the start
of each period, interest-only payments and a balloon, modelled from the loan's own rules
(calc/loan_arithmetic.h, calc/loan_dates.h) and not from the program's code: row 1 paid at
the start carries no interest; rows 1 to K pay the period's interest only; row N at the end
pays the payment and the balloon; at the start the balloon is a row of its own, a period after
payment N. Rows of other frequencies are dated by day.
"""

import calendar
import datetime
from fractions import Fraction as F

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
MAX_ROWS = 65535
HALF_CENT = F(0.005)  # the double nearest 0.005, as the program's literal


def round_bits(x, bits):
    """x rounded to a binary number of `bits` significant bits, to nearest, ties to even."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    elif F(2) ** (e + 1) <= a:
        e += 1
    scale = F(2) ** (e - (bits - 1))
    m = a / scale
    q, r = divmod(m.numerator, m.denominator)
    if 2 * r > m.denominator or (2 * r == m.denominator and q % 2 == 1):
        q += 1
    return sign * q * scale


def ld(x):
    return round_bits(x, 64)


def dbl(x):
    return round_bits(x, 53)


def st(x):
    """One step: evaluated in long double, stored to double."""
    return dbl(ld(x))


class Terms:
    """A loan's terms: p payments a year, interest compounded with every payment."""

    def __init__(self, per_year=12, at_start=False, interest_only=0, balloon=0):
        self.per_year = per_year
        self.at_start = at_start
        self.interest_only = interest_only
        self.balloon = F(balloon)

    def default(self):
        return (self.per_year == 12 and not self.at_start and self.interest_only == 0
                and self.balloon == 0)


MONTHLY = Terms()


def rate_of(apr, terms=MONTHLY):
    return dbl(ld(ld(F(apr) / 100) / terms.per_year))


def payment_for(balance, r, n, terms=MONTHLY):
    """The payment that repays balance over n payments, K of them interest-only, leaving the
    balloon B: P = M a(m) + B v^m, m = n - K repaying payments, a(m) = (1 - v^m) / r; at the
    start with no interest-only payments every payment is a period earlier (M q a(m)), after
    interest-only ones the balloon a period later (v^(m+1))."""
    q = st(r + 1)
    m = n - terms.interest_only
    b = terms.balloon
    if r == 0 or q == 1:
        return st(balance / m) if b == 0 else dbl(ld(ld(balance - b) / m))
    x = ld(q**m)  # powl, taken as correctly rounded
    if b == 0:
        pay = ld(ld(ld(x * balance) * r) / ld(x - 1))
    else:
        disc = ld(b / x)
        if terms.at_start and terms.interest_only > 0:
            disc = ld(disc / q)
        pay = ld(ld(ld(ld(balance - disc) * x) * r) / ld(x - 1))
    if terms.at_start and terms.interest_only == 0:
        pay = ld(pay / q)
    return dbl(pay)


def remaining_payment(balance, r, first, n, terms):
    """The payment that repays balance from row `first` to row n: the interest-only rows still
    to come stay so and the balloon is kept. After row 1 every row is a period's interest and a
    payment, so the remaining payments are taken at the end of periods, a balloon paid a period
    after the last one (at the start) discounted by one more period."""
    if terms.default() or first == 1:
        return payment_for(balance, r, n - first + 1, terms)
    left = Terms(terms.per_year, False, max(0, terms.interest_only - first + 1), terms.balloon)
    if terms.at_start:
        left.balloon = dbl(ld(terms.balloon / ld(1 + r)))
    return payment_for(balance, r, n - first + 1, left)


def step_plain(b, ti, r, m):
    """One schedule step: interest, what is owed, the principal part, paid and the balance."""
    i = st(b * r)
    owed = st(i + b)
    ti = st(i + ti)
    paid = owed if owed < m else m
    principal = st(owed - i) if owed < m else st(m - i)
    b = st(owed - m)
    if b < 0:
        b = F(0)
    return i, ti, principal, paid, b


def step_row(b, ti, r, m, k, n, terms):
    """Row k of a loan of n payments under the terms."""
    no_interest = terms.at_start and k == 1
    if k <= terms.interest_only:
        i = F(0) if no_interest else st(b * r)
        return i, st(i + ti), F(0), i, b
    pay = m
    if k > n:
        pay = None  # the balloon at the start: all that is owed
    elif k == n and not terms.at_start and terms.balloon != 0:
        pay = st(m + terms.balloon)
    rate = F(0) if no_interest else r
    if pay is None:
        i = st(b * rate)
        owed = st(i + b)
        return i, st(i + ti), st(owed - i), owed, F(0)
    return step_plain(b, ti, rate, pay)


def row_date(loan, k):
    """(year, month, day) of row k."""
    t = loan.terms
    periods = k - (1 if t.at_start else 0)
    year, month = loan.start_year, loan.start_month
    day = min(loan.start_day, calendar.monthrange(year, month)[1])
    if t.per_year in (26, 52):
        d = datetime.date(year, month, day) + datetime.timedelta(
            days=(7 if t.per_year == 52 else 14) * periods)
        return d.year, d.month, d.day
    step = 12 // t.per_year
    total = year * 12 + month - 1 + periods * step
    year, month = total // 12, total % 12 + 1
    if t.per_year == 12:
        return year, month, 1
    return year, month, min(day, calendar.monthrange(year, month)[1])


def date_text(loan, date):
    year, month, day = date
    if loan.terms.per_year == 12:
        return "%s %4d" % (MONTHS[month - 1], year)
    return "%02d %s %4d" % (day, MONTHS[month - 1], year)


def fmt(x):
    return "%.2f" % float(x)


def fmt_cents(c):
    sign = "-" if c < 0 else ""
    c = abs(c)
    return "%s%d.%02d" % (sign, c // 100, c % 100)


def cents_of(x):
    """Half away from zero to the cent."""
    c = F(x) * 100
    whole = int(abs(c))
    if abs(c) - whole >= F(1, 2):
        whole += 1
    return whole if c >= 0 else -whole


def div_half_away(num, den):
    q, r = divmod(abs(num), den)
    if 2 * r >= den:
        q += 1
    return q if num >= 0 else -q


def apr_digits(text):
    whole, _, frac = text.partition(".")
    return int(whole + frac), len(frac)


class Loan:
    def __init__(self, principal, apr, months, start_month=12, start_year=1998, terms=MONTHLY,
                 start_day=1):
        self.principal = F(principal)
        self.apr = apr
        self.apr_text = apr if isinstance(apr, str) else None
        self.terms = terms
        self.rate = rate_of(float(apr), terms)
        self.months = months
        self.payment = payment_for(self.principal, self.rate, months, terms)
        self.start_month = start_month
        self.start_year = start_year
        self.start_day = start_day
        # The loan's last row: N, or the balloon's row after it at the start.
        self.end = months + (1 if terms.at_start and terms.balloon != 0 else 0)
        # No row before the last interest-only one, nor before the balloon, is judged.
        self.judge_from = max(terms.interest_only, self.end if terms.balloon != 0 else 0)


def monthly(amount, first, last=0):
    return ("monthly", F(amount), first, last)


def yearly(amount, month, from_year=None):
    return ("yearly", F(amount), month, from_year)


def lump(amount, n):
    return ("lump", F(amount), n)


def new_rate(apr_text, n):
    return ("rate", apr_text, n)


def extra_due(changes, k, month, year, first_in_month=True):
    """The extras falling on row k, in the plan's order, as amounts. A yearly extra falls on
    the first row of its calendar month."""
    due = []
    for c in changes:
        if c[0] == "monthly" and k >= c[2] and (c[3] == 0 or k <= c[3]):
            due.append(c[1])
        elif (c[0] == "yearly" and first_in_month and month == c[2]
              and (c[3] is None or year >= c[3])):
            due.append(c[1])
        elif c[0] == "lump" and k == c[2]:
            due.append(c[1])
    return due


def rate_change(changes, k):
    for c in changes:
        if c[0] == "rate" and c[2] == k:
            return c[1]
    return None


def steady_row(changes):
    """The first row from which every row has the same rate and extras; None when there is
    none (a yearly extra: every year is unlike the rows between). Extras of nothing count
    for nothing."""
    steady = 0
    for c in changes:
        if c[0] == "rate":
            steady = max(steady, c[2])
        elif c[1] > 0 and c[0] == "lump":
            steady = max(steady, c[2] + 1)
        elif c[1] > 0 and c[0] == "monthly":
            steady = max(steady, c[2] if c[3] == 0 else c[3] + 1)
        elif c[1] > 0 and c[0] == "yearly":
            return None
    return steady


def never_repaid(loan, changes, k, m, e, interest_next):
    """From a steady row on, a payment and extras that do not exceed the next interest never
    lower the balance."""
    steady = steady_row(changes)
    return (steady is not None and k >= steady and k >= loan.judge_from
            and ld(m + e) <= interest_next)


def walk_table(loan, changes, keep_end):
    n = loan.months
    terms = loan.terms
    b, ti, r, m = loan.principal, F(0), loan.rate, loan.payment
    paid_total = F(0)
    first_changed, change = 0, F(0)
    k = 0
    date = None
    while True:
        k += 1
        if k > MAX_ROWS:
            raise ValueError("not cleared")
        date_before, date = date, row_date(loan, k)
        year, month, _ = date
        first_in_month = date_before is None or date_before[:2] != date[:2]
        apr = rate_change(changes, k)
        if apr is not None:
            r = rate_of(float(apr), terms)
            if keep_end:
                m = remaining_payment(b, r, k, n, terms)
        if first_changed == 0 and m != loan.payment:
            first_changed, change = k, st(m - loan.payment)
        if k > loan.end:
            i, ti, _, paid, b = step_plain(b, ti, r, m)
        else:
            i, ti, _, paid, b = step_row(b, ti, r, m, k, n, terms)
        acc = F(0)
        for a in extra_due(changes, k, month, year, first_in_month):
            acc = ld(acc + a)
        e = min(dbl(acc), b)
        b = st(b - e)
        last = b < HALF_CENT
        if last:
            paid = st(paid + b)
            b = F(0)
        paid_total = dbl(ld(ld(paid_total + paid) + e))
        if last:
            return dict(rows=k, date=date, ti=ti, last=st(paid + e),
                        paid=paid_total, first_changed=first_changed, change=change)
        if keep_end and e > 0 and k < n:
            m = remaining_payment(b, r, k + 1, n, terms)
        if never_repaid(loan, changes, k, m, dbl(acc), st(b * r)):
            raise ValueError("payment too low")


def walk_lender(loan, changes, keep_end):
    n = loan.months
    terms = loan.terms
    text = loan.apr_text if loan.apr_text is not None else repr(float(loan.apr)).removesuffix(".0")
    digits, decimals = apr_digits(text)
    r = loan.rate
    b = cents_of(loan.principal)
    m = cents_of(loan.payment)
    balloon = cents_of(terms.balloon)
    m0 = m
    ti = 0
    date = None
    paid_total = 0
    first_changed, change = 0, 0
    rate_changed = False
    k = 0
    while True:
        k += 1
        if k > MAX_ROWS:
            raise ValueError("not cleared")
        date_before, date = date, row_date(loan, k)
        year, month, _ = date
        first_in_month = date_before is None or date_before[:2] != date[:2]
        apr = rate_change(changes, k)
        if apr is not None:
            rate_changed = True
            digits, decimals = apr_digits(apr)
            r = rate_of(float(apr), terms)
            if keep_end:
                m = cents_of(remaining_payment(st(F(b, 100)), r, k, n, terms))
        if first_changed == 0 and m != m0:
            first_changed, change = k, m - m0
        period = 100 * terms.per_year * 10**decimals
        i = 0 if terms.at_start and k == 1 else div_half_away(b * digits, period)
        owed = b + i
        ti += i
        due_now = m
        if k <= terms.interest_only:
            due_now = i
        elif k == n and not terms.at_start:
            due_now = m + balloon
        end = ((k == n and loan.end == n and (keep_end or not rate_changed))
               or (k == loan.end and loan.end != n))
        if owed <= due_now or end:
            paid, e, b, last = owed, 0, 0, True
        else:
            paid = due_now
            b = owed - due_now
            due = sum(cents_of(a) for a in extra_due(changes, k, month, year, first_in_month))
            e = min(due, b)
            b -= e
            last = b == 0
        paid_total += paid + e
        if last:
            return dict(rows=k, date=date, ti=ti, last=paid + e, paid=paid_total,
                        first_changed=first_changed, change=change)
        if keep_end and e > 0 and k < n:
            m = cents_of(remaining_payment(st(F(b, 100)), r, k + 1, n, terms))
        if never_repaid(loan, changes, k, m, due, div_half_away(b * digits, period)):
            raise ValueError("payment too low")


def figures(name, loan, changes, keep_end=False, lender=False):
    walk = walk_lender if lender else walk_table
    text = fmt_cents if lender else fmt
    plan = walk(loan, changes, keep_end)
    base = walk(loan, [], keep_end)
    saved = base["ti"] - plan["ti"] if lender else st(base["ti"] - plan["ti"])
    return "|".join([
        name,
        date_text(loan, plan["date"]),
        str(plan["rows"]),
        text(plan["ti"]),
        text(saved),
        text(plan["last"]),
        text(plan["paid"]),
        str(plan["first_changed"]),
        text(plan["change"]),
    ])


# The plans of the test's table, in its order and with its names.
HOUSE = Loan(100000, 6, 360)
BIWEEKLY = Loan(100000, 6, 780, 12, 1998, Terms(26), 15)
BIWEEKLY_TEXT = Loan(100000, "6", 780, 12, 1998, Terms(26), 15)
AT_START_BALLOON = Loan(200000, 6, 84, 12, 1998, Terms(12, True, 0, 150000))
INTEREST_ONLY = Loan(100000, 6, 360, 12, 1998, Terms(12, False, 60))
QUARTERLY_BALLOON = Loan(100000, "5.5", 40, 1, 2000, Terms(4, False, 0, 20000), 31)
PLANS = [
    ("Extra100EveryMonth", HOUSE, [monthly(100, 1)], False, False),
    ("Extra200From13To60", HOUSE, [monthly(200, 13, 60)], False, False),
    ("Lump10000At60Sooner", HOUSE, [lump(10000, 60)], False, False),
    ("Lump10000At60KeepEnd", HOUSE, [lump(10000, 60)], True, False),
    ("Extra1000EveryDecemberFromMarch", Loan(100000, 6, 360, 3, 1999), [yearly(1000, 12)],
     False, False),
    ("Extra1000EveryJuneFrom2005", HOUSE, [yearly(1000, 6, 2005)], False, False),
    ("Rate4From61Sooner", HOUSE, [new_rate("4", 61)], False, False),
    ("Rate8From61KeepEnd", HOUSE, [new_rate("8", 61)], True, False),
    ("ThreeExtrasOnPayment24", HOUSE,
     [lump(5000, 24), monthly(100, 24, 36), yearly(250, 12)], False, False),
    ("RateAndLumpOnPayment24KeepEnd", HOUSE, [new_rate("5", 24), lump(5000, 24)], True, False),
    ("ZeroRateLumpKeepEnd", Loan(12000, 0, 12), [lump(3000, 3)], True, False),
    ("LenderNoChanges", HOUSE, [], False, True),
    ("LenderExtra100EveryMonth", HOUSE, [monthly(100, 1)], False, True),
    ("LenderLump10000At60KeepEnd", HOUSE, [lump(10000, 60)], True, True),
    ("LenderRate6125From61KeepEnd", HOUSE, [new_rate("6.125", 61)], True, True),
    ("LenderRate4From61Sooner", HOUSE, [new_rate("4", 61)], False, True),
    ("RateRiseCarriedUntilALumpSum", Loan(100000, 4.25, 360), [new_rate("6.25", 29),
     lump(20000, 76)], False, False),
    ("LenderRateRiseCarriedUntilALumpSum", Loan(100000, "4.25", 360), [new_rate("6.25", 29),
     lump(20000, 76)], False, True),
    ("LenderOddAprExtrasKeepEnd", Loan(250000, "5.875", 300, 6, 2010),
     [monthly(150.55, 1, 120), yearly(2000, 1)], True, True),
    # Loan terms. Biweekly from 15 Dec 1998: an extra with every payment; a yearly extra on
    # the first payment dated in December only; a rate rise re-amortized over the payments left.
    ("BiweeklyExtra50EveryPayment", BIWEEKLY, [monthly(50, 1)], False, False),
    ("BiweeklyExtra1000EveryDecember", BIWEEKLY, [yearly(1000, 12)], False, False),
    ("BiweeklyRate7From131KeepEnd", BIWEEKLY, [new_rate("7", 131)], True, False),
    ("LenderBiweeklyLump5000At100", BIWEEKLY_TEXT, [lump(5000, 100)], False, True),
    # Paid at the start of each month, 84 payments and a balloon of 150000 a month after them.
    ("AtStartBalloonNoChanges", AT_START_BALLOON, [], False, False),
    ("AtStartBalloonLump10000At24KeepEnd", AT_START_BALLOON, [lump(10000, 24)], True, False),
    ("AtStartBalloonRate7From37KeepEnd", AT_START_BALLOON, [new_rate("7", 37)], True, False),
    ("AtStartBalloonRate8From37Sooner", AT_START_BALLOON, [new_rate("8", 37)], False, False),
    ("LenderAtStartBalloonExtra100", AT_START_BALLOON, [monthly(100, 1)], False, True),
    # Sixty interest-only payments first: a rate change among them keeps the rest of them.
    ("InterestOnlyRate5From25KeepEnd", INTEREST_ONLY, [new_rate("5", 25)], True, False),
    ("InterestOnlyExtra200From1To60", INTEREST_ONLY, [monthly(200, 1, 60)], False, False),
    ("LenderInterestOnlyRate7From25KeepEnd", INTEREST_ONLY, [new_rate("7", 25)], True, True),
    ("LenderQuarterlyBalloonAtEndExtra1000", QUARTERLY_BALLOON, [yearly(1000, 4)], False, True),
]

if __name__ == "__main__":
    for name, loan, changes, keep_end, lender in PLANS:
        print(figures(name, loan, changes, keep_end, lender))
