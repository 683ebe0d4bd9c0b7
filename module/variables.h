// Module-wide variable records: the sixteen token records shared by the ADI and HSI, which
// module code refreshes before every read, and the six named variables that the panel's other
// modules publish, shared by every gauge (a record linked by one gauge serves all).
#pragma once

#include "records.h"

#pragma pack(push, 4)
struct ModuleTokens {
  ModuleVar fd_mode_106;  // any of the three modes non-zero: bank bar follows token 794
  ModuleVar fd_mode_105;
  ModuleVar fd_mode_111;
  ModuleVar pitch;              // 78
  ModuleVar bank;               // 80
  ModuleVar distance;           // 31
  ModuleVar glideslope_signal;  // 44
  ModuleVar course_deviation;   // 40
  ModuleVar lamp_614;
  ModuleVar lamp_615;
  ModuleVar lamp_65;
  ModuleVar reference_speed;  // 116
  ModuleVar to_from;          // 853
  ModuleVar heading;          // 84
  ModuleVar course;           // 45
  ModuleVar heading_bug;      // 107
};
#pragma pack(pop)
static_assert(sizeof(ModuleTokens) == 16 * sizeof(ModuleVar), "stored contiguously");

extern ModuleTokens module_tokens;

// Named variables, linked by name through the host.
namespace named {
constexpr const char kLightBack[] = "LIGHT_back";
constexpr const char kLightLeft[] = "LIGHT_left";
constexpr const char kLightFirstOfficer[] = "LIGHT_FO";
constexpr const char kElectricity[] = "Electricity";
constexpr const char kFlightDirector[] = "FlightDirector";
constexpr const char kAutopilotBank[] = "AUTOPILOT_bank";
}  // namespace named

struct NamedVariables {
  ModuleVar light_back;
  ModuleVar light_left;
  ModuleVar light_first_officer;
  ModuleVar electricity;
  ModuleVar flight_director;
  ModuleVar autopilot_bank;  // an f64 at value_ptr
};

extern NamedVariables named_variables;

// A 32-bit named variable: the integer at value_ptr, or 0 while unlinked.
inline int32_t read_i32_at(const void* value_ptr) {
  return value_ptr ? *static_cast<const int32_t*>(value_ptr) : 0;
}
inline int32_t read_named_i32(const ModuleVar& variable) { return read_i32_at(variable.value_ptr); }

// "AUTOPILOT_bank": the 64-bit float at value_ptr, or 0.0 while unlinked.
inline double read_named_f64(const ModuleVar& variable) {
  return variable.value_ptr ? *static_cast<const double*>(variable.value_ptr) : 0.0;
}
