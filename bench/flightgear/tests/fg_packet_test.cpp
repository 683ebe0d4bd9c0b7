// The packet reader: a good packet read field by field, and a table of damaged datagrams,
// each refused with the fault it has and a message naming the field and its text.
#include "bench/flightgear/fg_packet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "bench/flightgear/fg_recording.h"
#include "bench/tests/support/text_file.h"

namespace flightgear {
namespace {

// A packet as FlightGear writes one, every field distinct so a swap would show.
FgPacket sample_packet() {
  FgPacket p;
  for (size_t i = 0; i < kFgFieldCount; ++i) p.values[i] = fg_fields()[i].flag ? 1.0 : 10.5 + i;
  return p;
}

std::string sample_line() { return format_fg_packet(sample_packet()); }

// The sample line with field `index` (0 = the tag) replaced by `text`.
std::string with_field(size_t index, const std::string& text) {
  std::string line = sample_line();
  line.pop_back();
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  fields[index] = text;
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
  return out + "\n";
}

// A tag no layout of this protocol will take again: versions only count up.
constexpr const char* kOlderTag = "corvane-fg0";

size_t field_index(FgField f) { return static_cast<size_t>(f) + 1; }  // after the tag

// How the reader's messages name a field and a count of fields: "field 3 (pitch)".
std::string label(FgField f) {
  return "field " + std::to_string(field_index(f)) + " (" + fg_field(f).name + ")";
}
std::string fields(size_t count) { return std::to_string(count) + " fields"; }

TEST(FgPacket, AGoodPacketGivesEveryFieldInOrder) {
  const PacketReading r = read_fg_packet(sample_line());
  ASSERT_TRUE(r.packet) << r.problem;
  EXPECT_EQ(r.fault, PacketFault::kNone);
  for (size_t i = 0; i < kFgFieldCount; ++i) {
    EXPECT_DOUBLE_EQ(r.packet->values[i], sample_packet().values[i]) << fg_fields()[i].name;
  }
}

TEST(FgPacket, FlightGearsOwnNumberFormsAreTaken) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"-0.000", 0.0}, {"284.00", 284.0}, {"7", 7.0}, {"-12.5", -12.5},
               {"1e3", 1000.0}, {"2.5E-2", 0.025}, {".5", 0.5}};
  for (const auto& c : cases) {
    const PacketReading r = read_fg_packet(with_field(field_index(FgField::kHeading), c.text));
    ASSERT_TRUE(r.packet) << c.text << ": " << r.problem;
    EXPECT_DOUBLE_EQ((*r.packet)[FgField::kHeading], c.value) << c.text;
  }
}

