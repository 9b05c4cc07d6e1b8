/* TamrixRC.h: every resource and control id of the program. */
#ifndef TAMRIX_TAMRIXRC_H
#define TAMRIX_TAMRIXRC_H

/* Dialog templates. */
#define IDD_MAIN 100
#define IDD_ABOUT 200
#define IDD_DATE 300
#define IDD_PRINT 400

/* Icons and the accelerator table. */
#define IDI_MAIN 199
#define IDI_ABOUT 201
#define IDA_MAIN 100

/* Main dialog controls. */
#define IDC_CONTAINER 101
#define IDC_RB_PRINCIPAL 102
#define IDC_RB_APR 103
#define IDC_RB_MONTHS 104
#define IDC_RB_PAYMENT 105
#define IDC_EF_PRINCIPAL 106
#define IDC_EF_APR 107
#define IDC_SB_MONTHS 108
#define IDC_EF_PAYMENT 109
#define IDC_PB_SAVE 110
#define IDC_PB_COMPUTE 111
#define IDC_PB_PRINT 112
#define IDC_PB_DATE 113
#define IDC_PB_ABOUT 114

/* About box. */
#define IDC_ABOUT_ICON 201
#define IDC_ABOUT_VERSION 202

/* Start date dialog. */
#define IDC_CB_MONTH 301
#define IDC_SB_YEAR 302
#define IDC_SB_DAY 303 /* shown only for payments dated by day */

/* Printer dialog. */
#define IDC_CB_QUEUE 401
#define IDC_SL_PROGRESS 402
#define IDC_ST_PAGENO 404

/* String table. */
#define IDS_TITLE 1000
#define IDS_SAVETITLE 1003
#define IDS_COLTITLE_FIRST 1004 /* 1004 to 1008: the five column titles */
#define IDS_MSG_ITER 1009
#define IDS_ERRTITLE1 1010
#define IDS_MSG_PAYLOW 1011
#define IDS_ERRTITLE2 1012
#define IDS_MSG_NOFILE 1013
#define IDS_ERRTITLE3 1014
#define IDS_MONTH_FIRST 1015 /* 1015 to 1026: Jan to Dec */
#define IDS_FILEHEADER 1027
#define IDS_TABLEHEADER 1028
#define IDS_SUMLABEL_FIRST 1029 /* 1029 to 1032: the summary line's labels */
#define IDS_PAGE 1033
/* Messages of our own, beyond the original table. */
#define IDS_MSG_NORESULT 1034
#define IDS_MSG_MONTHSRANGE 1035
#define IDS_MSG_WRITEERR 1036   /* Save: writing or closing the file failed */
#define IDS_MSG_NOQUEUE 1040    /* Print: the chosen queue cannot be opened */
#define IDS_MSG_NOJOB 1041      /* Print: the finished job could not be submitted */
#define IDS_MSG_NOSPOOLER 1042  /* Print: the queue list cannot be had */
#define IDS_ERRTITLE_PRINT 1043 /* caption of the three print messages */
/* Compute's refusals of loans it cannot answer rightly. The first two are groups of four, in
 * the order of the quantities: principal, APR, number of months, payment. */
#define IDS_MSG_NOTNUMBER_FIRST 1044 /* 1044 to 1047: the field's text is not a number */
#define IDS_MSG_NOTLOAN_FIRST 1048   /* 1048 to 1051: the quantity is none a loan can have */
#define IDS_MSG_NEVERREPAID 1052     /* the payments add up to less than the principal */
#define IDS_MSG_NOTREPAID 1053       /* the result's schedule does not end at 0.00 */
/* What If plans refused (PlanOutcome), and a new rate that is no rate. */
#define IDS_MSG_PLAN_NOPAYMENTS 1054  /* the loan has no payment to change */
#define IDS_MSG_PLAN_APRDIGITS 1055   /* lender's cents: an APR not of at most 18 digits */
#define IDS_MSG_PLAN_NEGATIVE 1056    /* an extra or a lump sum below 0 */
#define IDS_MSG_PLAN_AFTEREND 1057    /* a change after the loan's last payment */
#define IDS_MSG_PLAN_TWORATES 1058    /* two new rates from one payment */
#define IDS_MSG_PLAN_PAYLOW 1059      /* a payment that no longer covers the interest */
#define IDS_MSG_PLAN_TOOMANYROWS 1060 /* not repaid within 65535 payments */
#define IDS_MSG_PLAN_NOTFINITE 1061   /* an amount of the plan too large */
#define IDS_MSG_PLAN_RATELOW 1062     /* a new APR at or below -1200 % */

#define IDS_MSG_TERMS_INVALID 1063     /* loan terms that are none Tamrix knows */
#define IDS_MSG_TERMS_ACCELERATED 1064 /* accelerated payments beside terms they do not fit */
#define IDS_MSG_TERMS_INTONLY 1065     /* every payment interest-only */
#define IDS_MSG_TERMS_BALLOON 1066     /* a balloon the payments cannot reach */
/* 1067 to 1070: the field's text is no number as the desktop writes them (%1 its example) */
#define IDS_MSG_NOTLOCALE_FIRST 1067
/* The APR at or below the lowest the loan's terms can carry when that is not -1200 % (1049 and
 * 1062 say -1200 %): %1 the lowest, as AprFloorText writes it. */
#define IDS_MSG_APR_FLOOR 1071       /* the loan's APR */
#define IDS_MSG_PLAN_RATEFLOOR 1072  /* a What If plan's new APR */

#endif
