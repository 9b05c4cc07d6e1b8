/* arguments.cpp: tamrix-calc's command line (see arguments.h). */
#include "tools/tamrix-calc/arguments.h"

#include "calc/loan_dates.h"
#include "calc/loan_terms_text.h"
#include "calc/solve_loan.h"
#include "calc/typed_number.h"
#include "tools/tamrix-calc/cost_options.h"
#include "tools/tamrix-calc/loan_options.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

// Turns tamrix-calc's command line into an OPTIONS record and holds the help text that states its
// rules. ParseArguments sets the defaults and runs ParseArgumentList, which first matches the
// arguments one by one through OptionValue and the parsers of the option groups, then merges a
// loan file and checks the combination. Checks that need several options wait for that second
// phase, so those options may stand in any order. Helpers refuse input by throwing USAGEERROR or
// LOANFILEERROR, which ParseArguments turns into a ParseResult and a message. File names in
// OPTIONS are pointers into argv.
const char szTamrixCalcHelp[] =
    "Usage: tamrix-calc --solve principal|apr|payments|months|payment\n"
    "                   [--principal P] [--apr A] [--payments N | --months N]\n"
    "                   [--payment M] [--start MM/YYYY|YYYY-MM-DD]\n"
    "                   [--frequency F] [--compounding C] [--timing end|begin]\n"
    "                   [--balloon B] [--interest-only K] [--accelerated]\n"
    "                   [--price P] [--down D] [--points PCT] [--lender-fees F]\n"
    "                   [--other-costs C] [--prepaid-interest I]\n"
    "                   [--mi M | --mi-rate PCT] [--mi-end 78|80|midpoint|never]\n"
    "                   [--mi-upfront PCT] [--tax T | --tax-rate PCT] [--insurance Y]\n"
    "                   [--hoa H]\n"
    "                   [--format text|csv|json|summary]\n"
    "                   [--extra AMOUNT[@FROM[-TO]]]... [--yearly AMOUNT@MM[/YYYY]]...\n"
    "                   [--lump AMOUNT@N]... [--rate APR@N]... [--keep-term]\n"
    "                   [--cents table|lender] [--json-summary] [-o FILE]\n"
    "                   [--loan FILE [--plan 1|2|3|none]] [--write-loan FILE]\n"
    "       tamrix-calc --loan FILE [options]\n"
    "       tamrix-calc --help | --version\n"
    "\n"
    "Solves one quantity of a loan with monthly payments (or payments of another\n"
    "frequency, under the loan terms below) from the other three and writes its\n"
    "amortization schedule, or the schedule of a What If plan: the loan with extra\n"
    "payments or new rates.\n"
    "\n"
    "  --solve Q         the quantity to compute: principal, apr, payments (or months,\n"
    "                    for a monthly loan) or payment\n"
    "  --principal P     the principal, in currency units\n"
    "  --apr A           the annual percentage rate in percent (6 means 6 %)\n"
    "  --payments N      the number of payments, a whole number from 0 to 65535\n"
    "  --months N        the same for a monthly loan; refused beside another --frequency\n"
    "                    and beside --payments\n"
    "  --payment M       the payment (monthly, or of the --frequency), in currency units\n"
    "                    The three quantities other than the solved one are required; a\n"
    "                    value given for the solved one is ignored. Each is a decimal\n"
    "                    number, read as the window reads its fields in the C locale:\n"
    "                    blanks around it, an optional sign, digits with a full stop as\n"
    "                    the decimal point and an optional exponent (1e5); the whole\n"
    "                    argument must be the number. Grouping (100,000), a decimal\n"
    "                    comma (6,5), a % sign, hexadecimal, infinities and\n"
    "                    not-a-number are refused.\n"
    "  --start MM/YYYY   the start month (1 to 12) and year (0 to 65535); the first\n"
    "                    payment falls in the month after it (in the month itself with\n"
    "                    --timing begin). Default: the current month.\n"
    "  --start YYYY-MM-DD\n"
    "                    the start date with its day, from which rows dated by day count\n"
    "                    (every frequency but monthly). MM/YYYY and the default start on\n"
    "                    the month's first day; a monthly loan's rows are the same either\n"
    "                    way.\n"
    "  --format F        text (default): the schedule file the windowed program saves, byte\n"
    "                    for byte (title, summary, column header and one line per payment,\n"
    "                    lines ended by CR LF, bare CRs inside the title and the header);\n"
    "                    csv: a header line and one line per payment (date, principal,\n"
    "                    interest, remaining principal, total interest; amounts as in the\n"
    "                    table, two decimals), lines ended by LF;\n"
    "                    json: an object with principal, apr, months and payment at full\n"
    "                    precision (17 significant digits) and rows, an array of objects\n"
    "                    with date (a string), principal, interest, remaining and\n"
    "                    totalInterest. The amounts are JSON numbers with the table's\n"
    "                    digits (497.51, or 1.234568e+30 for an amount too wide for the\n"
    "                    table); earlier versions wrote them as strings (\"497.51\"). An\n"
    "                    amount that is not a finite number is written as null.\n"
    "                    Under terms other than the defaults the object also has, after\n"
    "                    payment: paymentsPerYear, compounding (the option's word),\n"
    "                    timing (\"end\" or \"begin\"), balloon, interestOnly, accelerated\n"
    "                    (true or false), payments (N, as months) and effectiveAnnualRate\n"
    "                    ((1 + r)^p - 1, in percent); with the default terms the object is\n"
    "                    as it always was.\n"
    "                    summary: the plan's figures beside the loan's, one line each\n"
    "                    (see What If plans below).\n"
    "                    Every format is written as it is made, so memory does not grow\n"
    "                    with the number of payments.\n"
    "  -o, --output FILE write to FILE instead of standard output. A regular file is\n"
    "                    replaced only once the whole output has been written; a symbolic\n"
    "                    link is followed and its target replaced, the link kept; a device,\n"
    "                    FIFO or socket (/dev/stdout, /dev/null) is written directly. An\n"
    "                    existing file you may not write is refused.\n"
    "\n"
    "Loan terms (the defaults are the loan as it always was: twelve payments a year at the\n"
    "end of each month, interest compounded with every payment, repaid in full by equal\n"
    "payments). A is the APR as a fraction, p the payments a year, r the rate of one\n"
    "period, v = 1/(1 + r), a(n) = (1 - v^n)/r:\n"
    "  --frequency F     payments a year: monthly (12, the default), semimonthly (24, on\n"
    "                    the 1st and the 15th), biweekly (26, every 14 days), weekly (52,\n"
    "                    every 7 days), quarterly (4), semiannual (2) or annual (1), on the\n"
    "                    start day. Every frequency but monthly dates its rows by day\n"
    "                    (\"05 Feb 2027\").\n"
    "  --compounding C   how often interest is compounded, which gives r:\n"
    "                    payment (the default: with every payment), or n = p: r = A/p;\n"
    "                    annual, semiannual, quarterly, monthly or daily (n = 1, 2, 4, 12,\n"
    "                    365 a year): r = expm1((n/p) x log1p(A/n)) = (1 + A/n)^(n/p) - 1;\n"
    "                    continuous: r = expm1(A/p) = e^(A/p) - 1.\n"
    "  --timing T        end (the default): each payment at the end of its period,\n"
    "                    P = M x a(N); begin: at its start, P = M x (1 + r) x a(N), so\n"
    "                    row 1 carries no interest, and a balloon is paid in a row of its\n"
    "                    own, a period after the last payment.\n"
    "  --balloon B       B is still owed after the last regular payment and paid with it:\n"
    "                    P = M x a(N) + B x v^N (a decimal number, as the quantities).\n"
    "  --interest-only K the first K of the N payments pay the period's interest only; the\n"
    "                    N - K after them repay the loan: P = M x a(N - K) + B x v^(N - K).\n"
    "  --accelerated     biweekly or weekly, solving the payment: the monthly payment of\n"
    "                    the same loan over round(N/p x 12) months at the monthly rate of\n"
    "                    the compounding (A/12 with every payment), halved (biweekly) or\n"
    "                    quartered (weekly), paid every period at r until the loan is\n"
    "                    repaid: the table ends at payoff, before N payments.\n"
    "Terms that do not fit are refused with exit status 2: --accelerated beside another\n"
    "frequency, another target or a balloon; --interest-only for as many payments as the\n"
    "loan has or more; a balloon below 0; --months or --solve months beside another\n"
    "frequency. A What If plan follows the terms: its payments are the loan's.\n"
    "Examples: a Canadian mortgage, 100000 at 6 % compounded semi-annually over 25 years,\n"
    "  tamrix-calc --solve payment --principal 100000 --apr 6 --compounding semiannual\n"
    "              --payments 300\n"
    "pays 639.81 a month. 100000 at 6 % paid biweekly, compounded with every payment,\n"
    "  tamrix-calc --solve payment --principal 100000 --apr 6 --frequency biweekly\n"
    "              --payments 650\n"
    "pays 297.20 every 14 days; with --accelerated it pays 322.15 (644.30 / 2), and the\n"
    "loan is repaid with its 547th payment, some four years early.\n"
    "\n"
    "Costs of a home loan (all 0 by default: with none given every output is as above).\n"
    "Each is read as the quantities are; an AMOUNT is in currency units, a PERCENT in\n"
    "percent (1 means 1 %):\n"
    "  --price AMOUNT    the home's price (its original value), which the 78 % and 80 %\n"
    "                    rules and a tax rate are taken of\n"
    "  --down AMOUNT     the down payment, below the price: needs --price and gives the\n"
    "                    principal, price - down, in place of --principal (and of\n"
    "                    --solve principal, which is refused beside it)\n"
    "  --points PERCENT  discount points, a percent of the principal paid at closing,\n"
    "                    below 100; below 0 a lender credit\n"
    "  --lender-fees AMOUNT\n"
    "                    origination, application and underwriting, paid at closing\n"
    "  --other-costs AMOUNT\n"
    "                    appraisal, credit report, title: paid at closing, and no\n"
    "                    finance charge\n"
    "  --prepaid-interest AMOUNT\n"
    "                    interest paid at closing for the days before the first period\n"
    "  --mi AMOUNT       mortgage insurance, an amount a month, or\n"
    "  --mi-rate PERCENT mortgage insurance, a yearly percent of the principal\n"
    "  --mi-end E        when mortgage insurance stops, charged with payments 1 to m:\n"
    "                    78 (the default with a price) or 80, m the first payment that\n"
    "                    leaves at most 78 % (80 %) of the price owed, never past\n"
    "                    ceil(N/2), and none at all when the principal starts at or below\n"
    "                    it; midpoint (the default without a price), m = ceil(N/2); never,\n"
    "                    with every payment (N counts interest-only payments)\n"
    "  --mi-upfront PERCENT\n"
    "                    an up-front premium, a percent of the base loan (the principal\n"
    "                    typed, or price - down), financed: the principal is base +\n"
    "                    premium; refused beside --solve principal\n"
    "  --tax AMOUNT      property tax, an amount a year, or\n"
    "  --tax-rate PERCENT\n"
    "                    property tax, a percent of the price a year (needs --price)\n"
    "  --insurance AMOUNT\n"
    "                    homeowner's insurance, an amount a year\n"
    "  --hoa AMOUNT      association dues, an amount a month\n"
    "Each payment carries (a year's amount, or 12 x a month's) / p, rounded to the cent:\n"
    "the mortgage insurance with payments 1 to m (the yearly percent x principal / p),\n"
    "the escrow (tax + insurance + dues) with every regular payment. The figures are\n"
    "computed on the loan's schedule in the lender's cents (each payment and each\n"
    "period's interest rounded to the cent), exactly to the cent:\n"
    "  amount financed   = principal - prepaid finance charges (points, lender's fees,\n"
    "                      prepaid interest, a financed up-front premium)\n"
    "  finance charge    = all interest + all mortgage insurance + prepaid finance\n"
    "                      charges\n"
    "  total of payments = principal and interest + mortgage insurance + points +\n"
    "                      lender's fees + other costs + prepaid interest\n"
    "  total interest %  = (all interest + prepaid interest) / principal x 100\n"
    "  in five years     = the principal, interest and mortgage insurance of payments 1\n"
    "                      to 5 x p + points + lender's fees + other costs + prepaid\n"
    "                      interest; and the principal repaid by then\n"
    "  closing costs     = points + lender's fees + other costs + prepaid interest\n"
    "  cash to close     = closing costs + down payment\n"
    "  disclosed APR     = i x p, i the period rate at which the payments of principal,\n"
    "                      interest and mortgage insurance, payment k discounted by\n"
    "                      (1 + i)^-k ((1 + i)^-(k - 1) with --timing begin; a balloon\n"
    "                      at its own row), are worth the amount financed (the US APR)\n"
    "  APRC              = (1 + i)^p - 1 of the same i (the EU's APRC)\n"
    "  projected payments: principal and interest, mortgage insurance, escrow and their\n"
    "                      total, for each span of payments over which they stay the same\n"
    "                      (the last payment's adjustment starts no span of its own)\n"
    "With no prepaid finance charge and no mortgage insurance the disclosed APR is the\n"
    "loan's r x p and the APRC its (1 + r)^p - 1.\n"
    "With any cost option the outputs carry the costs, but for the text format, which is\n"
    "the saved file as ever (of the principal the costs give): csv rows gain the columns\n"
    "Mortgage Insurance and Escrow, json rows mortgageInsurance and escrow, what the\n"
    "payment carries beside principal and interest; json gains \"cost\" (before \"rows\"):\n"
    "amountFinanced, financeCharge, totalOfPayments, totalInterestPercentage,\n"
    "disclosedApr and aprc (percent, at full precision), inFiveYears (total and\n"
    "principal), miPayments (how many payments carry mortgage insurance), miTotal,\n"
    "closingCosts, cashToClose and projected, a list of the spans (from, to,\n"
    "principalInterest, mortgageInsurance, escrow, total); amounts as in the rows.\n"
    "The summary gives the figures one a line, and --json-summary its \"cost\". A What\n"
    "If plan takes no costs: a change or --cents lender beside one is refused.\n"
    "Costs that do not fit are refused with exit status 2: a negative amount or percent\n"
    "(points aside), points or an up-front premium of 100 % or more, a down payment at\n"
    "or above the price or without one, --mi-end 78 or 80 or --tax-rate without a\n"
    "price, both --mi and --mi-rate, both --tax and --tax-rate.\n"
    "Examples: 250000 at 5 % over 30 years on a 300000 home, with 1 % tax, 1500 a\n"
    "year of insurance and 0.4 % mortgage insurance,\n"
    "  tamrix-calc --solve payment --principal 250000 --apr 5 --months 360\n"
    "              --price 300000 --tax-rate 1 --insurance 1500 --mi-rate 0.4\n"
    "              --format summary\n"
    "pays 1342.05 + 83.33 + 375.00 = 1800.38 a month with payments 1-49 and 1717.05\n"
    "after them: the 49th leaves 233708.48 owed, at most 78 % of the price (234000).\n"
    "200000 at 6 % over 20 years with a fee of 4000 (2 %) paid at closing,\n"
    "  tamrix-calc --solve payment --principal 200000 --apr 6 --months 240\n"
    "              --lender-fees 4000 --format json\n"
    "pays 1432.86 a month; the amount financed is 196000.00, the APRC 6.4344 % and the\n"
    "disclosed APR 6.2521 %.\n"
    "\n"
    "What If plans (each change may be given any number of times; payments count from 1):\n"
    "  --extra AMOUNT[@FROM[-TO]]\n"
    "                    AMOUNT more with every payment from FROM (default 1) to TO\n"
    "                    (default: to the end), such as --extra 100 or --extra 200@13-60\n"
    "  --yearly AMOUNT@MM[/YYYY]\n"
    "                    AMOUNT more with the payment of calendar month MM (1 to 12) every\n"
    "                    year, from year YYYY on when given: --yearly 1000@12/2005\n"
    "  --lump AMOUNT@N   AMOUNT more, once, with payment N: --lump 10000@60\n"
    "  --rate APR@N      the APR (in percent) from payment N on: --rate 4.5@61\n"
    "  --keep-term       keep the end date: the payment is recomputed after every extra\n"
    "                    and new rate. Default: keep the payment and pay off sooner.\n"
    "  --cents table|lender\n"
    "                    table (default): every amount at full precision, as the schedule;\n"
    "                    lender: whole cents, each month's interest rounded half away from\n"
    "                    zero (from the APR as typed), the last payment taking what is left.\n"
    "  --json-summary    with --format summary: write the figures as one JSON object.\n"
    "\n"
    "The numbers in a change and in --start (payment numbers, months, years) are whole\n"
    "numbers read as the quantities are, the value split at its '@', '-' and '/' first:\n"
    "2, +2, 2.0 and 2e0 are all 2.\n"
    "\n"
    "A payment that no longer covers the month's interest (a higher rate, keeping the\n"
    "payment) lets the balance grow while a later change may still repay it; the plan\n"
    "is refused only when, past its last change, the payment and the extras still do\n"
    "not cover the interest, so the debt would never be paid.\n"
    "\n"
    "An extra goes wholly to principal after the month's interest. With a change or\n"
    "--cents lender the output is the plan's: csv and json rows gain extra and payment\n"
    "(the extra and the regular payment paid), and --format must be csv, json or\n"
    "summary (not text). The summary gives, for the loan and the plan, the number of\n"
    "payments, the last payment's date and amount, the total paid and the total\n"
    "interest, then the interest saved and the payments saved (keeping the end date:\n"
    "the first changed payment and its change). --format summary without changes\n"
    "shows the loan beside itself; --cents table and --keep-term alone make no plan.\n"
    "\n"
    "Loan files (.tamrix, the window's Open Loan and Save Loan):\n"
    "  --loan FILE       take the loan of FILE: its target (so --solve may be left\n"
    "                    out), quantities, start date, terms, costs and its first What\n"
    "                    If plan. Every other option overrides the file's value of the\n"
    "                    same field, wherever it stands; changes given are added after\n"
    "                    the plan's. A file with costs and plans is read with --plan\n"
    "                    none, as a plan takes no costs.\n"
    "  --plan N          with --loan: the file's plan N (1 to 3) instead of the first,\n"
    "                    or none for the loan alone\n"
    "  --write-loan FILE once the loan computes (and its plan is accepted), write it to\n"
    "                    FILE as a loan file, by -o's rules, before the output: the\n"
    "                    quantities given, the start date (today's when --start is not\n"
    "                    given), the terms, the costs, and the changes as its one plan.\n"
    "                    Read back with --loan, it gives the same output byte for byte.\n"
    "A loan file is UTF-8 JSON: \"format\": \"tamrix-loan\", \"version\": 1, an\n"
    "optional \"name\", \"target\" (principal, apr, months or payment), the quantities\n"
    "\"principal\", \"apr\", \"months\" and \"payment\" as texts (\"100000\", \"6.5\"),\n"
    "\"start\" (\"YYYY-MM-DD\"), \"terms\" (frequency, compounding, timing, balloon,\n"
    "interestOnly, accelerated, with the options' words), \"costs\" (price, down,\n"
    "points, lenderFees, otherCosts, prepaidInterest, mi, miRate, miEnd, miUpfront,\n"
    "tax, taxRate, insurance, hoa) and \"plans\", up to 3 of name, keep (\"endDate\"),\n"
    "cents (\"lender\") and changes, up to 100 of kind (extra, yearly, lump or rate)\n"
    "with amount (apr for a rate) and first, last, month, fromYear or payment. Each key\n"
    "is written only where it differs from its default (none, 0, false, payment,\n"
    "table, first 1); cost options of 0 are the loan without them. A file is refused\n"
    "whole (exit status 2, the message naming the file and the fault) when it cannot\n"
    "be read, is over 1 MiB, is not JSON (with the line and column), is another\n"
    "format or a newer version, lacks its target, or holds a value of the wrong type\n"
    "or one the window refuses (a number the fields do not read, terms or costs out of\n"
    "range, more plans or changes than the What If window holds); keys it does not\n"
    "know are ignored.\n"
    "\n"
    "  -h, --help        show this help and exit.\n"
    "  --version         show the name and version and exit.\n"
    "\n"
    "Options take their value as the next argument or after '=' (--apr=6).\n"
    "Amounts too wide for the table's 31 characters (about 1e28 and more) are written in\n"
    "exponent form, such as 1.234568e+30.\n"
    "\n"
    "tamrix-calc speaks English and reads and writes numbers in the C form (a full stop\n"
    "as the decimal point, no grouping) whatever the desktop's language and locale\n"
    "(LANGUAGE, LANG, LC_ALL, LC_NUMERIC), so that scripts can rely on its words and\n"
    "its numbers; the window follows the desktop.\n"
    "\n"
    "Exit status:\n"
    "  (a loan is checked in the order below; the messages are the window's)\n"
    "  0  the schedule, the plan or the summary was written\n"
    "  1  the output, or the loan file of --write-loan, could not be written\n"
    "  2  usage error (unknown option, missing or malformed value, such as a number\n"
    "     that is not one, or months that are not a whole number), or loan terms that\n"
    "     do not fit (see Loan terms): \"Accelerated payments are biweekly or weekly,\n"
    "     ...\", \"Every payment of this loan would be interest-only, ...\" or \"These\n"
    "     loan terms are not valid: the balloon must be 0 or more. ...\"; or costs\n"
    "     that do not fit (see Costs of a home loan), such as \"--down: The down\n"
    "     payment must be below the home's price.\"; or a loan file --loan cannot\n"
    "     take: \"Cannot open the loan file \"a.tamrix\": it was written by a newer\n"
    "     Tamrix (version 2).\"\n"
    "  6  not a loan: \"The principal cannot be below 0. ...\", \"The payment cannot be\n"
    "     below 0. ...\", \"The APR must be above -1200 %. ...\" or \"The number of\n"
    "     months must lie from 0 to 65535. ...\"\n"
    "  6  solving the APR, the payments never repay the principal (together less than\n"
    "     it, a payment of 0, or 0 months): \"These payments add up to less than the\n"
    "     principal, so no rate repays it. ...\"\n"
    "  3  the rate could not be found (\"Iterative computation failed!\"; not known to\n"
    "     happen any more)\n"
    "  4  the payment does not cover the first month's interest (\"Payment is lower\n"
    "     than monthly interest.  The debt will never be paid!\")\n"
    "  5  the values give no finite result (\"These values give no finite result!\"),\n"
    "     for example a principal of 0 when solving the rate, or 0 months when\n"
    "     solving the payment\n"
    "  6  the computed number of months would lie outside 0 to 65535\n"
    "  6  the payments cannot bring the loan to its balloon (\"The payments cannot\n"
    "     bring the loan to this balloon. ...\")\n"
    "  7  the schedule of the result would not end at 0.00 (\"The schedule of this\n"
    "     result would not end at 0.00: ...\"), for example the payment of 100000 at\n"
    "     6 % over 7000 months, which comes within rounding of the interest\n"
    "  8  the What If plan cannot be made: a change after the loan's last payment, a\n"
    "     negative extra, two rates from one payment, a rate of -1200 % or less, a rate\n"
    "     whose payment no longer covers the interest (without --keep-term), a plan not\n"
    "     repaid within 65535 payments, an amount too large, a loan of no payments, or\n"
    "     for --cents lender an APR of more than 18 digits; the message names the\n"
    "     change at fault when one is\n"
    "  9  the figures of the costs cannot be computed (csv, json and summary; the\n"
    "     text has none): the loan's schedule in the lender's cents is refused (the\n"
    "     plan's message), or no rate makes the payments worth the amount financed\n"
    "     (prepaid finance charges of the whole principal)\n";