TEST(FgPacket, DamagedDatagramsAreRefusedWithTheirFaultNamed) {
  const std::string good = sample_line();
  const struct {
    const char* damage;
    std::string datagram;
    PacketFault fault;
    std::string message_part;  // the field and text the message must name
  } cases[] = {
      {"empty", "", PacketFault::kEmpty, "empty"},
      {"longer than a packet", std::string(kFgMaxDatagram + 1, '1'), PacketFault::kTooLong,
       "1025 bytes"},
      {"cut short", good.substr(0, 40), PacketFault::kNoLineEnd, "after 40 bytes"},
      {"a NUL inside", with_field(3, std::string("1") + '\0' + "2"), PacketFault::kControlCharacter,
       "0x00"},
      {"a byte above ASCII", with_field(3, "1\xb0"), PacketFault::kControlCharacter, "0xb0"},
      {"two lines in one", with_field(2, "1\n2"), PacketFault::kControlCharacter, "0x0a"},
      {"CR before the line end", good.substr(0, good.size() - 1) + "\r\n",
       PacketFault::kControlCharacter, "0x0d"},
      {"another protocol", with_field(0, kOlderTag), PacketFault::kForeignProtocol,
       std::string("\"") + kOlderTag + "\""},
      {"no tag at all", "12.5,3\n", PacketFault::kForeignProtocol, "\"12.5\""},
      {"a field missing", good.substr(0, good.rfind(',')) + "\n", PacketFault::kTooFewFields,
       fields(kFgFieldCount - 1)},
      {"the tag alone", std::string(kFgProtocolTag) + "\n", PacketFault::kTooFewFields, fields(0)},
      {"a field too many", good.substr(0, good.size() - 1) + ",1\n", PacketFault::kTooManyFields,
       fields(kFgFieldCount)},
      {"an empty field", with_field(field_index(FgField::kPitch), ""), PacketFault::kNotANumber,
       label(FgField::kPitch) + " is \"\""},
      {"a word", with_field(field_index(FgField::kRoll), "level"), PacketFault::kNotANumber,
       label(FgField::kRoll) + " is \"level\""},
      {"a number with a tail", with_field(field_index(FgField::kHeading), "12.5kt"),
       PacketFault::kNotANumber, "\"12.5kt\""},
      {"a plus sign", with_field(field_index(FgField::kHeading), "+3"), PacketFault::kNotANumber,
       "\"+3\""},
      {"a space", with_field(field_index(FgField::kHeading), " 3"), PacketFault::kNotANumber,
       "\" 3\""},
      {"a lone point", with_field(field_index(FgField::kHeading), "."), PacketFault::kNotANumber,
       "\".\""},
      {"nan", with_field(field_index(FgField::kSlip), "nan"), PacketFault::kNotFinite,
       label(FgField::kSlip) + " is \"nan\""},
      {"-nan as glibc prints it", with_field(field_index(FgField::kSlip), "-nan"),
       PacketFault::kNotFinite, "\"-nan\""},
      {"inf", with_field(field_index(FgField::kAirspeed), "inf"), PacketFault::kNotFinite,
       "airspeed"},
      {"a number past double", with_field(field_index(FgField::kAirspeed), "1e999"),
       PacketFault::kNotANumber, "\"1e999\""},
      {"a flag of 2", with_field(field_index(FgField::kNav1InRange), "2"), PacketFault::kNotAFlag,
       label(FgField::kNav1InRange) + " is \"2\""},
      {"a flag of 0.5", with_field(field_index(FgField::kDmeInRange), "0.5"),
       PacketFault::kNotAFlag, "dme_in_range"},
      {"a long field cut in the message",
       with_field(field_index(FgField::kRoll), std::string(200, 'x')), PacketFault::kNotANumber,
       "...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    const PacketReading r = read_fg_packet(c.datagram);
    EXPECT_FALSE(r.packet);
    EXPECT_EQ(r.fault, c.fault) << packet_fault_name(r.fault) << ": " << r.problem;
    EXPECT_NE(r.problem.find(c.message_part), std::string::npos) << r.problem;
    EXPECT_LT(r.problem.size(), 120u) << r.problem;
  }
}

// The protocol file FlightGear reads and the reader's table must list the same properties
// in the same order, else every field after a difference lands in the wrong token.
TEST(FgPacket, TheProtocolFileCarriesTheFieldsInTheReadersOrder) {
  const std::string file = CORVANE_SOURCE_DIR "/flightgear/Protocol/corvane-out.xml";
  SCOPED_TRACE(file);
  const std::string xml = file_text(file);
  const std::regex chunk(
      R"(<chunk>\s*<name>([^<]*)</name>\s*)"
      R"((?:<node>([^<]*)</node>\s*<type>([^<]*)</type>\s*)?<format>([^<]*)</format>)");
  std::vector<std::smatch> chunks;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), chunk); it != std::sregex_iterator();
       ++it) {
    chunks.push_back(*it);
  }
  ASSERT_EQ(chunks.size(), kFgFieldCount + 1)
      << file << " should hold the tag's chunk and one for each of the " << kFgFieldCount
      << " fields of bench/flightgear/fg_fields.cpp";
  EXPECT_EQ(chunks[0][4].str(), kFgProtocolTag) << file << "'s first chunk is the tag";
  for (size_t i = 0; i < kFgFieldCount; ++i) {
    const std::smatch& c = chunks[i + 1];
    SCOPED_TRACE(fg_fields()[i].name);
    EXPECT_EQ(c[1].str(), fg_fields()[i].name);
    EXPECT_EQ(c[2].str(), fg_fields()[i].property);
    EXPECT_EQ(c[3].str() == "bool", fg_fields()[i].flag);
  }
}

