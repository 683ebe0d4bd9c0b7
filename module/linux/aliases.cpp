// The ELF build exports the records under their underscore names too, as the DLL does.
#include "exports.h"

extern "C" {
extern struct Linkage _Linkage __attribute__((alias("Linkage")));
extern struct ImportTable _ImportTable __attribute__((alias("ImportTable")));
}
