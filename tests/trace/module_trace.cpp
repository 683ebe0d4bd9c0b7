#include "panel_trace.h"

TraceLines module_trace(const ModuleSurface& surface, std::unique_ptr<LoadedModule> module) {
  TraceLines out;
  trace_surface(surface, out);
  {
    HostSession host(std::move(module));
    trace_records(host, out);
    trace_frames(host, host.module().instance_handle(), out);
  }
  out.add("module unloaded");
  return out;
}
