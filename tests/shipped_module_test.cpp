// The shipped corvane.gau as the cross toolchain's objdump reads it: exactly four data
// exports, imports from the allowed system libraries only, no static constructors.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/objdump.h"
#include "support/text_pattern.h"

namespace {

// Gives 0 when the dump has no ImageBase line; the digits carry no 0x, hence radix 16.
uint32_t image_base() {
  const TextPattern base(R"(ImageBase\s+([0-9a-f]+))");
  const std::optional<MatchGroups> m = base.search(objdump({"-p"}));
  return m ? std::stoul((*m)[1], nullptr, 16) : 0;
}

TEST(ShippedModule, ExportsExactlyTheFourDataRecordsInPairs) {
  const std::string headers = objdump({"-p"});
  ASSERT_NE(headers.find("pei-i386"), std::string::npos) << headers.substr(0, 400);
  std::map<std::string, uint32_t> exports;
  // Group 1 is the row's index in the address table, not the ordinal with the base added; name
  // rows carry the same index, which joins a name to its RVA.
  const TextPattern entry(R"(\[\s*(\d+)\]\s+\+base\[\s*\d+\]\s+([0-9a-f]+)\s+Export RVA)");
  const TextPattern name(R"(\[\s*(\d+)\]\s+(\S+)\s*$)");
  std::map<int, uint32_t> rva_by_ordinal;
  std::istringstream lines(headers);
  std::string line;
  bool in_names = false;
  while (std::getline(lines, line)) {
    if (const std::optional<MatchGroups> m = entry.search(line))
      rva_by_ordinal[std::stoi((*m)[1])] = std::stoul((*m)[2], nullptr, 16);
    std::optional<MatchGroups> m;
    // The heading opens the name table and the first non-blank line without a leading tab closes
    // it, so bracketed numbers later in the dump are not taken for exports.
    if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) in_names = true;
    else if (in_names && (m = name.search(line)))
      exports[(*m)[2]] = rva_by_ordinal[std::stoi((*m)[1])];
    else if (in_names && line.find_first_not_of(" \t") != std::string::npos && line[0] != '\t')
      in_names = false;
  }
  // Four entries, together with the four at() lookups below that throw on a missing name, leave
  // room for no other export.
  ASSERT_EQ(exports.size(), 4u) << headers;
  EXPECT_EQ(exports.at("Linkage"), exports.at("_Linkage"));
  EXPECT_EQ(exports.at("ImportTable"), exports.at("_ImportTable"));
  EXPECT_NE(exports.at("Linkage"), exports.at("ImportTable"));

  // Export addresses are relative to the image base while section addresses include it: base
  // 0x10000000 and RVA 0x3010 give 0x10003010, inside a section at 0x10003000 of size 0x100.
  const uint32_t base = image_base();
  for (const auto& [export_name, rva] : exports) {
    bool found = false;
    for (const Section& s : sections()) {
      if (base + rva >= s.vma && base + rva < s.vma + s.size) {
        found = true;
        EXPECT_EQ(s.flags.find("CODE"), std::string::npos) << export_name << " lies in code";
        EXPECT_NE(s.flags.find("DATA"), std::string::npos) << export_name << " in " << s.name;
      }
    }
    EXPECT_TRUE(found) << export_name << " at RVA " << rva << " lies in no section";
  }
}

TEST(ShippedModule, ImportsOnlyFromTheSystemLibrariesItNeeds) {
  // Entries must be lower case to match the lowered names; one that is not imported is no failure.
  const std::set<std::string> allowed = {"kernel32.dll", "user32.dll", "dsound.dll", "msvcrt.dll"};
  std::istringstream lines(objdump({"-p"}));
  std::string line;
  const TextPattern dll(R"(DLL Name:\s*(\S+))");
  while (std::getline(lines, line)) {
    const std::optional<MatchGroups> m = dll.search(line);
    if (!m) continue;
    std::string lower = (*m)[1];
    // tolower is undefined for negative values other than EOF, hence the unsigned char step.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(allowed.count(lower)) << "imports from " << (*m)[1];
  }
}

TEST(ShippedModule, HasNoStaticConstructorsOrThreadLocalData) {
  for (const Section& s : sections()) {
    // In Windows toolchains .CRT holds start-up and TLS callback pointers, so it counts beside the
    // constructor tables.
    EXPECT_FALSE(s.name == ".ctors" || s.name == ".dtors" || s.name == ".tls" || s.name == ".CRT" ||
                 s.name == ".init_array")
        << "section " << s.name << " means code runs before the host calls the module";
  }
}

}  // namespace
