#!/usr/bin/env python3
"""Independent figures for the loan costs tests (loan_costs_test.cpp).

For each loan of the test's table this script makes the loan's lender's-cents schedule, the
costs' charges and the disclosed figures from the rules alone (calc/loan_costs.h and the
lender's cents of calc/what_if.h), not from the program's code, and prints one line:

    name|cents|apr|aprc|tip|spans

cents: principal, up-front premium, points, amount financed, finance charge, total of
payments, total interest, in five years, principal in five years, closing costs, cash to
close, payments carrying mortgage insurance (a count), mortgage insurance a payment, its
total, escrow a payment and the regular payments (a count), space-separated; apr and aprc in
percent and the total interest percentage as "%.12g" of the nearest double; spans as
"from-to:principal and interest/mortgage insurance/escrow" joined by ";".

Everything is exact: amounts are whole cents (Python integers), the payment is the exact
payment of the loan's equation rounded half away from zero to the cent (the script stops if
the exact payment lies within a millionth of a cent of a half cent, where the program's
double could round the other way), interest is the balance times the APR's decimal digits
over 100 x p x 10^d, rounded half away from zero. The disclosed rate is found by bisection in
Decimal (60 digits), on the payments row by row: no runs, no Newton, no formula shared with
the program.
"""

from decimal import Decimal as D, getcontext
from fractions import Fraction as F

getcontext().prec = 60


def half_away(q):
    """A Fraction rounded half away from zero to an integer."""
    n = abs(q)
    whole = n.numerator // n.denominator
    if n - whole >= F(1, 2):
        whole += 1
    return whole if q >= 0 else -whole


def cents(amount):
    return half_away(F(amount) * 100)


