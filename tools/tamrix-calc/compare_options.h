/* compare_options.h: tamrix-calc's offers side by side and refinance (calc/offer_compare.h),
 * over loan files (files/loan_file.h).
 *
 *   tamrix-calc --compare FILE --compare FILE [--compare FILE [--compare FILE]]
 *               [--horizon MONTHS] [--format text|json] [-o FILE]
 *   tamrix-calc --loan FILE --refinance FILE --at K [--format text|json] [-o FILE]
 *
 * A run that names --compare or --refinance is this one: its own few options, none of the
 * loan's (each file is a whole loan), and the loans' What If plans play no part. Each file
 * is read as --loan reads it; an offer's name is the file's name key, or else the file's name
 * without its folder. The first --compare is the offer the others are measured against.
 *
 * Exit status: 0 written; 1 the output could not be written; 2 a usage error or a loan file
 * refused (with the reader's message), or --at at or past the loan's last payment; a loan the
 * solver refuses, the window's message and loan_refusal.h's status, led by the file's name; 9
 * the costs' figures cannot be computed.
 */
#ifndef TAMRIX_CALC_COMPARE_OPTIONS_H
#define TAMRIX_CALC_COMPARE_OPTIONS_H

/* The help of these options, printed after the rest of --help. */
extern const char szCompareHelp[];

/* Whether argv names --compare or --refinance (as "--compare FILE" or "--compare=FILE"). */
bool IsCompareRequest(int argc, char** argv);

/* Runs the comparison or refinance argv asks for, writing the result or the reason it was
 * refused; returns the exit status. Throws only std::bad_alloc. */
int RunCompare(int argc, char** argv);

#endif