namespace {

// The index is the LoanTarget value, as in adValue and afGiven: --solve stores the position of the
// word it finds here as the target. Reordering the words without the enumeration would make it
// solve another quantity. The word payments is not in the table; ParseArgumentList maps it to the
// months entry.
const char* const apszQuantity[4] = {"principal", "apr", "months", "payment"};

/* The options that give a quantity: the number of payments has two names, --months for a
 * monthly loan and --payments for any. */
struct QUANTITYOPTION {
    // Compared whole by OptionValue, so --payment and --payments do not catch each other.
    const char* pszOption;
    // Index into adValue and afGiven. --months and --payments share one, so afGiven alone cannot
    // tell which of the two names was typed.
    int iQuantity;
};
// Entry 3 must stay --payments: ParseArgumentList compares the matched entry's pointer with
// aQuantityOption[3].pszOption to tell that name from --months.
const QUANTITYOPTION aQuantityOption[5] = {{"--principal", LOAN_TARGET_PRINCIPAL},
                                           {"--apr", LOAN_TARGET_APR},
                                           {"--months", LOAN_TARGET_MONTHS},
                                           {"--payments", LOAN_TARGET_MONTHS},
                                           {"--payment", LOAN_TARGET_PAYMENT}};

/* Carries a usage error's message out of the parser's helpers to ParseArguments. */
struct USAGEERROR {
    // The finished text, with the argument already filled in; ParseArguments moves it into
    // *pstrError.
    std::string strMessage;
};

/* Carries the message of a loan file the reader refused to ParseArguments. */
struct LOANFILEERROR {
    // A type of its own lets ParseArguments return ParseResult::loanFile instead of usage. It
    // carries ReadLoanFile's message only; what TakeLoanFile refuses goes out as a USAGEERROR.
    std::string strMessage;
};

// pszFormat must hold exactly one %s, as pszArg is the only argument passed on. A message that is
// already complete goes in as pszArg with the format "%s", so that percent signs in it are not
// read as conversions. The function does not return, so code after a failed check can rely on its
// values being good.
[[noreturn]] void UsageError(const char* pszFormat, const char* pszArg) {
    // With a null buffer and size 0, snprintf only returns the length needed, without the
    // terminator. A negative result, which reports an error, leaves the message empty.
    const int cch = std::snprintf(nullptr, 0, pszFormat, pszArg);
    std::string strMessage(cch > 0 ? static_cast<std::size_t>(cch) : 0, '\0');
    // The extra 1 is for the terminator, which falls on the string's own closing null. With size()
    // alone the message would lose its last character.
    std::snprintf(strMessage.data(), strMessage.size() + 1, pszFormat, pszArg);
    throw USAGEERROR{std::move(strMessage)};
}

/* The text from pchBegin to pchEnd as a string, so that the readers that need a terminated
 * text can take a part of an argument. */
std::string TextOf(const char* pchBegin, const char* pchEnd) {
    // pchEnd itself is left out, so a caller can pass the position of the separator. pchBegin must
    // not lie after pchEnd: the negative difference would become a huge length.
    return std::string(pchBegin, static_cast<std::size_t>(pchEnd - pchBegin));
}

/* The part of an argument from pchBegin to pchEnd as a whole number from ulMin to ulMax, read
 * as every number is (ParseTypedCount). */
bool ParseCountPart(const char* pchBegin, const char* pchEnd, unsigned long ulMin,
                    unsigned long ulMax, unsigned long* pul) {
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // for the whole call.
    return ParseTypedCount(TextOf(pchBegin, pchEnd).c_str(), ulMin, ulMax, pul);
}

/* --start MM/YYYY (day 1) or YYYY-MM-DD: the start month and year, and the day from which
 * rows dated by day count. */
void ParseStart(const char* psz, OPTIONS* popt) {
    // The separators choose the form: a slash means MM/YYYY, two dashes without a slash mean
    // YYYY-MM-DD. A text with neither, such as 2027-02, enters no branch below and leaves fOk
    // false.
    const char* pchSlash = std::strchr(psz, '/');
    const char* pchDash = std::strchr(psz, '-');
    // The second dash is looked for only when there is a first, since pchDash + 1 has no meaning
    // on a null pointer.
    const char* pchDash2 = pchDash == nullptr ? nullptr : std::strchr(pchDash + 1, '-');
    unsigned long ulMonth = 0;
    unsigned long ulYear = 0;
    // The MM/YYYY branch does not write the day, so such a start keeps this 1.
    unsigned long ulDay = 1;
    bool fOk = false;
    if (pchSlash != nullptr) {
        fOk = ParseCountPart(psz, pchSlash, 1, 12, &ulMonth) &&
              ParseTypedCount(pchSlash + 1, 0, 65535, &ulYear);
    } else if (pchDash2 != nullptr) {
        // The tests run from left to right and stop at the first failure, so month and year are
        // within their ranges before they are cast for DaysInMonth. 2027-02-29 passes the limit of
        // 31 but not the 28 days of that February, and is refused.
        fOk = ParseCountPart(psz, pchDash, 0, 65535, &ulYear) &&
              ParseCountPart(pchDash + 1, pchDash2, 1, 12, &ulMonth) &&
              ParseTypedCount(pchDash2 + 1, 1, 31, &ulDay) &&
              ulDay <= DaysInMonth(static_cast<uint8_t>(ulMonth), static_cast<uint16_t>(ulYear));
    }
    if (!fOk) {
        UsageError("--start needs MM/YYYY or YYYY-MM-DD with a month from 1 to 12, a year from "
                   "0 to 65535 and a day of that month, not '%s'",
                   psz);
    }
    // Reached only with a good date, because UsageError throws; a bad one leaves *popt as it was.
    // The ranges checked above fit the narrower types of the casts. fStartGiven also lets the
    // argument loop refuse a second --start.
    popt->fStartGiven = true;
    popt->ucStartMonth = static_cast<uint8_t>(ulMonth);
    popt->usStartYear = static_cast<uint16_t>(ulYear);
    popt->ucStartDay = static_cast<uint8_t>(ulDay);
}

/* Matches argv[*pi] against an option that takes a value: "--name VALUE" or "--name=VALUE".
 * Returns the value, or nullptr when the argument is another option. */
const char* OptionValue(int argc, char** argv, int* pi, const char* pszLong, const char* pszShort) {
    const char* pszArg = argv[*pi];
    const std::size_t cchLong = std::strlen(pszLong);
    // The character after the name must be '='. Without that test --payment would also match
    // --payments=360, whose first nine characters are the same. The value is in the same argument,
    // so *pi stays where it is. It may be empty, which the options taking a file name test for
    // themselves.
    if (std::strncmp(pszArg, pszLong, cchLong) == 0 && pszArg[cchLong] == '=') {
        return pszArg + cchLong + 1;
    }
    // The short name is compared whole and has no form with '=': "-o FILE" matches, "-o=FILE" does
    // not. pszShort is null for options that have no short name, and must be tested before strcmp.
    if (std::strcmp(pszArg, pszLong) != 0 &&
        (pszShort == nullptr || std::strcmp(pszArg, pszShort) != 0)) {
        return nullptr;
    }
    // A name standing last has no value behind it: argv[argc] is a null pointer, which the callers
    // would take for "no match".
    if (*pi + 1 >= argc) {
        UsageError("%s needs a value", pszArg);
    }
    // Moves *pi onto the value, so the caller's loop steps over it: with --apr at 1 and its 6 at
    // 2, *pi becomes 2 and the loop goes on at 3. The value is taken even when it begins with a
    // dash, which lets "--points -1" give a negative number.
    return argv[++*pi];
}

/* A payment number: 1 to the most a plan's payment number holds. */
bool ParsePaymentNumber(const char* pszBegin, const char* pszEnd, uint32_t* pul) {
    unsigned long ul = 0;
    // 0 is refused because payments count from 1. The upper limit is what the result's type holds,
    // so the cast below keeps the value even where unsigned long has 64 bits. On failure *pul is
    // not written.
    if (!ParseCountPart(pszBegin, pszEnd, 1, UINT32_MAX, &ul)) {
        return false;
    }
    *pul = static_cast<uint32_t>(ul);
    return true;
}

/* Reads a change's "AMOUNT@WHEN" value: the amount into *pd and the text after the '@' into
 * *pszWhen (nullptr when there is no '@'). False when the amount is not a finite number. */
bool ParseAmountAt(const char* psz, double* pd, const char** ppszWhen) {
    // The first '@' splits the value. For 200@13-60 the amount is read from 200 and *ppszWhen
    // points at 13-60 inside psz, not at a copy. A minus sign in the amount thus stays out of the
    // later search for the dash of a range.
    const char* const pchAt = std::strchr(psz, '@');
    *ppszWhen = pchAt == nullptr ? nullptr : pchAt + 1;
    // Without an '@' the whole text is the amount, as in --extra 100. *ppszWhen is already set
    // here, so a caller may look at it even when the amount is refused.
    return ParseTypedNumber(TextOf(psz, pchAt == nullptr ? psz + std::strlen(psz) : pchAt).c_str(),
                            pd);
}

/* --extra AMOUNT[@FROM[-TO]]: AMOUNT with every payment from FROM (1) to TO (the last). */
void ParseExtra(const char* psz, CHANGEOPTION* pchg) {
    PLANCHANGE& chg = pchg->change;
    chg.kind = PlanChangeKind::monthlyExtra;
    // An extra without FROM begins with the first payment. ulLast is written only when a TO is
    // given; otherwise it keeps the value it got when ParseChangeOption made the record.
    chg.ulFirst = 1;
    const char* pszWhen = nullptr;
    bool fOk = ParseAmountAt(psz, &chg.dAmount, &pszWhen);
    // The part after '@' is optional here, so a null pszWhen is no error, unlike in ParseYearly
    // and ParseAtPayment.
    if (fOk && pszWhen != nullptr) {
        const char* const pszEnd = pszWhen + std::strlen(pszWhen);
        const char* const pchDash = std::strchr(pszWhen, '-');
        // FROM ends at the dash, or at the end of the text when there is none. 13-60 gives ulFirst
        // 13 and ulLast 60; 60-13 reads both numbers but fails the last comparison; 13-13 passes
        // and covers one payment.
        fOk = ParsePaymentNumber(pszWhen, pchDash == nullptr ? pszEnd : pchDash, &chg.ulFirst) &&
              (pchDash == nullptr ||
               (ParsePaymentNumber(pchDash + 1, pszEnd, &chg.ulLast) && chg.ulLast >= chg.ulFirst));
    }
    if (!fOk) {
        UsageError("--extra needs AMOUNT[@FROM[-TO]], a number and payment numbers from 1 on "
                   "with TO not before FROM, not '%s'",
                   psz);
    }
}

/* --yearly AMOUNT@MM[/YYYY]: AMOUNT with the payment of calendar month MM, from YYYY on. */
void ParseYearly(const char* psz, CHANGEOPTION* pchg) {
    PLANCHANGE& chg = pchg->change;
    chg.kind = PlanChangeKind::yearlyExtra;
    const char* pszWhen = nullptr;
    // The month is required, so an amount alone, as in --yearly 1000, fails here.
    bool fOk = ParseAmountAt(psz, &chg.dAmount, &pszWhen) && pszWhen != nullptr;
    if (fOk) {
        const char* const pszEnd = pszWhen + std::strlen(pszWhen);
        const char* const pchSlash = std::strchr(pszWhen, '/');
        unsigned long ulMonth = 0;
        unsigned long ulYear = 0;
        // 1000@12/2005 gives month 12 and year 2005. For 1000@12 the month runs to the end of the
        // text, the second test is met by the missing slash, and ulYear stays 0.
        fOk = ParseCountPart(pszWhen, pchSlash == nullptr ? pszEnd : pchSlash, 1, 12, &ulMonth) &&
              (pchSlash == nullptr || ParseTypedCount(pchSlash + 1, 0, 65535, &ulYear));
        // These three fields are stored before fOk is tested. That does no harm: on failure
        // UsageError throws, and the caller's record is dropped before it reaches popt->changes.
        chg.ucMonth = static_cast<uint8_t>(ulMonth);
        // Tells a missing year from a typed year 0, which is accepted too; usFromYear is 0 in both
        // cases.
        chg.fFromYear = pchSlash != nullptr;
        chg.usFromYear = static_cast<uint16_t>(ulYear);
    }
    if (!fOk) {
        UsageError("--yearly needs AMOUNT@MM[/YYYY], a number, a month from 1 to 12 and a year "
                   "from 0 to 65535, not '%s'",
                   psz);
    }
}

/* --lump AMOUNT@N and --rate APR@N: a number and the payment it comes with. */
void ParseAtPayment(const char* psz, PlanChangeKind kind, CHANGEOPTION* pchg) {
    PLANCHANGE& chg = pchg->change;
    chg.kind = kind;
    const char* pszWhen = nullptr;
    // The order of the tests matters: pszWhen must be known not to be null before strlen and
    // ParsePaymentNumber use it. 4.5@61 gives dAmount 4.5 and ulFirst 61; 4.5 alone is refused, as
    // there is no default payment for either option.
    if (!ParseAmountAt(psz, &chg.dAmount, &pszWhen) || pszWhen == nullptr ||
        !ParsePaymentNumber(pszWhen, pszWhen + std::strlen(pszWhen), &chg.ulFirst)) {
        UsageError(kind == PlanChangeKind::newRate
                       ? "--rate needs APR@N, the APR in percent and a payment number from 1 "
                         "on, not '%s'"
                       : "--lump needs AMOUNT@N, a number and a payment number from 1 on, not "
                         "'%s'",
                   psz);
    }
    if (kind == PlanChangeKind::newRate) {
        // pszWhen - 1 is the '@', so this takes the very text dAmount was read from: 4.5 out of
        // 4.5@61. The text is kept beside the double because the lender's cents start from the APR
        // as typed, and a double cannot hold a fraction such as 4.1 exactly.
        pchg->strApr = TypedDecimalText(TextOf(psz, pszWhen - 1).c_str());
    }
}

/* Matches the change options; true when argv[*i] was one of them. */
bool ParseChangeOption(int argc, char** argv, int* pi, OPTIONS* popt) {
    // The position in this table chooses the reader in the switch below, where --rate falls to the
    // default case. An added option needs its own case and a larger loop limit.
    static const char* const apszOption[4] = {"--extra", "--yearly", "--lump", "--rate"};
    for (int k = 0; k < 4; ++k) {
        const char* const pszValue = OptionValue(argc, argv, pi, apszOption[k], nullptr);
        if (pszValue == nullptr) {
            continue;
        }
        // A fresh record for each option given. The readers set only the fields their kind uses,
        // and the others keep their initial values.
        CHANGEOPTION chg{};
        // The option's name and value as typed stay with the parsed change, so that a later
        // message can name the change in the user's own words.
        chg.pszOption = apszOption[k];
        chg.pszValue = pszValue;
        switch (k) {
        case 0:
            ParseExtra(pszValue, &chg);
            break;
        case 1:
            ParseYearly(pszValue, &chg);
            break;
        case 2:
            ParseAtPayment(pszValue, PlanChangeKind::lumpSum, &chg);
            break;
        default:
            ParseAtPayment(pszValue, PlanChangeKind::newRate, &chg);
            break;
        }
        // Appended only after the reader has accepted the value, and in the order of the command
        // line. There is no test for repetition, unlike for the other groups: each change option
        // may come many times and adds a change each time.
        popt->changes.push_back(std::move(chg));
        return true;
    }
    return false;
}

/* Matches the cost options; true when argv[*pi] was one of them. Each may be given once:
 * afGiven tells which were given before. */
bool ParseCostOption(int argc, char** argv, int* pi, OPTIONS* popt, bool (&afGiven)[cCostOptions]) {
    // k numbers the cost field for apszCostOption, afGiven and ReadCostOption alike, and
    // ParseArgumentList looks up LoanCostField::down in the same flags. The option table and that
    // enumeration must therefore keep one order.
    for (int k = 0; k < cCostOptions; ++k) {
        const char* const pszValue = OptionValue(argc, argv, pi, apszCostOption[k], nullptr);
        if (pszValue == nullptr) {
            continue;
        }
        // Tested before ReadCostOption runs, so a repeated option cannot overwrite the first
        // value.
        if (afGiven[k]) {
            UsageError("%s is given twice", apszCostOption[k]);
        }
        afGiven[k] = true;
        // Set by the option's presence, not by its value: --points 0 counts as a cost option too.
        popt->fCosts = true;
        const std::string strError = ReadCostOption(k, pszValue, &popt->costs);
        if (!strError.empty()) {
            // ReadCostOption returns an empty string on success and otherwise a complete message,
            // which passes through "%s" because it may contain percent signs.
            UsageError("%s", strError.c_str());
        }
        return true;
    }
    return false;
}

/* Matches --loan FILE, --plan 1|2|3|none and --write-loan FILE; true when argv[*pi] was one of
 * them. The file is read once every option is known (ParseArgumentList). */
bool ParseLoanFileOption(int argc, char** argv, int* pi, OPTIONS* popt) {
    // The tests on k below rely on this order: 0 and 2 take a file name, 1 takes a plan number.
    static const char* const apszOption[3] = {"--loan", "--plan", "--write-loan"};
    for (int k = 0; k < 3; ++k) {
        const char* const pszValue = OptionValue(argc, argv, pi, apszOption[k], nullptr);
        if (pszValue == nullptr) {
            continue;
        }
        // A file name given before shows as a pointer that is not null. iPlan cannot show the
        // same, as it starts at 1 without any --plan, so that option has a flag of its own.
        const bool fTwice = k == 0   ? popt->pszLoan != nullptr
                            : k == 1 ? popt->fPlanGiven
                                     : popt->pszWriteLoan != nullptr;
        if (fTwice) {
            UsageError("%s is given twice", apszOption[k]);
        }
        // Catches an empty value such as "--loan=", which OptionValue returns as a match. The
        // value of --plan is checked further down instead.
        if (k != 1 && *pszValue == '\0') {
            UsageError("%s needs a file name", apszOption[k]);
        }
        if (k == 0) {
            popt->pszLoan = pszValue;
        } else if (k == 2) {
            popt->pszWriteLoan = pszValue;
        } else {
            // Stays 0 for the word none, so an iPlan of 0 stands for no plan and 1 to 3 for a plan
            // of the file. The word is compared first, so that it is not tried as a number.
            unsigned long ul = 0;
            if (std::strcmp(pszValue, "none") != 0 &&
                !ParseTypedCount(pszValue, 1, LOANFILE_MAX_PLANS, &ul)) {
                UsageError("--plan needs 1, 2, 3 or none, not '%s'", pszValue);
            }
            // Tells a typed --plan 1 from the default of 1. TakeLoanFile is given the flag, and
            // ParseArgumentList refuses --plan without --loan by it.
            popt->fPlanGiven = true;
            popt->iPlan = static_cast<int>(ul);
        }
        return true;
    }
    return false;
}

/* The word list of a term's option for its usage error: the words the option takes, as
 * "a, b or c". */
std::string WordList(const char* (*pfnWord)(uint16_t), const uint16_t* ausValue, int cValues) {
    std::string str;
    // The separator is chosen before each word: none before the first, " or " before the last, a
    // comma between the others. With three values, k = 0 adds nothing, k = 1 a comma and k = 2 the
    // " or ". A single value gets no separator, as k = 0 is tested first.
    for (int k = 0; k < cValues; ++k) {
        str += k == 0 ? "" : k + 1 == cValues ? " or " : ", ";
        str += pfnWord(ausValue[k]);
    }
    return str;
}

/* Matches the options of the loan's terms; true when argv[*pi] was one of them. Each may be
 * given once: afGiven tells which were given before. */
bool ParseTermsOption(int argc, char** argv, int* pi, OPTIONS* popt, bool (&afGiven)[6]) {
    static const char* const apszOption[6] = {"--frequency", "--compounding",   "--timing",
                                              "--balloon",   "--interest-only", "--accelerated"};
    int k = 0;
    const char* pszValue = nullptr;
    for (; k < 6; ++k) {
        // Only --accelerated, entry 5, takes no value; through OptionValue it would swallow the
        // next argument. It is compared whole, so "--accelerated=yes" is not matched. For the
        // other five the test also leaves the value in pszValue for the switch below.
        if (k == 5 ? std::strcmp(argv[*pi], apszOption[k]) == 0
                   : (pszValue = OptionValue(argc, argv, pi, apszOption[k], nullptr)) != nullptr) {
            break;
        }
    }
    // k reaches 6 only when no name matched. *pi has not moved then, so the caller can try the
    // same argument against its next option.
    if (k == 6) {
        return false;
    }
    if (afGiven[k]) {
        UsageError("%s is given twice", apszOption[k]);
    }
    // The flags go to TakeLoanFile after the argument loop, so the order of apszOption matters
    // outside this function as well.
    afGiven[k] = true;
    LOANTERMS& terms = popt->terms;
    switch (k) {
    case 0:
        if (!FrequencyOfWord(pszValue, &terms.usPaymentsPerYear)) {
            // The words are made from the same table of frequencies the loan uses, so the message
            // lists what that table holds. The '%s' at its end is left for UsageError to fill with
            // the refused value.
            const std::string strMessage = "--frequency needs " +
                                           WordList(FrequencyWord, kLoanFrequencies,
                                                    static_cast<int>(std::size(kLoanFrequencies))) +
                                           ", not '%s'";
            UsageError(strMessage.c_str(), pszValue);
        }
        break;
    case 1:
        if (!CompoundingOfWord(pszValue, &terms.usCompounding)) {
            // Sets the order of the words in the message; the last one is joined with " or ". The
            // 7 passed to WordList must match the number of entries.
            static const uint16_t ausCompounding[7] = {
                LOAN_COMPOUND_PAYMENT,   LOAN_COMPOUND_ANNUAL,  LOAN_COMPOUND_SEMIANNUAL,
                LOAN_COMPOUND_QUARTERLY, LOAN_COMPOUND_MONTHLY, LOAN_COMPOUND_DAILY,
                LOAN_COMPOUND_CONTINUOUS};
            const std::string strMessage = "--compounding needs " +
                                           WordList(CompoundingWord, ausCompounding, 7) +
                                           ", not '%s'";
            UsageError(strMessage.c_str(), pszValue);
        }
        break;
    case 2:
        if (std::strcmp(pszValue, "end") == 0 || std::strcmp(pszValue, "begin") == 0) {
            // Both words have just been compared in full, so the first letter is enough here:
            // begin gives true, end gives false.
            terms.fAtStart = pszValue[0] == 'b';
        } else {
            UsageError("--timing needs end or begin, not '%s'", pszValue);
        }
        break;
    case 3:
        /* Its sign is the solver's to check, as a principal's is. */
        if (!ParseTypedNumber(pszValue, &terms.dBalloon)) {
            UsageError("--balloon needs a finite number, not '%s'", pszValue);
        }
        break;
    case 4: {
        unsigned long ul = 0;
        // 0 is accepted. The comparison with the number of payments has to wait for CheckTermsFit,
        // since --payments may stand later on the command line or come from a loan file.
        if (!ParseTypedCount(pszValue, 0, LOAN_MAX_MONTHS, &ul)) {
            UsageError("--interest-only needs a whole number from 0 to 65535, not '%s'", pszValue);
        }
        terms.ulInterestOnly = static_cast<uint32_t>(ul);
        break;
    }
    default:
        // pszValue is null in this case and must not be used. Whether the frequency and the target
        // suit the option is decided in CheckTermsFit, once both are known.
        terms.fAccelerated = true;
        break;
    }
    return true;
}

/* The terms that cannot fit whatever the loan (see ParseArguments). fMonthsOption: the number
 * of payments was given as --months; fSolveMonths: --solve months. */
void CheckTermsFit(const OPTIONS& opt, bool fMonthsOption, bool fSolveMonths) {
    // These terms may come from the command line or from a loan file, which is merged before this
    // call. The two flags speak for the command line only.
    const LOANTERMS& terms = opt.terms;
    const bool fMonthly = terms.usPaymentsPerYear == 12;
    const std::string strFrequency = FrequencyWord(terms.usPaymentsPerYear);
    // The flag is needed because --months and --payments store their number in the same entry of
    // adValue; the number alone does not show which name was used. The next test needs
    // fSolveMonths for the same reason.
    if (fMonthsOption && !fMonthly) {
        UsageError("--months counts the payments of a monthly loan; with --frequency %s give "
                   "--payments",
                   strFrequency.c_str());
    }
    if (fSolveMonths && !fMonthly) {
        UsageError("--solve months is for a monthly loan; with --frequency %s solve payments",
                   strFrequency.c_str());
    }
    if (terms.fAccelerated && !LoanCanAccelerate(terms.usPaymentsPerYear)) {
        UsageError("--accelerated needs --frequency biweekly or weekly, not '%s'",
                   strFrequency.c_str());
    }
    // "--solve payments" and "--solve months" both give LOAN_TARGET_MONTHS, for which apszQuantity
    // holds only "months". The choice below repeats the word payments unless months was typed.
    if (terms.fAccelerated && opt.sTarget != LOAN_TARGET_PAYMENT) {
        UsageError("--accelerated computes the payment: it needs --solve payment, not '%s'",
                   opt.sTarget == LOAN_TARGET_MONTHS && !fSolveMonths ? "payments"
                                                                      : apszQuantity[opt.sTarget]);
    }
    // Compared only when the number of payments is given rather than solved for. An equal count
    // passes here: with 300 payments, 301 interest-only ones are refused by this function and 300
    // are not.
    const double dPayments = opt.adValue[LOAN_TARGET_MONTHS];
    /* A number of payments below 0 is no loan, which the solver says. */
    if (opt.sTarget != LOAN_TARGET_MONTHS && dPayments >= 0 && terms.ulInterestOnly > dPayments) {
        // Builds a format with one %s left for the number of payments: 400 beside 360 payments
        // reads "--interest-only 400 is more payments than the loan's 360".
        const std::string strMessage = "--interest-only " + std::to_string(terms.ulInterestOnly) +
                                       " is more payments than the loan's %s";
        // 32 characters are ample: in this branch dPayments is at least 0 and below
        // ulInterestOnly, a 32-bit number, so it has at most ten digits.
        char szPayments[32];
        std::snprintf(szPayments, sizeof szPayments, "%.0f", dPayments);
        UsageError(strMessage.c_str(), szPayments);
    }
}

// An argument goes from one group's parser to the next until one takes it; a parser that does not
// match leaves i alone. Refusals leave by exception, so a normal return means the options were
// accepted or --help or --version was met. The steps after the loop keep a fixed order: the loan
// file first, since it can fill in what the later checks require.
void ParseArgumentList(int argc, char** argv, OPTIONS* popt) {
    bool fFormatGiven = false;
    bool fCentsGiven = false;
    bool fMonthsOption = false;   /* --months */
    bool fPaymentsOption = false; /* --payments */
    bool fSolveMonths = false;    /* --solve months, rather than payments */
    bool afTermGiven[6] = {};     /* ParseTermsOption's */
    COSTREQUEST costreq{};        /* ParseCostOption's, and what the costs are beside */

    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        // Takes effect where it stands: a fault in an earlier argument is thrown first, and later
        // arguments are not read. Returning here skips the checks after the loop, so --help works
        // without --solve or any quantity. --version below does the same.
        if (std::strcmp(pszArg, "-h") == 0 || std::strcmp(pszArg, "--help") == 0) {
            popt->fHelp = true;
            return;
        }
        if (std::strcmp(pszArg, "--version") == 0) {
            popt->fVersion = true;
            return;
        }
        const char* pszValue = nullptr;
        bool fMatched = false;
        for (const QUANTITYOPTION& qo : aQuantityOption) {
            // fMatched must be tested first. After a match i may stand on the value, and another
            // OptionValue call would compare that value with the remaining names and could move i
            // once more.
            if (fMatched || !(pszValue = OptionValue(argc, argv, &i, qo.pszOption, nullptr))) {
                continue;
            }
            fMatched = true;
            const int q = qo.iQuantity;
            // A reference, so that the assignment below marks the flag that was chosen. --months
            // and --payments have one flag each: typing one name twice is reported as a
            // repetition, while typing both reaches the test after it. The pointers can be
            // compared because qo refers to the table's own entry.
            bool& fGiven = qo.pszOption == aQuantityOption[3].pszOption ? fPaymentsOption
                           : q == LOAN_TARGET_MONTHS                    ? fMonthsOption
                                                                        : popt->afGiven[q];
            if (fGiven) {
                UsageError("%s is given twice", qo.pszOption);
            }
            fGiven = true;
            if (fMonthsOption && fPaymentsOption) {
                UsageError("%s", "--months and --payments are the same number; give one of them");
            }
            // Needed for --months and --payments, whose fGiven is one of the local flags; for the
            // other quantities it is the same flag again. The check for required quantities looks
            // only at this array.
            popt->afGiven[q] = true;
            /* The range is the solver's to check, as it is for every quantity. */
            if (q == LOAN_TARGET_MONTHS) {
                if (!ParseTypedWholeNumber(pszValue, &popt->adValue[q])) {
                    const std::string strMessage =
                        std::string(qo.pszOption) +
                        " needs a whole number from 0 to 65535, not '%s'";
                    UsageError(strMessage.c_str(), pszValue);
                }
            } else if (!ParseTypedNumber(pszValue, &popt->adValue[q])) {
                const std::string strMessage =
                    std::string(qo.pszOption) + " needs a finite number, not '%s'";
                UsageError(strMessage.c_str(), pszValue);
            }
            // The text of the APR is kept beside its double, as ParseAtPayment does for a new
            // rate.
            if (q == LOAN_TARGET_APR) {
                popt->strApr = TypedDecimalText(pszValue);
            }
        }
        // fMatched stands first so that the other parsers are not run on a value that has already
        // been used up.
        if (fMatched || ParseChangeOption(argc, argv, &i, popt) ||
            ParseCostOption(argc, argv, &i, popt, costreq.afGiven)) {
            continue;
        }
        if (ParseLoanFileOption(argc, argv, &i, popt)) {
            continue;
        }
        if (std::strcmp(pszArg, "--keep-term") == 0) {
            // keep starts as PlanKeep::payment and the loan file is read only after the loop, so
            // endDate can come only from an earlier --keep-term. No separate flag is needed.
            if (popt->keep == PlanKeep::endDate) {
                UsageError("%s is given twice", "--keep-term");
            }
            popt->keep = PlanKeep::endDate;
            continue;
        }
        if (std::strcmp(pszArg, "--json-summary") == 0) {
            if (popt->fJsonSummary) {
                UsageError("%s is given twice", "--json-summary");
            }
            popt->fJsonSummary = true;
            continue;
        }
        if ((pszValue = OptionValue(argc, argv, &i, "--solve", nullptr))) {
            if (popt->fTargetGiven) {
                UsageError("%s is given twice", "--solve");
            }
            int q = 0;
            // The position found becomes the target. A word that is not in the table leaves q at
            // 4, and so does payments, which gets its target two steps further on.
            while (q < 4 && std::strcmp(pszValue, apszQuantity[q]) != 0) {
                ++q;
            }
            // Must be taken before payments is mapped to the same target, so that it is true for
            // the word months alone. CheckTermsFit uses it to refuse that word beside another
            // frequency.
            fSolveMonths = q == LOAN_TARGET_MONTHS;
            if (std::strcmp(pszValue, "payments") == 0) {
                q = LOAN_TARGET_MONTHS;
            }
            // Stands after the mapping of payments, which had also left q at 4, and before the
            // cast, since 4 is not the index of a quantity.
            if (q == 4) {
                UsageError("--solve needs principal, apr, months, payments or payment, not '%s'",
                           pszValue);
            }
            popt->fTargetGiven = true;
            popt->sTarget = static_cast<LoanTarget>(q);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--start", nullptr))) {
            if (popt->fStartGiven) {
                UsageError("%s is given twice", "--start");
            }
            ParseStart(pszValue, popt);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--format", nullptr))) {
            if (fFormatGiven) {
                UsageError("%s is given twice", "--format");
            }
            // The format starts as text, so its value cannot show whether --format text was typed;
            // the flag can.
            fFormatGiven = true;
            if (std::strcmp(pszValue, "text") == 0) {
                popt->format = Format::text;
            } else if (std::strcmp(pszValue, "csv") == 0) {
                popt->format = Format::csv;
            } else if (std::strcmp(pszValue, "json") == 0) {
                popt->format = Format::json;
            } else if (std::strcmp(pszValue, "summary") == 0) {
                popt->format = Format::summary;
            } else {
                UsageError("--format needs text, csv, json or summary, not '%s'", pszValue);
            }
        } else if ((pszValue = OptionValue(argc, argv, &i, "--cents", nullptr))) {
            if (fCentsGiven) {
                UsageError("%s is given twice", "--cents");
            }
            // Besides catching a repetition, the flag goes to TakeLoanFile, which could not
            // otherwise tell a typed --cents table from the default.
            fCentsGiven = true;
            if (std::strcmp(pszValue, "table") == 0) {
                popt->cents = PlanCents::table;
            } else if (std::strcmp(pszValue, "lender") == 0) {
                popt->cents = PlanCents::lender;
            } else {
                UsageError("--cents needs table or lender, not '%s'", pszValue);
            }
        } else if (ParseTermsOption(argc, argv, &i, popt, afTermGiven)) {
            continue;
        } else if ((pszValue = OptionValue(argc, argv, &i, "--output", "-o"))) {
            // --output and -o share this pointer, so a repetition is found across the two names:
            // "-o a --output b" is refused.
            if (popt->pszOutput != nullptr) {
                UsageError("%s is given twice", "--output");
            }
            if (*pszValue == '\0') {
                UsageError("%s needs a file name", "--output");
            }
            popt->pszOutput = pszValue;
        } else {
            // Reached when no parser took the argument. Bare words end here too, as a file name
            // has to follow its option.
            UsageError("unknown argument '%s'", pszArg);
        }
    }

