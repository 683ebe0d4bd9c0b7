#include "tree.h"

void apply_hidden_mask(const GaugeHeader* gauge, HiddenMask hidden) {
  // Depth-first walk with an explicit stack of children cursors (trees are shallow).
  ElementHeader* const* stack[kMaxTreeDepth];
  int depth = 0;
  int index = 0;
  ElementHeader* element = gauge_root(gauge);
  for (;;) {
    set_hidden(element, (hidden >> index) & 1);
    ++index;
    if (element->children && element->children[0]) {
      stack[depth++] = element->children;
      element = *stack[depth - 1];
      continue;
    }
    // Climb until a sibling is left.
    while (depth > 0 && !*++stack[depth - 1]) --depth;
    if (depth == 0) return;
    element = *stack[depth - 1];
  }
}
