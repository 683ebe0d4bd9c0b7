// The server's WebSocket on the real panel: a page's first messages, another window of the
// panel chosen from the page, and a designer's edits of the panel while it is served.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "bench/serve/panel_hub.h"
#include "bench/tests/support/designer_folder.h"
#include "frame_decoder.h"
#include "service_fixture.h"
#include "test_client.h"

namespace serve_test {
namespace {

TEST(PanelSocket, OpensWithTheSetUpThenTheWholePicture) {
  RunningService running;
  TestSocket socket(running.service.port());
  const auto setup = socket.read();
  ASSERT_TRUE(setup && !setup->binary);
  const nlohmann::json json = nlohmann::json::parse(setup->bytes);
  EXPECT_EQ(json["type"], "setup");
  // The pictures the frame's scene draws come before it.
  bool framed = false;
  int pictures = 0;
  for (int i = 0; i < 1000 && !framed; ++i) {
    const auto message = socket.read();
    ASSERT_TRUE(message);
    pictures += message->binary && uint8_t(message->bytes[0]) == serve::kPictureMessage;
    if (const auto head = frame_head(message->bytes)) {
      EXPECT_EQ(head->width, json["width"]);
      EXPECT_EQ(head->height, json["height"]);
      framed = true;
    }
  }
  EXPECT_TRUE(framed);
  EXPECT_GT(pictures, 0);
  // What runs is said first, as the other panel commands say it.
  EXPECT_NE(running.messages.str().find("module " + *project_panel().module +
                                        " (named with --module), controls\n"),
            std::string::npos)
      << running.messages.str();
}

// A page's side of a socket: every picture and frame applied as they come, as a page does,
// and the numbers of the pictures it was sent.
struct PageReader {
  TestSocket& socket;
  DecodedPicture page;
  std::vector<int> numbers;

  bool take(const SocketMessage& message) {
    if (!message.binary || !is_picture_or_frame(message.bytes)) return false;
    if (uint8_t(message.bytes[0]) == serve::kPictureMessage) {
      numbers.push_back(uint8_t(message.bytes[2]) | uint8_t(message.bytes[3]) << 8);
    }
    page.apply(message.bytes);
    return true;
  }
  nlohmann::json next_setup() {
    return next("setup", [](const nlohmann::json&) { return true; });
  }
  // The next text message of that type that `wanted` takes; null when none comes.
  nlohmann::json next(const std::string& type,
                      const std::function<bool(const nlohmann::json&)>& wanted) {
    for (int i = 0; i < 2000; ++i) {
      const auto message = socket.read();
      if (!message) break;
      if (take(*message) || message->binary) continue;
      nlohmann::json json = nlohmann::json::parse(message->bytes);
      if (json["type"] == type && wanted(json)) return json;
    }
    return {};
  }
  // Applies what comes until the page's picture has `colour` at a panel point.
  bool until_shown(int x, int y, uint32_t colour) {
    for (int i = 0; i < 2000; ++i) {
      if (page.width > x && page.height > y && page.at(x, y) == colour) return true;
      const auto message = socket.read();
      if (!message) break;
      take(*message);
    }
    return false;
  }
  void until_framed(const nlohmann::json& setup) {
    for (int i = 0; i < 2000 && page.width != setup["width"]; ++i) {
      const auto message = socket.read();
      if (!message) break;
      take(*message);
    }
  }
};

TEST(PanelSocket, AnotherWindowOfThePanelIsChosenFromThePage) {
  live::LiveOptions panel = project_panel();
  panel.panel = CORVANE_SOURCE_DIR "/panels/preview/Aircraft/Corvane Twin/panel/panel.cfg";
  RunningService running(panel);
  TestSocket socket(running.service.port());
  PageReader reader{socket, {}, {}};
  const nlohmann::json first = reader.next_setup();
  EXPECT_EQ(first["window"], "Window00");
  EXPECT_EQ(first["windows"], (nlohmann::json{"Window00", "Window01", "Window02"}));
  socket.send_text("window Window02");
  const nlohmann::json second = reader.next_setup();
  EXPECT_EQ(second["window"], "Window02");
  EXPECT_NE(second["width"], first["width"]);
  // The new window's first frame is composited from pictures the page has (the first
  // officer's instruments are the captain's pictures) or that come before it.
  reader.until_framed(second);
  EXPECT_EQ(reader.page.width, second["width"]) << "a picture of the new window's size";
  EXPECT_EQ(reader.page.height, second["height"]);
  EXPECT_FALSE(reader.page.scene_bytes().empty());
  // The first window again: a picture the page has had is never sent again.
  socket.send_text("window Window00");
  reader.until_framed(reader.next_setup());
  EXPECT_EQ(reader.page.width, first["width"]);
  std::vector<int> numbers = reader.numbers;
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
  // A window the panel does not have is refused and changes nothing.
  socket.send_text("window Window09");
  for (int i = 0; i < 100 && running.service.hub().refused_messages() == 0; ++i) socket.read();
  EXPECT_EQ(running.service.hub().refused_messages(), 1u);
}

// A designer's edits under a running server, as a page's socket sees them: each edit taken is
// a new set-up and then the picture of the panel made anew; a line broken is its error in the
// state and /status, the last good panel served on; the course the page's knob set stays.
TEST(PanelSocket, ADesignersEditsReachThePageAndTheKnobKeepsItsSetting) {
  using D = DesignerFolder;
  const D aircraft("serve-edits", 10, {60, 60, 60});
  live::LiveOptions panel = project_panel();
  panel.panel = aircraft.panel().string();
  RunningService running(panel);
  const auto status = [&] {
    return nlohmann::json::parse(get(running.service.port(), "/status").body);
  };
  TestSocket socket(running.service.port());
  PageReader reader{socket, {}, {}};
  reader.until_framed(reader.next_setup());
  const double course = status()["inputs"]["token_45"];
  // The upper right of the course knob turns it up by 10.
  socket.send_text("click " + std::to_string(10 + 35 + 33) + " " +
                   std::to_string(D::kHsiY + 305 + 11));
  for (int i = 0; i < 500 && status()["inputs"]["token_45"] == course; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(status()["inputs"]["token_45"], course + 10);

  aircraft.save_panel(D::panel_text(250));
  EXPECT_FALSE(reader.next_setup().is_null()) << "the HSI moved";
  EXPECT_TRUE(reader.until_shown(100, 200, 0x3C3C3C)) << "the background where it stood";
  aircraft.save_picture({30, 90, 200});
  EXPECT_FALSE(reader.next_setup().is_null()) << "the background";
  EXPECT_TRUE(reader.until_shown(700, 350, 0x1E5AC8)) << "in its new colour";
  aircraft.save_panel(D::kBrokenPanel);
  const nlohmann::json refused = reader.next(
      "state", [](const nlohmann::json& state) { return !state["edit_error"].is_null(); });
  ASSERT_FALSE(refused.is_null()) << "a state saying why";
  EXPECT_NE(refused["edit_error"].get<std::string>().find("no window to draw"), std::string::npos)
      << refused;
  EXPECT_EQ(status()["edit_error"], refused["edit_error"]);
  aircraft.save_panel(D::panel_text(280));
  EXPECT_FALSE(reader.next_setup().is_null()) << "mended";
  EXPECT_TRUE(reader.until_shown(260, 200, 0x1E5AC8)) << "the HSI moved on";
  EXPECT_TRUE(status()["edit_error"].is_null());
  EXPECT_EQ(status()["inputs"]["token_45"], course + 10) << "the knob's setting";
}

}  // namespace
}  // namespace serve_test
