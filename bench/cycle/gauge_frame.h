// What a gauge shows in one frame: for every element, in tree order, the value of each of
// its axes as the host computed it. The renderer draws from this and the hidden bits.
#pragma once

#include <vector>

#include "module/records.h"

namespace cycle {

struct ElementState {
  ElementHeader* element;
  // Needles and icons use `value`; sliders `x`; moving images `x` and `y`; sprites all three.
  double value = 0.0;
  double x = 0.0;
  double y = 0.0;
  double rotation = 0.0;
};

struct GaugeFrame {
  GaugeHeader* gauge = nullptr;
  std::vector<ElementState> elements;  // tree order: parent before children, children in order
};

}  // namespace cycle
