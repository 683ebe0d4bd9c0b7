// Where a click on a gauge lands in its mouse table. Region boxes are in gauge pixels and
// nest; an action's box is relative to the box of the region holding it. Where action boxes
// overlap, the one listed last wins (later entries lie on top, as in drawing), so a knob
// listed after a larger area takes the clicks over its whole box.
#pragma once

#include <cstdint>

#include "bench/host/host_session.h"
#include "module/records.h"

namespace cycle {

struct MouseHit {
  const MouseRect* action = nullptr;  // the action under the point, or null
  uint32_t help_id = 0;               // help of the innermost region holding the point
};

MouseHit hit_mouse_table(const MouseRect* table, int x, int y);

// A left click as the host performs it: an action whose mouse_flags take a single press of
// the left button (kActionMouseFlags) and that has a handler has it called through the
// session, first argument 0 (the bench keeps no pointer record for the module), second the
// action's mouse_flags. Returns true when a handler ran.
bool perform_click(host::HostSession& host, const MouseHit& hit);

}  // namespace cycle
