#include "render_plan.h"

#include "bench/frame_count.h"

namespace run {

int RenderPlan::frame_count(double frame_rate, double source_seconds) const {
  return frames::count(seconds.value_or(source_seconds), frame_rate);
}

bool RenderPlan::writes_png(int frame, int source_every) const {
  return frame % png_every.value_or(source_every) == 0;
}

}  // namespace run
