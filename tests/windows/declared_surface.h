// The module's surface as its own definitions declare it: the exports of the
// module-definition file, the version resource's numbers and strings, a bitmap for every
// picture the trees name with the size and depth of the pictures' table, and the click
// sound. The Wine trace must read exactly this back from corvane.gau.
#pragma once

#include "tests/trace/module_surface.h"

ModuleSurface declared_surface(const struct Linkage& linkage);
