/* loan_costs_export.h: a home loan's costs and disclosed figures in the schedule's outputs.
 *
 * Only a loan given costs is written this way; a loan without them keeps the schedule's CSV and
 * JSON (schedule_export.h) byte for byte.
 *
 * Every amount is written from its exact cents as "%.2f" would write them ("1800.38",
 * "-0.05"), as a JSON number where JSON is written; the percentages (the total interest
 * percentage, the disclosed APR and the APRC) at full precision, as printf's "%.17g", or null
 * when not finite.
 *
 * CSV: the schedule's CSV, title line and rows alike, with two columns added at the end of
 * every line: "Mortgage Insurance" and "Escrow" (tax, insurance and dues), what each row pays
 * beside its principal and interest (LoanCostRowCharges). Up to the last two commas, a line
 * is the schedule's line, byte for byte.
 *
 * JSON: the schedule's JSON object with one member more, "cost", before "rows" (here of 250000
 * at 5 % over 360 months on a 300000 home, 1 % tax, 1500 a year of insurance and 0.4 % mortgage
 * insurance):
 *
 *   "cost": {
 *     "amountFinanced": 250000.00,
 *     "financeCharge": 237224.45,
 *     "totalOfPayments": 487224.45,
 *     "totalInterestPercentage": 93.256512000000001,
 *     "disclosedApr": 5.1306464645662953,
 *     "aprc": 5.2530321188735014,
 *     "inFiveYears": {"total": 84606.17, "principal": 20427.89},
 *     "miPayments": 49,
 *     "miTotal": 4083.17,
 *     "closingCosts": 0.00,
 *     "cashToClose": 0.00,
 *     "projected": [
 *       {"from": 1, "to": 49, "principalInterest": 1342.05, "mortgageInsurance": 83.33,
 * "escrow": 375.00, "total": 1800.38},
 *       {"from": 50, "to": 360, ...}
 *     ]
 *   },
 *
 * and every row's object gains "mortgageInsurance" and "escrow" at its end.
 *
 * Summary: the figures one line each, label left and amount right, below the summary of the
 * loan, the projected payments one line a span ("Payments 1-80", its total).
 *
 * Every function is pure; the Stream functions hand the output on a block of rows at a time,
 * as the schedule's do, so a schedule of any length takes the memory of one block.
 */
#ifndef TAMRIX_LOAN_COSTS_EXPORT_H
#define TAMRIX_LOAN_COSTS_EXPORT_H

#include "calc/build_schedule.h"
#include "calc/loan_costs.h"
#include "calc/schedule_file.h"

#include <cstdint>
#include <string>

/* Appends llCents as "%.2f" writes the amount: "-0.05", "1800.38". */
void AppendCentsText(std::string& out, int64_t llCents);

/* Appends the member "cost": {...} (without a separator before it), its lines indented as a
 * member of the top object. */
void AppendJsonCosts(std::string& out, const LOANCOSTFIGURES& figures);

/* Appends the summary's lines of the figures, "%-22s %15s" each, LF-ended. */
void AppendCostSummary(std::string& out, const LOANCOSTFIGURES& figures);

/* Passes the CSV of the schedule's rows with the two columns of figures: the title line
 * (apszTitle, the table's five titles, then the two) as one piece, then the rows in pieces of
 * at most 1024 rows; the rows of source are the loan's from its first. Returns false as soon
 * as sink does. Throws std::bad_alloc, and whatever sink or source throws. */
bool StreamCostScheduleCsv(const FileSink& sink, const char* const apszTitle[5],
                           const ScheduleRowSource& source, const LOANCOSTFIGURES& figures);

/* Passes the JSON of the schedule with its costs: the head (AppendJsonHead's quantities and
 * terms, then "cost"), the rows with their two members in pieces of at most 512 rows, then the
 * closing lines. Returns and throws as StreamCostScheduleCsv. */
bool StreamCostScheduleJson(const FileSink& sink, double dPrincipal, double dApr, double dMonths,
                            double dPayment, const ScheduleRowSource& source,
                            const LOANTERMS& terms, double dRate, const LOANCOSTFIGURES& figures);

#endif
