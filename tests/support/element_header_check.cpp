/*
 * Compares a record's header with an expected row through non-fatal checks; the element must not
 * be null.
 */
#include "element_header_check.h"

#include <gtest/gtest.h>

void expect_header(const ElementHeader* element, const ExpectedHeader& expected) {
  EXPECT_EQ(element->kind, expected.kind);
  EXPECT_EQ(element->resource_id, expected.picture);
  EXPECT_EQ(element->position_x, expected.position.x);
  EXPECT_EQ(element->position_y, expected.position.y);
  EXPECT_EQ(element->pivot_x, expected.pivot.x);
  EXPECT_EQ(element->pivot_y, expected.pivot.y);
  EXPECT_EQ(element->image_flags, expected.image_flags);
  // Compares addresses, so an equal copy of the gauge header fails.
  EXPECT_EQ(element->gauge, expected.gauge);
}
