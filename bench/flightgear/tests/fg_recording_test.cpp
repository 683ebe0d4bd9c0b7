// Recordings: every byte of a datagram survives writing and reading, and a damaged
// recording is refused with the line and the fault.
#include "bench/flightgear/fg_recording.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "bench/flightgear/fg_link.h"

namespace flightgear {
namespace {

TEST(FgRecording, EveryByteOfADatagramComesBack) {
  std::string all_bytes;
  for (int c = 0; c < 256; ++c) all_bytes += char(c);
  const std::string path =
      (std::filesystem::temp_directory_path() / "corvane_fg_recording_test.rec").string();
  {
    RecordingWriter writer(path, "two datagrams\nof a test");
    writer.add(0.0, std::string(kFgProtocolTag) + ",1,2\n");
    writer.add(0.25, all_bytes);
    writer.finish();
  }
  const std::vector<RecordedDatagram> read = read_fg_recording(path);
  std::filesystem::remove(path);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].bytes, std::string(kFgProtocolTag) + ",1,2\n");
  EXPECT_DOUBLE_EQ(read[1].arrival, 0.25);
  EXPECT_EQ(read[1].bytes, all_bytes);
  EXPECT_EQ(read[1].line, 5);  // header, two comment lines, then the datagrams
}

TEST(FgRecording, DamagedRecordingsAreRefusedByLine) {
  const std::string h = std::string(kRecordingHeader) + "\n";
  const struct {
    const char* damage;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "t.rec:1: empty"},
      {"no header", "0.0 " + std::string(kFgProtocolTag) + "\\n\n", "t.rec:1: not a recording"},
      {"no space", h + "0.0\n", "t.rec:2: no space after the arrival time"},
      {"time not a number", h + "soon x\n", "t.rec:2: the arrival time must be"},
      {"negative time", h + "-1 x\n", "t.rec:2: the arrival time must be"},
      {"time backwards", h + "2.0 a\n1.0 b\n", "t.rec:3: arrival goes back in time"},
      {"lone backslash", h + "0 abc\\\n", "t.rec:2: a backslash ends the line"},
      {"bad hex", h + "0 \\xZ1\n", "t.rec:2: \\x wants two hex digits"},
      {"short hex", h + "0 \\x4\n", "t.rec:2: \\x wants two hex digits"},
      {"unknown escape", h + "0 \\q\n", "t.rec:2: unknown escape \\q"},
      {"raw control byte", h + "0 a\tb\n", "t.rec:2: raw byte 0x09 in the datagram at column 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    try {
      parse_fg_recording(c.text, "t.rec");
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

// A recording made before a change of the layout: every packet is refused, and the replay's
// failure says why and how to record the flight again.
TEST(FgRecording, ARecordingOfAnotherLayoutSaysWhyAndHowToRecordItAgain) {
  std::string old_layout = format_fg_packet(FgPacket{});
  old_layout.erase(old_layout.rfind(','));  // the layout before the last field was added
  FgLink link;
  EXPECT_FALSE(link.receive(old_layout + "\n", 0.0));
  const std::string message =
      no_good_packet_in_recording("flightgear/recordings/turns.rec", link.last_problem());
  for (const char* part :
       {"flightgear/recordings/turns.rec: no good packet (", link.last_problem().c_str(),
        "after a change of the layout", "`scripts/record_flight.sh turns`"}) {
    EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
  }
  EXPECT_NE(no_good_packet_in_recording("empty.rec", "").find("(no datagram at all)"),
            std::string::npos);
}

}  // namespace
}  // namespace flightgear
