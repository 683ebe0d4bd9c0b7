// The selector knobs and their click: the sound is set up on service code 2 and released on
// service code 12; a click before, after or without it switches silently. A second code 2
// without a 12 between releases the first buffer and device before it makes new ones.
#include "rmi.h"
#include "sound/sound_player.h"
#include "module/host_entry_definition.h"

constinit IDirectSoundBuffer* rmi_click_buffer = nullptr;

namespace {

constexpr DWORD kPlayOnce = 0;

int32_t click(int32_t& selector) {
  play_sound(rmi_click_buffer, kPlayOnce);
  selector = 1 - selector;
  return 0;
}

}  // namespace

int32_t body::rmi_left_knob_click(uint32_t, uint32_t) { return click(rmi_selector_1); }
int32_t body::rmi_right_knob_click(uint32_t, uint32_t) { return click(rmi_selector_2); }

void rmi_set_up_click(HMODULE module) {
  rmi_release_click();  // nothing to release unless code 2 came twice
  create_sound_device(module);
  rmi_click_buffer = load_sound(kRmiClickSound);
  set_sound_volume(rmi_click_buffer, kRmiClickVolume);
}

void rmi_release_click() {
  release_sound(rmi_click_buffer);
  rmi_click_buffer = nullptr;
  release_sound_device();
}

// The host entries of the bodies above.
template struct HostEntry<body::rmi_left_knob_click>;
template struct HostEntry<body::rmi_right_knob_click>;
