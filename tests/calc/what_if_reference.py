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
"""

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


def rate_of(apr):
    return dbl(ld(ld(F(apr) / 100) / 12))


def payment_for(balance, r, n):
    """The solver's payment formula over n months."""
    q = st(r + 1)
    if r == 0 or q == 1:
        return st(balance / n)
    x = ld(q**n)  # powl, taken as correctly rounded
    return dbl(ld(ld(ld(x * balance) * r) / ld(x - 1)))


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
    def __init__(self, principal, apr, months, start_month=12, start_year=1998):
        self.principal = F(principal)
        self.apr = apr
        self.apr_text = apr if isinstance(apr, str) else None
        self.rate = rate_of(float(apr))
        self.months = months
        self.payment = payment_for(self.principal, self.rate, months)
        self.start_month = start_month
        self.start_year = start_year


def monthly(amount, first, last=0):
    return ("monthly", F(amount), first, last)


def yearly(amount, month, from_year=None):
    return ("yearly", F(amount), month, from_year)


def lump(amount, n):
    return ("lump", F(amount), n)


def new_rate(apr_text, n):
    return ("rate", apr_text, n)


def extra_due(changes, k, month, year):
    """The extras falling on row k, in the plan's order, as amounts."""
    due = []
    for c in changes:
        if c[0] == "monthly" and k >= c[2] and (c[3] == 0 or k <= c[3]):
            due.append(c[1])
        elif c[0] == "yearly" and month == c[2] and (c[3] is None or year >= c[3]):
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


def never_repaid(changes, k, m, e, interest_next):
    """From a steady row on, a payment and extras that do not exceed the next interest never
    lower the balance."""
    steady = steady_row(changes)
    return steady is not None and k >= steady and ld(m + e) <= interest_next


def walk_table(loan, changes, keep_end):
    n = loan.months
    b, ti, r, m = loan.principal, F(0), loan.rate, loan.payment
    month, year = loan.start_month + 1, loan.start_year
    if month > 12:
        month, year = 1, year + 1
    paid_total = F(0)
    first_changed, change = 0, F(0)
    k = 0
    while True:
        k += 1
        if k > MAX_ROWS:
            raise ValueError("not cleared")
        apr = rate_change(changes, k)
        if apr is not None:
            r = rate_of(float(apr))
            if keep_end:
                m = payment_for(b, r, n - k + 1)
        if first_changed == 0 and m != loan.payment:
            first_changed, change = k, st(m - loan.payment)
        i = st(b * r)
        owed = st(i + b)
        ti = st(i + ti)
        paid = owed if owed < m else m
        b = st(owed - m)
        if b < 0:
            b = F(0)
        acc = F(0)
        for a in extra_due(changes, k, month, year):
            acc = ld(acc + a)
        e = min(dbl(acc), b)
        b = st(b - e)
        last = b < HALF_CENT
        if last:
            paid = st(paid + b)
            b = F(0)
        paid_total = dbl(ld(ld(paid_total + paid) + e))
        if last:
            return dict(rows=k, month=month, year=year, ti=ti, last=st(paid + e),
                        paid=paid_total, first_changed=first_changed, change=change)
        if keep_end and e > 0 and k < n:
            m = payment_for(b, r, n - k)
        if never_repaid(changes, k, m, dbl(acc), st(b * r)):
            raise ValueError("payment too low")
        month += 1
        if month > 12:
            month, year = 1, year + 1


def walk_lender(loan, changes, keep_end):
    n = loan.months
    text = loan.apr_text if loan.apr_text is not None else repr(float(loan.apr)).removesuffix(".0")
    digits, decimals = apr_digits(text)
    r = loan.rate
    b = cents_of(loan.principal)
    m = cents_of(loan.payment)
    m0 = m
    ti = 0
    month, year = loan.start_month + 1, loan.start_year
    if month > 12:
        month, year = 1, year + 1
    paid_total = 0
    first_changed, change = 0, 0
    rate_changed = False
    k = 0
    while True:
        k += 1
        if k > MAX_ROWS:
            raise ValueError("not cleared")
        apr = rate_change(changes, k)
        if apr is not None:
            rate_changed = True
            digits, decimals = apr_digits(apr)
            r = rate_of(float(apr))
            if keep_end:
                m = cents_of(payment_for(st(F(b, 100)), r, n - k + 1))
        if first_changed == 0 and m != m0:
            first_changed, change = k, m - m0
        i = div_half_away(b * digits, 1200 * 10**decimals)
        owed = b + i
        ti += i
        if owed <= m or (k == n and (keep_end or not rate_changed)):
            paid, e, b, last = owed, 0, 0, True
        else:
            paid = m
            b = owed - m
            due = sum(cents_of(a) for a in extra_due(changes, k, month, year))
            e = min(due, b)
            b -= e
            last = b == 0
        paid_total += paid + e
        if last:
            return dict(rows=k, month=month, year=year, ti=ti, last=paid + e, paid=paid_total,
                        first_changed=first_changed, change=change)
        if keep_end and e > 0 and k < n:
            m = cents_of(payment_for(st(F(b, 100)), r, n - k))
        if never_repaid(changes, k, m, due, div_half_away(b * digits, 1200 * 10**decimals)):
            raise ValueError("payment too low")
        month += 1
        if month > 12:
            month, year = 1, year + 1


def figures(name, loan, changes, keep_end=False, lender=False):
    walk = walk_lender if lender else walk_table
    text = fmt_cents if lender else fmt
    plan = walk(loan, changes, keep_end)
    base = walk(loan, [], keep_end)
    saved = base["ti"] - plan["ti"] if lender else st(base["ti"] - plan["ti"])
    return "|".join([
        name,
        "%s %4d" % (MONTHS[plan["month"] - 1], plan["year"]),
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
]

if __name__ == "__main__":
    for name, loan, changes, keep_end, lender in PLANS:
        print(figures(name, loan, changes, keep_end, lender))
