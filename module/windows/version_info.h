/* Numbers and strings of corvane.gau's version resource. Macros, because the resource
   compiler reads this file as well as the tests that check what Windows reads back. */
#pragma once

#define CORVANE_VERSION_NUMBERS 1, 0, 0, 0
#define CORVANE_VERSION_TEXT "1.0.0"
#define CORVANE_COMPANY_NAME "corvane developers"
#define CORVANE_FILE_DESCRIPTION "Flight Simulator 2000 Gauge"
#define CORVANE_INTERNAL_NAME "corvane"
#define CORVANE_LEGAL_COPYRIGHT "Copyright (C) 2026 corvane developers"
#define CORVANE_ORIGINAL_FILENAME "corvane.gau"
#define CORVANE_PRODUCT_NAME "corvane airliner instruments"

/* English (United Kingdom), the language of every resource of the module, and the UTF-16
   code page of the strings; the string block is named by the two in hexadecimal. */
#define CORVANE_RESOURCE_LANGUAGE 0x0809
#define CORVANE_STRING_CODE_PAGE 1200
#define CORVANE_STRING_BLOCK "080904B0"
