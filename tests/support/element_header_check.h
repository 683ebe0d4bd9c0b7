// The header fields every element record has, as a tree test's row expects them.
#pragma once

#include <cstdint>

#include "module/element_builders.h"

struct ExpectedHeader {
  uint32_t kind;
  uint32_t picture;
  Point position;
  Point pivot;
  uint32_t image_flags;
  const GaugeHeader* gauge;
};

// Checks each field of the element's header, every mismatch reported by name.
void expect_header(const ElementHeader* element, const ExpectedHeader& expected);
