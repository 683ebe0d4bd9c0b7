// libFuzzer target for the reader of the page's messages: any bytes as one WebSocket text
// message. It either reads a message whose fields keep every promise of the reader (numbers
// finite and in range, a control row below the table's size, a section name of printable
// characters), or refuses it with a printable error; a crash or sanitizer report is a fault.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bench/serve/client_message.h"

using namespace serve;

namespace {

constexpr size_t kControls = 33;

void check(bool condition) {
  if (!condition) abort();
}

bool printable(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](unsigned char c) { return c < 0x20 || c >= 0x7f; });
}

void check_read(const ClientMessage& message) {
  if (const auto* view = std::get_if<ViewScale>(&message)) {
    check(view->scale >= kMinViewScale && view->scale <= kMaxViewScale);
  } else if (const auto* click = std::get_if<PanelClick>(&message)) {
    check(click->x >= 0 && click->x <= kMaxPanelCoordinate);
    check(click->y >= 0 && click->y <= kMaxPanelCoordinate);
  } else if (const auto* set = std::get_if<SetControl>(&message)) {
    check(set->control < kControls && std::isfinite(set->value));
  } else if (const auto* flip = std::get_if<FlipControl>(&message)) {
    check(flip->control < kControls);
  } else if (const auto* window = std::get_if<ChooseWindow>(&message)) {
    check(!window->section.empty() && window->section.size() <= kMaxSectionName);
    check(printable(window->section));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ClientMessageRead read = read_client_message(text, kControls);
  if (read.message) {
    check(read.error.empty());
    check_read(*read.message);
  } else {
    check(!read.error.empty() && printable(read.error));
  }
  return 0;
}
