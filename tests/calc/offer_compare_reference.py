#!/usr/bin/env python3
"""Independent figures for the offer comparison tests (offer_compare_test.cpp).

For each case of the test's table this script makes every loan's lender's-cents schedule and
its charges from the rules alone (calc/offer_compare.h, the costs of calc/loan_costs.h and the
lender's cents of calc/what_if.h), not from the program's code, and prints one line.

A comparison:

    name|horizon|offer;offer;...

each offer "principal payment first-total points-and-fees closing-costs in-five-years
cost-to-horizon cheaper-from" (cheaper-from a month, or "none").

A refinance:

    name|balance old-payment new-payment saving closing-costs simple full months
    interest-left-old interest-left-new

(simple and full a month count, or "none").

Everything is exact: amounts are whole cents (Python integers). The payment is the exact
payment of the loan's equation rounded half away from zero to the cent (the script stops if
it lies within a millionth of a cent of a half cent, where the program's double could round
the other way); a period's interest is the balance times the APR's decimal digits over
100 x p x 10^d, rounded half away from zero; the last row pays what is owed. The cost to a
month and the months from which one cost stays below another are found by checking every
month forward, not by the program's backward scan.
"""

from fractions import Fraction as F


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


def payment_cents(principal_cents, apr, n, per_year):
    """M = P r / (1 - (1 + r)^-n), exactly, rounded half away from zero to the cent."""
    r = F(apr) / (100 * per_year)
    exact = F(principal_cents) * r / (1 - (1 + r) ** -n)
    frac = exact - int(exact)
    if abs(frac - F(1, 2)) < F(1, 10**6):
        raise ValueError("payment too near a half cent to tell the program's rounding")
    return half_away(exact)


def rows_of(principal, apr, n, per_year):
    """The lender's-cents rows: (paid, interest, balance left)."""
    whole, _, frac = apr.partition(".")
    digits, decimals = int(whole + frac), len(frac)
    m = payment_cents(principal, apr, n, per_year)
    rows = []
    b = principal
    for k in range(1, n + 1):
        i = half_away(F(b * digits, 100 * per_year * 10**decimals))
        owed = b + i
        if owed <= m or k == n:
            rows.append((owed, i, 0))
            break
        b = owed - m
        rows.append((m, i, b))
    return m, rows


