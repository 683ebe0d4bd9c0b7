/*
 * Records are traced before the frames run, so they show the module before any traced call.
 */
#include "panel_trace.h"

using host::HostSession;
using host::LoadedModule;

TraceLines module_trace(const ModuleSurface& surface, std::unique_ptr<LoadedModule> module,
                        uint16_t entry_control_word) {
  TraceLines out;
  trace_surface(surface, out);
  {
    // The inner scope destroys the session before the unloading line is added.
    HostSession host(std::move(module));
    host.set_entry_control_word(entry_control_word);
    trace_records(host, out);
    trace_frames(host, host.module().instance_handle(), out);
  }
  out.add("module unloaded");
  return out;
}
