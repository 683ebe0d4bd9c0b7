// Checks a DLL's resource directory before it is mapped, so that resource lookup on the
// mapped image only ever finds well-formed entries whose bytes lie inside the image.
#pragma once

#include "pe_file.h"

namespace pe {

// Walks the whole type / name / language tree; throws PeError naming the first directory,
// entry, name or data record that runs outside the resource data or the image, an entry at
// the wrong level, or a directory reached twice (a loop).
void check_resources(const PeFile& file);

}  // namespace pe
