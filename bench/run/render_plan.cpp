/*
 * Counts a render's frames, the plan's own seconds winning over the source's.
 */
#include "render_plan.h"

#include "bench/frame_count.h"

namespace run {

int RenderPlan::frame_count(double frame_rate, double source_seconds) const {
  return frames::count(seconds.value_or(source_seconds), frame_rate);
}

}  // namespace run
