#include "tree.h"

static_assert(kHidden == 1u << 30, "the mask bit is shifted into place");

void apply_hidden_mask(const GaugeHeader* gauge, HiddenMask hidden) {
  // The mask is consumed from its low bit, one element at a time.
  for (ElementHeader* const* it = gauge->elements; ElementHeader* element = *it; ++it) {
    const uint32_t hidden_bit = (static_cast<uint32_t>(hidden) & 1u) << 30;
    element->image_flags = (element->image_flags & ~kHidden) | hidden_bit;
    hidden >>= 1;
  }
}
