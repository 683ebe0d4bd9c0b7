// A panel frame kept as it was when the host cycle computed it: a copy of every element's
// record (hidden bit, flags, pictures, geometry) and of the values the host computed for it.
// The module rewrites its records on the next frame; a copy can be drawn meanwhile on
// another thread. Pointers inside the copied records (children, gauge, nonlinearity
// tables) still lead into the module: the renderer follows only the nonlinearity tables,
// which the module never writes.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/cycle/gauge_frame.h"

namespace run {

class FrameCopy {
 public:
  // Copies every gauge's frame. Captures of the same panel put each record at the same
  // address as the last, so what a renderer keeps per element stays in use.
  void capture(const std::vector<cycle::GaugeFrame>& frames);
  // The copy: as `frames`, every element pointing at its copied record.
  const std::vector<cycle::GaugeFrame>& frames() const { return frames_; }

 private:
  std::vector<uint64_t> records_;  // every record, each starting on 8 bytes
  std::vector<cycle::GaugeFrame> frames_;
};

}  // namespace run
