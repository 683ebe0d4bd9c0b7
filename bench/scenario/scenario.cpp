/*
 * Works out a scenario's number of frames from its duration and frame rate.
 */
#include "scenario.h"

#include "bench/frame_count.h"

namespace scenario {

int Scenario::frame_count() const { return frames::count(duration, frame_rate); }

}  // namespace scenario