// The fuzzer starts from the dictionary and the seeds: made for another layout, its mutations
// stop at the field count and never reach the readers of the fields.
TEST(FgPacket, TheFuzzDictionaryAndSeedsFollowTheFieldList) {
  const std::string fuzz = CORVANE_SOURCE_DIR "/bench/fuzz/";
  const std::string dict = file_text(fuzz + "fg_packet.dict");
  EXPECT_NE(dict.find(std::string("\"") + kFgProtocolTag + "\""), std::string::npos)
      << "fg_packet.dict should hold the tag \"" << kFgProtocolTag << "\"";
  EXPECT_NE(dict.find(std::string("\"") + kRecordingHeader + "\\x0a\""), std::string::npos)
      << "fg_packet.dict should hold the recording's first line";

  // Every seed is the good packet, or that packet with one damage of its own.
  const std::string seeds = fuzz + "fg_packet_seeds/";
  const std::string good = file_text(seeds + "good_packet.txt");
  const PacketReading reading = read_fg_packet(good);
  ASSERT_TRUE(reading.packet) << seeds << "good_packet.txt: " << reading.problem
                              << "; a packet of this layout reads like\n"
                              << sample_line();
  const std::string cut = file_text(seeds + "cut_short.txt");
  EXPECT_TRUE(good.rfind(cut, 0) == 0 && read_fg_packet(cut).fault == PacketFault::kNoLineEnd)
      << "cut_short.txt: the good packet cut short before its line end";
  const PacketReading damaged = read_fg_packet(file_text(seeds + "nan_and_flag.txt"));
  EXPECT_EQ(damaged.fault, PacketFault::kNotFinite)
      << "nan_and_flag.txt: the good packet with a nan and a flag of 2; " << damaged.problem;

  const std::vector<RecordedDatagram> recording =
      parse_fg_recording(file_text(seeds + "short_recording.rec"), "short_recording.rec");
  ASSERT_GE(recording.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(read_fg_packet(recording[i].bytes).packet)
        << "short_recording.rec:" << recording[i].line << ": "
        << read_fg_packet(recording[i].bytes).problem;
  }
}

// A seed is written for this bench's protocol, or for another on purpose ("hello"): one
// written with an older tag of corvane-out would be refused as a foreign protocol, whatever
// damage it was meant to show.
TEST(FgPacket, EverySeedOfTheProtocolCarriesItsTag) {
  const std::string tag = kFgProtocolTag;
  const std::string family = tag.substr(0, tag.find_last_not_of("0123456789") + 1);
  const std::string seeds = CORVANE_SOURCE_DIR "/bench/fuzz/fg_packet_seeds";
  int datagrams = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    const std::string name = entry.path().filename().string();
    const std::string text = file_text(entry.path().string());
    std::vector<RecordedDatagram> read;
    if (entry.path().extension() == ".rec") read = parse_fg_recording(text, name);
    else read.push_back({.arrival = 0.0, .bytes = text, .line = 1});
    for (const RecordedDatagram& datagram : read) {
      ++datagrams;
      if (datagram.bytes.rfind(family, 0) != 0) continue;
      const std::string first = datagram.bytes.substr(0, datagram.bytes.find_first_of(",\n"));
      EXPECT_EQ(first, tag) << seeds << "/" << name << ":" << datagram.line << " is written for "
                            << first << ", which the reader refuses as another protocol: write "
                            << "it with the tag " << tag;
    }
  }
  EXPECT_GT(datagrams, 0) << "no seeds in " << seeds;
}

}  // namespace
}  // namespace flightgear