def loan(o):
    """Everything the comparison needs of an offer o (a dict, see offer())."""
    p = o["per_year"]
    price = cents(o.get("price", 0))
    down = cents(o["down"]) if "down" in o else 0
    principal = price - down if "down" in o else cents(o["principal"])
    payment, rows = rows_of(principal, o["apr"], o["n"], p)

    points = half_away(F(principal) * F(o.get("points", "0")) / 100)
    fees, other, prepaid = (cents(o.get(k, 0)) for k in ("fees", "other", "prepaid"))
    if "mi_rate" in o:
        mi = half_away(F(principal) * F(o["mi_rate"]) / 100 / p)
    else:
        mi = half_away(F(cents(o.get("mi", 0)) * 12, p))
    escrow = (half_away(F(cents(o.get("tax", 0)), p))
              + half_away(F(cents(o.get("insurance", 0)), p)))

    # Mortgage insurance with payments 1 to last_mi: to 78 % of the price with one, else to
    # the middle payment.
    middle = min((o["n"] + 1) // 2, len(rows))
    last_mi = 0
    if mi and not price:
        last_mi = middle
    elif mi and principal * 100 > 78 * price:
        last_mi = middle
        for k, (_, _, left) in enumerate(rows, 1):
            if left * 100 <= 78 * price:
                last_mi = min(last_mi, k)
                break

    paid = [pay + (mi if k <= last_mi else 0) for k, (pay, _, _) in enumerate(rows, 1)]
    closing = points + fees + other + prepaid
    cost = [closing + down + principal]
    spent = closing + down
    for k, (_, _, left) in enumerate(rows, 1):
        spent += paid[k - 1]
        cost.append(spent + left)
    five = sum(paid[: 5 * p]) + closing
    return dict(principal=principal, payment=payment, first=paid[0] + escrow,
                points_fees=points + fees, closing=closing, five=five, cost=cost,
                paid=paid, rows=rows)


def cost_to(lo, m):
    return lo["cost"][min(m, len(lo["cost"]) - 1)]


def first_staying_below(below, months):
    """The first m in 1..months from which below(m) holds through months; None if none."""
    for m in range(1, months + 1):
        if all(below(j) for j in range(m, months + 1)):
            return m
    return None


def month_text(m):
    return "none" if m is None else str(m)


def compare(name, offers, horizon=None):
    loans = [loan(o) for o in offers]
    if horizon is None:
        horizon = min(len(lo["rows"]) for lo in loans)
    first = loans[0]
    words = []
    for i, lo in enumerate(loans):
        cheaper = None
        if i > 0:
            cheaper = first_staying_below(lambda m: cost_to(lo, m) < cost_to(first, m), horizon)
        amounts = [lo["principal"], lo["payment"], lo["first"], lo["points_fees"], lo["closing"],
                   lo["five"], cost_to(lo, horizon)]
        words.append(" ".join([text_cents(a) for a in amounts] + [month_text(cheaper)]))
    return "|".join([name, str(horizon), ";".join(words)])


def refinance(name, current, at, offer):
    old = loan(current)
    balance = old["rows"][at - 1][2] if at else old["principal"]
    new_offer = dict(offer, principal=text_cents(balance))
    new_offer.pop("down", None)
    new = loan(new_offer)
    saving = old["paid"][at] - new["paid"][0]
    closing = new["closing"]
    simple = None
    if saving > 0:
        simple = max(0, -(-closing // saving))
    months = min(len(old["rows"]) - at, len(new["rows"]))

    def old_cost(m):
        return sum(old["paid"][at:at + m]) + old["rows"][at + m - 1][2]

    def new_cost(m):
        return closing + sum(new["paid"][:m]) + new["rows"][m - 1][2]

    full = first_staying_below(lambda m: new_cost(m) < old_cost(m), months)
    interest_old = sum(i for _, i, _ in old["rows"][at:])
    interest_new = sum(i for _, i, _ in new["rows"])
    words = [text_cents(a) for a in (balance, old["paid"][at], new["paid"][0], saving, closing)]
    words += [month_text(simple), month_text(full), str(months), text_cents(interest_old),
              text_cents(interest_new)]
    return "|".join([name, " ".join(words)])


def offer(apr, n, per_year=12, **kw):
    return dict(apr=apr, n=n, per_year=per_year, **kw)


# The offers of offer_compare_test.cpp's table, with its names.
PAR = offer("7", 360, principal=300000, fees=1200, other=2500)
TWO_POINTS = offer("6.5", 360, principal=300000, points="2", fees=1200, other=2500)
CREDIT = offer("7.375", 360, principal=300000, points="-1", fees=1200, other=2500)
DEARER = offer("7", 360, principal=300000, fees=2200, other=2500)

TWENTY_DOWN = offer("6.75", 360, price=400000, down=80000, fees=1000, tax=4800,
                    insurance=1500)
TEN_DOWN_MI = offer("6.5", 360, price=400000, down=40000, fees=1000, mi_rate="0.5",
                    tax=4800, insurance=1500)
FIFTEEN_YEAR = offer("6", 180, price=400000, down=80000, fees=1000, prepaid=420)

CASES = [
    lambda: compare("PointsForRate", [PAR, TWO_POINTS, CREDIT, DEARER]),
    lambda: compare("PointsForRateIn24", [PAR, TWO_POINTS, CREDIT, DEARER], 24),
    lambda: compare("DownPaymentAndTerm", [TWENTY_DOWN, TEN_DOWN_MI, FIFTEEN_YEAR]),
    lambda: refinance("FromPayment0", offer("7.5", 360, principal=250000), 0,
                      offer("6.25", 360, principal=250000, points="1", fees=1500, other=1800)),
    lambda: refinance("AfterPayment60",
                      offer("7", 360, price=340000, down=40000, mi_rate="0.5"), 60,
                      offer("5.75", 360, price=340000, points="0.5", fees=2000, other=2500)),
    lambda: refinance("ShorterTerm", offer("6.5", 360, principal=200000), 36,
                      offer("5.5", 180, principal=200000, fees=2500, other=1500)),
    lambda: refinance("LongerNeverPays", offer("5", 360, principal=150000), 120,
                      offer("5.25", 360, principal=150000, fees=3000)),
]

if __name__ == "__main__":
    for make in CASES:
        print(make())
