#include "service_fixture.h"

#include <cstring>

#include "bench/serve/picture_tiles.h"
#include "platform/dsound/dsound_standin.h"

namespace serve_test {

namespace {

// Little-endian, so the last byte is taken first: 34 12 gives 0x1234. The cast keeps bytes from
// 0x80 up from sign-extending.
uint32_t le(const std::string& s, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | uint8_t(s[at + i]);
  return value;
}

}  // namespace

live::LiveOptions project_panel() {
  live::LiveOptions options;
  options.module = CORVANE_ELF_PATH;
  return options;
}

RunningService::RunningService(const live::LiveOptions& panel, serve::AccessRules rules,
                               uint16_t port)
    : service(panel, {boost::asio::ip::make_address("127.0.0.1"), port}, std::move(rules),
              messages) {}

std::optional<FrameHead> frame_head(const std::string& message) {
  // The size is tested first, so an empty message is never indexed.
  if (message.size() < serve::kUpdateHead || uint8_t(message[0]) != serve::kFrameMessage)
    return std::nullopt;
  return FrameHead{le(message, 2, 2), le(message, 4, 4), le(message, 8, 2), le(message, 10, 2)};
}

}  // namespace serve_test
