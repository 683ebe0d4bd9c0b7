// The two records the module exports. Their C names are the export names.
#pragma once

#include "records.h"

extern "C" {
extern Linkage Linkage;
extern ImportTable ImportTable;
}
