// The panel trace: one fixed sequence played on every gauge that Linkage lists, written once
// and compiled twice. The Windows test host plays it on corvane.gau under a real Windows
// loader; the Linux suite plays it on each build through the bench's own loaders. Every line
// holds only what the module shows the host (record fields, returned values, hidden bits,
// calls into the host), never an address, so the two traces must be identical.
#pragma once

#include <memory>

#include "bench/host/host_session.h"
#include "module_surface.h"
#include "trace_lines.h"

// Mouse tables are read up to their end entry or this many entries, whichever comes first.

// The records as the host reads them: Linkage, ImportTable, headers, trees, mouse tables.
void trace_records(host::HostSession& host, TraceLines& out);

// The frames: service codes 2 (with the instance handle), 4, many 6 with changing tokens and
// named variables, every update callback in tree order, every knob handler through the mouse
// tables, codes the module ignores, 12 and a second life after it.
void trace_frames(host::HostSession& host, void* instance_handle, TraceLines& out);

// The whole trace of one module: its surface, then its records and frames played through a
// HostSession that enters the module with the x87 control word given, then its unloading.
// The trace is the same under every word.
TraceLines module_trace(const ModuleSurface& surface, std::unique_ptr<host::LoadedModule> module,
                        uint16_t entry_control_word);
