// What a page sends the server, one text message each, words separated by one space:
//   view SCALE          the page's device pixels per panel pixel (0.25 to 4)
//   click X Y           a left click at a point of the panel, in panel pixels
//   set CONTROL VALUE   an aircraft control (its row in the control table) to a value
//   flip CONTROL        a switch of the control table turned over
//   window SECTION      another window of the panel.cfg, by its section name
// Every word is read through a checked view of the message; anything else (another verb, a
// missing or extra word, a number out of its range) is refused with a message that names
// the word and its value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace serve {

constexpr double kMinViewScale = 0.25;
constexpr double kMaxViewScale = 4.0;
// Far beyond any panel; keeps a click's coordinates exact in the int the host uses.
constexpr double kMaxPanelCoordinate = 65535.0;
constexpr size_t kMaxSectionName = 64;

struct ViewScale {
  double scale;
};
struct PanelClick {
  double x;
  double y;
};
struct SetControl {
  size_t control;
  double value;  // finite; the control keeps it in its own range
};
struct FlipControl {
  size_t control;
};
struct ChooseWindow {
  std::string section;
};

using ClientMessage = std::variant<ViewScale, PanelClick, SetControl, FlipControl, ChooseWindow>;

struct ClientMessageRead {
  std::optional<ClientMessage> message;
  std::string error;  // why the message was refused; empty when it was read
};

// `controls` is the number of rows of the control table.
ClientMessageRead read_client_message(std::string_view text, size_t controls);

}  // namespace serve