    // Can be judged only after the loop, because --loan may follow --plan.
    if (popt->fPlanGiven && popt->pszLoan == nullptr) {
        UsageError("%s needs --loan", "--plan");
    }
    if (popt->pszLoan != nullptr) {
        // The file is read after the loop because by then the flags of all typed options are set.
        // This is what lets an option override the file's value even when it stands before --loan.
        LOANFILE loan;
        std::string strError;
        if (!ReadLoanFile(popt->pszLoan, &loan, &strError)) {
            throw LOANFILEERROR{std::move(strError)};
        }
        // The braces pass the flags for terms, costs and cents, which live in this function; the
        // flags for quantities, start date and target are already in *popt. The result is an empty
        // string on success.
        strError = TakeLoanFile(loan, popt->pszLoan, popt->iPlan, popt->fPlanGiven,
                                {afTermGiven, costreq.afGiven, fCentsGiven}, popt);
        if (!strError.empty()) {
            UsageError("%s", strError.c_str());
        }
    }
    // Counted after the merge, so changes taken from the file's plan and typed ones add up: 60
    // from the file and 50 typed make 110 and are refused.
    if (popt->pszWriteLoan != nullptr && popt->changes.size() > LOANFILE_MAX_CHANGES) {
        UsageError("--write-loan writes a plan of at most 100 changes, not %s",
                   std::to_string(popt->changes.size()).c_str());
    }
    // Follows the merge, since a loan file can supply the target in place of --solve.
    if (!popt->fTargetGiven) {
        UsageError("%s is required", "--solve");
    }
    /* A down payment gives the principal: price - down. */
    const bool fDown = costreq.afGiven[static_cast<int>(LoanCostField::down)];
    // Asks for each quantity except the solved one, in table order, and stops at the first that is
    // missing: --solve payment with only a principal reports --apr. A down payment stands in for
    // the principal.
    for (int q = 0; q < 4; ++q) {
        if (q != popt->sTarget && !popt->afGiven[q] && !(q == LOAN_TARGET_PRINCIPAL && fDown)) {
            // For another frequency the message names --payments, because CheckTermsFit would
            // refuse --months there.
            const std::string strOption =
                q == LOAN_TARGET_MONTHS && popt->terms.usPaymentsPerYear != 12
                    ? "--payments"
                    : std::string("--") + apszQuantity[q];
            UsageError("%s is required", strOption.c_str());
        }
    }
    // Must follow the loop above: the interest-only count is compared with adValue's number of
    // payments, which is known to be given only once that loop has passed.
    CheckTermsFit(*popt, fMonthsOption, fSolveMonths);
    // The rest of the request is filled in this late so that it describes the final options, with
    // the loan file's quantities and changes included. The flags of the cost options were set
    // during the argument loop.
    costreq.fPrincipalGiven = popt->afGiven[LOAN_TARGET_PRINCIPAL];
    costreq.fSolvePrincipal = popt->sTarget == LOAN_TARGET_PRINCIPAL;
    costreq.fPlan = IsPlan(*popt);
    const std::string strCostError = CheckCostOptions(popt->costs, costreq);
    if (!strCostError.empty()) {
        UsageError("%s", strCostError.c_str());
    }
    // Waits for the end because --format may follow --json-summary. The default format is text, so
    // --json-summary without any --format is refused too.
    if (popt->fJsonSummary && popt->format != Format::summary) {
        UsageError("%s needs --format summary", "--json-summary");
    }
    /* The text format is the saved file's, which has no place for a plan's columns. */
    if (IsPlan(*popt) && popt->format == Format::text) {
        // Since text is the default, a plan without --format also ends here.
        UsageError("%s", "a What If plan (--extra, --yearly, --lump, --rate or --cents lender) is "
                         "written with --format csv, json or summary, not as text");
    }
}

} // namespace