def text_cents(c):
    sign = "-" if c < 0 else ""
    return "%s%d.%02d" % (sign, abs(c) // 100, abs(c) % 100)


def payment_cents(principal, apr, n, per_year, at_start, io, balloon, accelerated):
    """The loan's payment in cents from its equation P = M F + B V, exactly."""
    if accelerated:
        months = round(F(n * 12, per_year))
        io_months = round(F(io * 12, per_year))
        monthly = exact_payment(principal, F(apr) / 1200, months, False, io_months, 0)
        exact = monthly / (2 if per_year == 26 else 4)
    else:
        exact = exact_payment(principal, F(apr) / (100 * per_year), n, at_start, io, balloon)
    frac = exact * 100 - int(exact * 100)
    if abs(frac - F(1, 2)) < F(1, 10**6):
        raise ValueError("payment too near a half cent to tell the program's rounding")
    return half_away(exact * 100)


def exact_payment(principal, r, n, at_start, io, balloon):
    m = n - io
    v = 1 / (1 + r)
    annuity = (1 - v**m) / r
    if at_start and io == 0:
        return (principal - balloon * v**m) / ((1 + r) * annuity)
    if at_start:
        return (principal - balloon * v ** (m + 1)) / annuity
    return (principal - balloon * v**m) / annuity


def schedule(c):
    """The lender's-cents rows: (payment, principal part, interest, balance left)."""
    principal = c["principal_cents"]
    apr = c["apr"]
    whole, _, frac = apr.partition(".")
    digits, decimals = int(whole + frac), len(frac)
    p, n = c["per_year"], c["n"]
    at_start, io, balloon = c["at_start"], c["io"], c["balloon"]
    m = payment_cents(F(principal, 100), apr, n, p, at_start, io, F(balloon), c["accelerated"])
    balloon_cents = cents(balloon)
    end = n + 1 if at_start and balloon else n
    rows = []
    b = principal
    k = 0
    while True:
        k += 1
        i = 0 if at_start and k == 1 else half_away(F(b * digits, 100 * p * 10**decimals))
        owed = b + i
        due = m
        if k <= io:
            due = i
        elif k == n and not at_start:
            due = m + balloon_cents
        if owed <= due or k == end:
            rows.append((owed, b, i, 0))
            return rows
        b = owed - due
        rows.append((due, due - i, i, b))
        if b == 0:
            return rows


def rate_from(stream, value):
    """The period rate at which the stream [(amount, periods)] is worth value, by bisection."""

    def worth(i):
        v = 1 / (1 + i)
        return sum(D(a) * v**t for a, t in stream)

    lo, hi = D("-0.5"), D(1)
    assert worth(lo) > value > worth(hi)
    for _ in range(130):
        mid = (lo + hi) / 2
        if worth(mid) > value:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def figures(c):
    p, n = c["per_year"], c["n"]
    price = cents(c.get("price", 0))
    base = cents(c["price"] - c["down"]) if "down" in c else cents(c["principal"])
    premium = half_away(F(base) * F(c.get("upfront", "0")) / 100)
    principal = base + premium
    c["principal_cents"] = principal
    rows = schedule(c)
    regular = min(len(rows), n)

    points = half_away(F(principal) * F(c.get("points", "0")) / 100)
    fees, other, prepaid = (cents(c.get(k, 0)) for k in ("fees", "other", "prepaid"))
    if "mi_rate" in c:
        mi = half_away(F(principal) * F(c["mi_rate"]) / 100 / p)
    else:
        mi = half_away(F(cents(c.get("mi", 0)) * 12, p))
    if "tax_rate" in c:
        tax = half_away(F(price) * F(c["tax_rate"]) / 100 / p)
    else:
        tax = half_away(F(cents(c.get("tax", 0)), p))
    escrow = (tax + half_away(F(cents(c.get("insurance", 0)), p))
              + half_away(F(cents(c.get("hoa", 0)) * 12, p)))

    # Which payments carry mortgage insurance: 1 to m.
    end = c.get("mi_end", "78" if price else "midpoint")
    middle = (n + 1) // 2
    if mi == 0:
        m = 0
    elif end == "never":
        m = regular
    elif end == "midpoint":
        m = min(middle, regular)
    else:
        share = int(end)
        if principal * 100 <= share * price:
            m = 0
        else:
            m = min(middle, regular)
            for k, row in enumerate(rows, 1):
                if row[3] * 100 <= share * price:
                    m = min(m, k)
                    break

    stream = []
    spans = []
    balloon_row = n + (1 if c["at_start"] else 0) if c["balloon"] else None
    for k, (pay, _, _, _) in enumerate(rows, 1):
        mi_k = mi if k <= m else 0
        esc_k = escrow if k <= regular else 0
        stream.append((pay + mi_k, k - 1 if c["at_start"] else k))
        parts = (pay, mi_k, esc_k)
        last = spans[-1] if spans else None
        # A new span where a part changes; the last row's adjustment joins the span before,
        # and a balloon stands alone.
        if (last and k != balloon_row and last[1] != balloon_row
                and tuple(last[3:]) == parts[1:] and (last[2] == pay or k == len(rows))):
            last[1] = k
        else:
            spans.append([k, k, pay, mi_k, esc_k])

    interest = sum(r[2] for r in rows)
    paid = sum(r[0] for r in rows)
    mi_total = mi * m
    prepaid_finance = points + fees + prepaid + premium
    loan_costs = points + fees + other + prepaid
    financed = principal - prepaid_finance
    five = sum(pay for pay, _ in stream[: 5 * p]) + loan_costs
    five_principal = sum(r[1] for r in rows[: 5 * p])
    down = cents(c.get("down", 0))
    if prepaid_finance == 0 and mi_total == 0:
        i = D(c["apr"]) / 100 / p  # the loan's own rate
    else:
        i = rate_from(stream, financed)
    apr = i * p * 100
    aprc = ((1 + i) ** p - 1) * 100
    tip = F(interest + prepaid) * 100 / principal
    amounts = [principal, premium, points, financed, interest + mi_total + prepaid_finance,
               paid + mi_total + loan_costs, interest, five, five_principal, loan_costs,
               loan_costs + down]
    words = [text_cents(a) for a in amounts[:11]]
    words += [str(m), text_cents(mi), text_cents(mi_total), text_cents(escrow), str(regular)]
    span_text = ";".join("%d-%d:%s/%s/%s" % (s[0], s[1], text_cents(s[2]), text_cents(s[3]),
                                               text_cents(s[4])) for s in spans)
    return "|".join([c["name"], " ".join(words), format(float(apr), ".12g"),
                     format(float(aprc), ".12g"), format(float(tip), ".12g"), span_text])


def case(name, apr, n, per_year=12, at_start=False, io=0, balloon=0, accelerated=False, **kw):
    return dict(name=name, apr=apr, n=n, per_year=per_year, at_start=at_start, io=io,
                balloon=balloon, accelerated=accelerated, **kw)


# The loans of loan_costs_test.cpp's table, in its order and with its names.
CASES = [
    case("MiTo78", "5", 360, price=300000, down=50000, mi_rate="0.4", tax_rate="1",
         insurance=1500),
    case("MiTo80", "6.5", 360, price=200000, down=20000, mi=75, mi_end="80", fees=1200),
    case("MiToMidpoint", "4.25", 180, principal=150000, mi_rate="0.55"),
    case("MiBelowThreshold", "6", 360, price=400000, down=100000, mi=50, other=1850,
         insurance=1300),
    case("UpfrontPremium", "6", 360, price=250000, down=8750, upfront="1.75", mi_rate="0.55",
         mi_end="never", hoa=35),
    case("PointsAndFees", "6.75", 360, principal=300000, points="1.5", fees=1500, other=2200,
         prepaid=650),
    case("LenderCredit", "7.125", 360, principal=300000, points="-0.75", fees=995),
    case("Semimonthly", "5.5", 240, per_year=24, price=250000, down=50000, fees=750,
         mi_rate="0.5", mi_end="80", tax=3000, hoa=50),
    case("Biweekly", "4.875", 390, per_year=26, principal=180000, fees=900, mi=60,
         mi_end="midpoint", insurance=1200),
    case("Weekly", "8", 260, per_year=52, principal=50000, points="1", hoa=25),
    case("Quarterly", "6", 40, per_year=4, price=125000, down=25000, mi_rate="0.8",
         tax_rate="1.2"),
    case("Semiannual", "7.5", 20, per_year=2, principal=80000, fees=500, insurance=900),
    case("Annual", "5", 10, per_year=1, principal=60000, points="2", tax=1000, mi=30,
         mi_end="never"),
    case("Balloon", "6", 84, balloon=150000, principal=200000, fees=2000, mi_rate="0.3"),
    case("BalloonAtStart", "6", 84, at_start=True, balloon=150000, principal=200000,
         points="1", tax=2400, mi=40, mi_end="never"),
    case("AtStart", "5", 240, at_start=True, principal=150000, fees=1000, mi=50,
         mi_end="never", insurance=1100),
    case("InterestOnly", "6", 360, io=60, price=350000, down=50000, mi_rate="0.5",
         points="0.5", tax=4000),
    case("AcceleratedBiweekly", "6", 780, per_year=26, accelerated=True, price=220000,
         down=20000, mi_rate="0.5", fees=1500, tax=2500, hoa=40),
]

if __name__ == "__main__":
    for c in CASES:
        print(figures(c))
