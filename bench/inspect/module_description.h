// What the host sees of a module, as one JSON document that `inspect` prints as text or as
// it stands: exports and imports, Linkage, each gauge's header fields, element tree (with its
// pictures found in the module's resources), and mouse table nested by region, then the
// failure lists and non-linearity tables the elements share, and any record that could not
// be read. Addresses are offsets from the module's base ("+0x1a30"), the same on every load.
//
// {"module", "exports": [{name, offset, data}], "imports": [{library, name}],
//  "linkage": {module_id, module_start, module_end, gauge_count},
//  "import_table": {import_id, panel},
//  "gauges": [{name, header: {...}, "elements": [{path, depth, kind, picture, window,
//              pictures, position, pivot, flags, hidden, failures, nonlinearity, variables,
//              callbacks, ...}], "mouse_table": {offset, shared_with, entries: [{type, box,
//              cursor, help_id, flags, handler, entries}]}}],
//  "failure_lists": [{label, offset, records: [{key, action}], used_by}],
//  "nonlinearity_tables": [{label, offset, points: [{x, y, value}], used_by}],
//  "problems": ["where: what"]}
#pragma once

#include <nlohmann/json.hpp>

#include "module_view.h"

namespace inspect {

nlohmann::json describe_module(const ModuleView& view);

}  // namespace inspect
