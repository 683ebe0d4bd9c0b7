// The exported records and the routines every gauge header shares.
#include "exports.h"
#include "gauges.h"
#include "host.h"
#include "tree.h"
#include "host_entry_definition.h"

namespace {
// Both bodies are empty but must exist, since Linkage names an entry for each.
void module_start() {}
void module_end() {}

// The shared routines act on the first gauge of Linkage, whichever header they came through.
ElementHeader* first_gauge_root() { return gauge_root(Linkage.gauges[0]); }
}  // namespace

extern "C" {
// With constinit, an initialiser that needed start-up code would not compile, so the table is
// filled before any module code runs. The word struct is required because the variable hides the
// type of the same name.
constinit struct Linkage Linkage = {
    kModuleId,
    host_entry<module_start>,
    host_entry<module_end>,
    {0, 0, 0},
    {
        &adi1_gauge.header,
        &adi2_gauge.header,
        &hsi1_gauge.header,
        &hsi2_gauge.header,
        &coord1_gauge.header,
        &coord2_gauge.header,
        &rmi_gauge.header,
    },
    nullptr,
};

// The panel pointer is null until the host stores its own, so none of the routines below may run
// before that.
constinit struct ImportTable ImportTable = {kImportId, nullptr, {0, 0}};
}

// Called through the RMI's header, this still passes adi1's root, and the host's result goes back
// unchanged.
uint32_t body::routine_1() { return host_panel().element_list_op_1(first_gauge_root()); }
uint32_t body::routine_2(uint32_t value) {
  return host_panel().element_list_op_2(first_gauge_root(), value);
}
uint32_t body::routine_3() { return host_panel().element_list_op_3(first_gauge_root()); }
uint32_t body::routine_4() { return host_panel().element_list_op_4(first_gauge_root()); }
uint32_t body::routine_5(uint32_t value) {
  return host_panel().element_list_op_5(first_gauge_root(), value);
}
uint32_t body::routine_6() { return host_panel().element_list_op_6(first_gauge_root()); }
uint32_t body::routine_7() { return host_panel().element_list_op_7(first_gauge_root()); }

// The host entries of the bodies above.
template struct HostEntry<module_start>;
template struct HostEntry<module_end>;
// These seven supply the code behind the pointers that module/gauge_header.h puts in every header.
template struct HostEntry<body::routine_1>;
template struct HostEntry<body::routine_2>;
template struct HostEntry<body::routine_3>;
template struct HostEntry<body::routine_4>;
template struct HostEntry<body::routine_5>;
template struct HostEntry<body::routine_6>;
template struct HostEntry<body::routine_7>;
