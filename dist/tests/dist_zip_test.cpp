// The download for pilots as `make dist` wrote it: the four files in their order, the module
// byte for byte as built, the texts with Windows line ends, sums that match the files, one
// fixed time and mode in every entry and no extra fields, and bytes that depend on the files'
// contents alone, not on their times, modes or the time zone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pe/byte_range.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

const std::string kZip = CORVANE_DIST_ZIP;
// Everything stands in one folder named after the zip, "corvane-1.0.0/", so that unzipping in
// an aircraft's panel folder spills nothing and overwrites none of its files.
const std::string kFolder = fs::path(kZip).stem().string() + "/";
const std::vector<std::string> kEntries = {kFolder + "corvane.gau", kFolder + "README.txt",
                                           kFolder + "panel.cfg.example",
                                           kFolder + "SHA256SUMS.txt"};

// The files the zip is made of, in the order the zip script takes them; the example panel
// under a name no aircraft's panel.cfg has.
constexpr struct {
  const char* entry;  // within the folder
  const char* path;
  bool text;  // shipped with CRLF line ends
} kSources[] = {
    {"corvane.gau", CORVANE_GAU_PATH, false},
    {"README.txt", CORVANE_DIST_README, true},
    {"panel.cfg.example", CORVANE_PANEL_CFG, true},
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The program's standard output, which must end with status 0.
std::string output_of(const std::vector<std::string>& command, const CommandOptions& options = {}) {
  const CommandResult run = run_command(command, options);
  EXPECT_EQ(run.status, 0) << testing::PrintToString(command) << ": " << run.errors;
  return run.output;
}

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? "\r\n" : std::string(1, c);
  return out;
}

class DistZip : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kZip)) << kZip << " is missing: `make dist` writes it";
  }

  static std::string entry(const std::string& name) {
    return output_of({"unzip", "-p", kZip, kFolder + name});
  }
};

TEST_F(DistZip, HoldsTheFourFilesForPilotsInOrderInOneFolder) {
  std::istringstream listing(output_of({"unzip", "-Z1", kZip}));
  std::vector<std::string> names;
  for (std::string line; std::getline(listing, line);) names.push_back(line);
  EXPECT_EQ(names, kEntries);
}

TEST_F(DistZip, CarriesTheBuiltModuleAndTheTextsWithWindowsLineEnds) {
  for (const auto& file : kSources) {
    const std::string source = read_file(file.path);
    ASSERT_FALSE(source.empty()) << "cannot read " << file.path;
    EXPECT_TRUE(entry(file.entry) == (file.text ? with_crlf(source) : source))
        << file.entry << " differs from " << file.path << (file.text ? " with CRLF" : "");
  }
}

TEST_F(DistZip, ListsTheSha256OfEveryOtherFile) {
  const fs::path unpacked =
      fs::path(testing::TempDir()) / ("corvane_dist_entry-" + std::to_string(getpid()));
  std::map<std::string, std::string> listed;  // name -> sum
  std::istringstream sums(entry("SHA256SUMS.txt"));
  for (std::string line; std::getline(sums, line);) {
    ASSERT_TRUE(line.size() > 66 && line.back() == '\r' && line.substr(64, 2) == "  ") << line;
    listed[line.substr(66, line.size() - 67)] = line.substr(0, 64);
  }
  ASSERT_EQ(listed.size(), std::size(kSources));
  for (const auto& file : kSources) {
    std::ofstream(unpacked, std::ios::binary) << entry(file.entry);
    const std::string sum = output_of({"sha256sum", unpacked.string()}).substr(0, 64);
    EXPECT_EQ(listed[file.entry], sum) << file.entry;
  }
  fs::remove(unpacked);
}

// The zip's central directory, walked from its end record: each entry's time, mode and the
// length of its extra field, which would carry the files' own times and owner.
struct CentralEntry {
  std::string name;
  uint32_t dos_time;  // date in the high half, time in the low
  uint32_t unix_mode;
  uint16_t extra_length;
};

// The time make_zip.sh gives every entry, 2026-01-01 00:00:00, as a zip stores it: the date
// (years from 1980, month, day) in the high half, the time (hours, minutes, seconds / 2) in the
// low half.
constexpr uint32_t kEntryTime = ((2026 - 1980) << 9 | 1 << 5 | 1) << 16;

constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;

std::vector<CentralEntry> central_directory(const std::string& zip) {
  const pe::ByteView bytes(reinterpret_cast<const uint8_t*>(zip.data()), zip.size());
  // No archive comment: the end record closes the file.
  if (zip.size() < kEndSize) throw std::runtime_error("too short for a zip");
  const uint64_t end = zip.size() - kEndSize;
  if (bytes.read<uint32_t>(end) != kEndSignature) throw std::runtime_error("no end record");
  const uint16_t count = *bytes.read<uint16_t>(end + 10);
  uint64_t at = *bytes.read<uint32_t>(end + 16);
  std::vector<CentralEntry> entries;
  for (uint16_t i = 0; i < count; ++i) {
    if (bytes.read<uint32_t>(at) != kCentralSignature || !bytes.contains(at, kCentralSize)) {
      throw std::runtime_error("central entry " + std::to_string(i) + " is damaged");
    }
    const uint16_t name_length = *bytes.read<uint16_t>(at + 28);
    const uint16_t extra_length = *bytes.read<uint16_t>(at + 30);
    const uint16_t comment_length = *bytes.read<uint16_t>(at + 32);
    const auto name = bytes.slice(at + kCentralSize, name_length);
    if (!name) throw std::runtime_error("central entry " + std::to_string(i) + " has no name");
    entries.push_back({std::string(reinterpret_cast<const char*>(name->data()), name->size()),
                       *bytes.read<uint32_t>(at + 12), *bytes.read<uint32_t>(at + 38) >> 16,
                       extra_length});
    at += kCentralSize + name_length + extra_length + comment_length;
  }
  return entries;
}

TEST_F(DistZip, EntriesCarryTheFixedTimeAndModeAndNoExtraFields) {
  const std::vector<CentralEntry> entries = central_directory(read_file(kZip));
  ASSERT_EQ(entries.size(), kEntries.size());
  for (const CentralEntry& entry : entries) {
    EXPECT_EQ(entry.dos_time, kEntryTime) << entry.name << ": not the fixed entry time";
    EXPECT_EQ(entry.unix_mode, 0100644u) << entry.name << ": not a plain file, rw-r--r--";
    EXPECT_EQ(entry.extra_length, 0) << entry.name << " has an extra field";
  }
}

// Copies of the inputs with other times and modes, zipped in another time zone, give the
// built zip's bytes again.
TEST_F(DistZip, DependsOnTheFilesContentsAlone) {
  const struct {
    const char* time;
    fs::perms mode;
    const char* time_zone;
  } kRuns[] = {
      {"2001-09-09 01:46:40", fs::perms::owner_read | fs::perms::owner_write, "UTC0"},
      {"2031-07-04 23:59:58", fs::perms::all, "XST-5:30"},
  };
  const std::string built = read_file(kZip);
  std::string pattern = (fs::path(testing::TempDir()) / "corvane_dist-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  int index = 0;
  for (const auto& again : kRuns) {
    const fs::path inputs = dir / ("inputs" + std::to_string(++index));
    // Named as the built one: the zip's folder is named after it.
    const fs::path zip = dir / ("again" + std::to_string(index)) / fs::path(kZip).filename();
    fs::create_directories(inputs);
    std::vector<std::string> command = {CORVANE_MAKE_ZIP, zip.string()};
    for (const auto& file : kSources) {
      const fs::path copy = inputs / file.entry;
      fs::copy_file(file.path, copy);
      fs::permissions(copy, again.mode);
      output_of({"touch", "-d", again.time, copy.string()});
      command.push_back(copy.string());
    }
    const CommandResult made =
        run_command(command, {.environment = {std::string("TZ=") + again.time_zone}});
    ASSERT_EQ(made.status, 0) << made.output << made.errors;
    EXPECT_TRUE(read_file(zip.string()) == built)
        << zip << " (inputs dated " << again.time << ", TZ " << again.time_zone << ") differs from "
        << kZip;
  }
  fs::remove_all(dir);
}

}  // namespace
