// A moment of a render chosen for its contact sheet: when it is, and what its caption says.
#pragma once

#include <string>

namespace run {

struct SheetShot {
  double time;  // seconds into the run
  std::string caption;
};

}  // namespace run
