// The server's WebSocket on the real panel: a page's first messages, and another window of
// the panel chosen from the page.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bench/serve/panel_hub.h"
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
    for (int i = 0; i < 2000; ++i) {
      const auto message = socket.read();
      if (!message) break;
      if (take(*message) || message->binary) continue;
      nlohmann::json json = nlohmann::json::parse(message->bytes);
      if (json["type"] == "setup") return json;
    }
    return {};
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

}  // namespace
}  // namespace serve_test
