// The flight-director command bars: each chases the command minus the attitude, limited, at
// most 3 units per call, and parks off its scale when the flight director or power is off.
// One position per bar is shared by every bar element of both gauges.
#include "adi.h"
#include "adi_limit.h"
#include "module/host.h"
#include "module/switches.h"
#include "module/variables.h"
#include "module/host_entry_definition.h"

namespace {

// The bars' values as last returned; every call, from any element of either gauge, steps them.
struct AdiBarState {
  double bank_bar_position;
  double pitch_bar_position;
};

constinit AdiBarState adi_bar_state = {0.0, 0.0};

constexpr double kBarStep = 3.0;  // largest move per call
constexpr double kPitchBarLimit = 20.0;
constexpr double kPitchBarParked = 50.0;  // beyond the range -30 .. 30
constexpr double kBankBarLimit = 30.0;
constexpr double kBankBarParked = -60.0;  // beyond the range 40 .. -47

// One step from position toward target; within a step the bar lands on the target.
double step_toward(double position, double target) {
  const double gap = target - position;
  if (gap > kBarStep) return position + kBarStep;
  if (gap >= -kBarStep) return target;
  return position - kBarStep;
}

// Both bars need the flight director on and power; each record is linked on every call.
bool flight_director_working() {
  host_link(named_variables.flight_director, named::kFlightDirector);
  host_link(named_variables.electricity, named::kElectricity);
  return read_named_i32(named_variables.flight_director) != 0 && has_power();
}

// The simulator's own bank command is used when any of its three mode tokens is set, or when
// no autopilot publishes "AUTOPILOT_bank".
bool simulator_commands_bank() {
  return module_tokens.fd_mode_106.value != 0.0 || module_tokens.fd_mode_105.value != 0.0 ||
         module_tokens.fd_mode_111.value != 0.0 ||
         named_variables.autopilot_bank.value_ptr == nullptr;
}

}  // namespace

double body::adi_fd_pitch_position(ElementHeader* element) {
  const bool working = flight_director_working();
  const double pitch = refreshed_value(module_tokens.pitch);
  double target = kPitchBarParked;
  if (working) {
    const double command = element_record<MovingImageElement>(element)->variable_y.value;
    target = limit_to(command - pitch, kPitchBarLimit);
  }
  adi_bar_state.pitch_bar_position = step_toward(adi_bar_state.pitch_bar_position, target);
  return adi_bar_state.pitch_bar_position;
}

double body::adi_fd_bank_position(ElementHeader* element) {
  const bool working = flight_director_working();
  const double bank = refreshed_value(module_tokens.bank);
  host_refresh(module_tokens.fd_mode_106);
  host_refresh(module_tokens.fd_mode_105);
  host_refresh(module_tokens.fd_mode_111);
  host_link(named_variables.autopilot_bank, named::kAutopilotBank);
  double target = kBankBarParked;
  if (working) {
    const double command = simulator_commands_bank()
                               ? element_record<MovingImageElement>(element)->variable_x.value
                               : read_named_f64(named_variables.autopilot_bank);
    target = limit_to(command - bank, kBankBarLimit);
  }
  adi_bar_state.bank_bar_position = step_toward(adi_bar_state.bank_bar_position, target);
  return adi_bar_state.bank_bar_position;
}

// The host entries of the bodies above.
template struct HostEntry<body::adi_fd_pitch_position>;
template struct HostEntry<body::adi_fd_bank_position>;