// --keep-term alone does not make a plan, while --cents lender does so even without a change. The
// answer depends on the merged options, so it is final only after the loan file has been taken
// over.
bool IsPlan(const OPTIONS& opt) {
    return !opt.changes.empty() || opt.cents == PlanCents::lender;
}

// *pstrError is written only for the results usage and loanFile, and *popt may then be partly
// filled. Whatever *popt held before is discarded at the start, so one record can be used for
// several calls.
ParseResult ParseArguments(int argc, char** argv, OPTIONS* popt, std::string* pstrError) {
    *popt = OPTIONS{};
    // The first day of the month, for a command line without --start. ParseStart sets the day
    // itself in both of its forms.
    popt->ucStartDay = 1;
    popt->format = Format::text;
    // The test for a repeated --keep-term relies on this starting value.
    popt->keep = PlanKeep::payment;
    popt->cents = PlanCents::table;
    // The file's first plan is taken unless --plan says otherwise; 0 would mean none.
    popt->iPlan = 1;
    try {
        // Both error types are thrown only inside this call. They are caught by a reference that
        // is not const, so that the message can be moved out instead of copied.
        ParseArgumentList(argc, argv, popt);
    } catch (USAGEERROR& err) {
        *pstrError = std::move(err.strMessage);
        return ParseResult::usage;
    } catch (LOANFILEERROR& err) {
        *pstrError = std::move(err.strMessage);
        return ParseResult::loanFile;
    }
    // At most one of fHelp and fVersion is set, as the argument loop returns at the first of them.
    // For either result the other options may be incomplete and have not passed the final checks.
    if (popt->fHelp) {
        return ParseResult::help;
    }
    return popt->fVersion ? ParseResult::version : ParseResult::ok;
}
