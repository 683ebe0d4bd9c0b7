// The server's WebSocket on the real panel: a page's first messages, and the frames that
// follow only with what changed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
  bool framed = false;
  for (int i = 0; i < 10 && !framed; ++i) {
    const auto message = socket.read();
    ASSERT_TRUE(message);
    if (const auto head = frame_head(message->bytes)) {
      EXPECT_EQ(head->width, json["width"]);
      EXPECT_EQ(head->height, json["height"]);
      framed = true;
    }
  }
  EXPECT_TRUE(framed);
}

}  // namespace
}  // namespace serve_test
