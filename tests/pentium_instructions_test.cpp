// Every instruction of corvane.gau runs on a Pentium (P5): the simulator's platform. The
// cross toolchain's objdump disassembles the code section, and every instruction that needs a
// later processor is named with its address.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "support/objdump.h"
#include "support/text_pattern.h"

namespace {

// Why an instruction (objdump's AT&T text, "cmovne %ecx,%eax") would not run on a Pentium,
// or "" when it does.
std::string later_than_pentium(const std::string& instruction) {
  static const TextPattern sse_register(R"(%[xyz]mm\d)");
  static const TextPattern mmx_register(R"(%mm\d)");
  if (sse_register.search(instruction)) return "uses an SSE/AVX register";
  if (mmx_register.search(instruction)) return "uses an MMX register";

  // Prefixes come first in objdump's text ("rep stos", "lock cmpxchg8b", "cs nopw").
  static const std::set<std::string> prefixes = {
      "lock", "rep", "repz", "repnz", "repe", "repne", "data16",  "addr16",
      "cs",   "ds",  "es",   "fs",    "gs",   "ss",    "notrack", "bnd"};
  std::istringstream words(instruction);
  std::string mnemonic, operands;
  while (words >> mnemonic && prefixes.count(mnemonic)) {}
  std::getline(words, operands);
  const bool has_operands = operands.find_first_not_of(' ') != std::string::npos;

  struct Family {
    const char* start;  // the mnemonic, or the start every mnemonic of the family shares
    const char* needs;
  };
  // clang-format off
  static const Family families[] = {
      {"cmov", "CMOV (Pentium Pro)"},       {"fcmov", "FCMOV (Pentium Pro)"},
      {"fcomi", "FCOMI (Pentium Pro)"},     {"fucomi", "FUCOMI (Pentium Pro)"},
      {"nopw", "the long NOP 0F 1F (Pentium Pro)"},
      {"nopl", "the long NOP 0F 1F (Pentium Pro)"},
      {"rdpmc", "RDPMC (Pentium Pro)"},     {"sysenter", "SYSENTER (Pentium II)"},
      {"sysexit", "SYSEXIT (Pentium II)"},  {"fxsave", "FXSAVE (Pentium II)"},
      {"fxrstor", "FXRSTOR (Pentium II)"},  {"emms", "MMX"},
      {"femms", "3DNow!"},                  {"prefetch", "SSE or 3DNow! prefetches"},
      {"ldmxcsr", "SSE"},                   {"stmxcsr", "SSE"},
      {"sfence", "a fence (SSE)"},          {"lfence", "a fence (SSE2)"},
      {"mfence", "a fence (SSE2)"},         {"clflush", "CLFLUSH (SSE2)"},
      {"movnti", "MOVNTI (SSE2)"},          {"fisttp", "FISTTP (SSE3)"},
      {"movbe", "MOVBE"},                   {"popcnt", "POPCNT"},
      {"lzcnt", "LZCNT"},                   {"tzcnt", "TZCNT (BMI1)"},
      {"crc32", "CRC32 (SSE4.2)"},          {"andn", "BMI1"},
      {"bextr", "BMI1"},                    {"blsi", "BMI1"},
      {"blsmsk", "BMI1"},                   {"blsr", "BMI1"},
      {"bzhi", "BMI2"},                     {"pdep", "BMI2"},
      {"pext", "BMI2"},                     {"rorx", "BMI2"},
      {"sarx", "BMI2"},                     {"shlx", "BMI2"},
      {"shrx", "BMI2"},                     {"mulx", "BMI2"},
      {"adcx", "ADX"},                      {"adox", "ADX"},
      {"rdrand", "RDRAND"},                 {"rdseed", "RDSEED"},
      {"xgetbv", "XSAVE"},                  {"xsave", "XSAVE"},
      {"xrstor", "XSAVE"},                  {"endbr", "ENDBR (CET)"},
      {"(bad)", "bytes objdump cannot decode"},
  };
  // clang-format on
  for (const Family& family : families) {
    if (mnemonic.rfind(family.start, 0) == 0) return family.needs;
  }
  // "nop" with an operand is the long NOP as objdump names it in some forms.
  if (mnemonic == "nop" && has_operands) return "the long NOP 0F 1F (Pentium Pro)";
  return "";
}

TEST(PentiumInstructions, TheCheckNamesWhatEachLaterProcessorAdded) {
  // clang-format off
  const struct {
    const char* instruction;
    bool later;
  } cases[] = {
      {"mov    0x4(%esp),%eax", false},      {"fnstsw %ax", false},
      {"sahf", false},                       {"fucompp", false},
      {"fistpll 0x8(%esp)", false},          {"fldcw  0x6(%esp)", false},
      {"cmpxchg8b (%esi)", false},           {"rep stos %eax,%es:(%edi)", false},
      {"xchg   %ax,%ax", false},             {"lea    0x0(%esi,%eiz,1),%esi", false},
      {"nop", false},                        {"rdtsc", false},
      {"cmovne %ecx,%eax", true},            {"fcmovbe %st(1),%st", true},
      {"fucomip %st(1),%st", true},          {"fcomi  %st(1),%st", true},
      {"nopw   0x0(%eax,%eax,1)", true},     {"cs nopw 0x0(%eax,%eax,1)", true},
      {"nopl   0x0(%eax)", true},            {"movsd  0x8(%esp),%xmm0", true},
      {"pxor   %xmm0,%xmm0", true},          {"movq   %mm0,(%eax)", true},
      {"fisttpll 0x8(%esp)", true},          {"tzcnt  %ecx,%ebx", true},
      {"popcnt %eax,%edx", true},            {"lfence", true},
      {"endbr32", true},                     {"movbe  (%eax),%ecx", true},
      {"(bad)", true},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(!later_than_pentium(c.instruction).empty(), c.later) << c.instruction;
  }
}

// The linker ends the code section with the empty constructor and destructor lists (-1, 0
// each); they are data, and left out of the disassembly.
constexpr uint32_t kEmptyConstructorListsSize = 16;
constexpr char kEmptyConstructorLists[] = "ffffffff 00000000 ffffffff 00000000";

std::string hex_address(uint32_t address) {
  std::ostringstream text;
  text << "0x" << std::hex << address;
  return text.str();
}

TEST(PentiumInstructions, EveryInstructionOfTheShippedModuleRunsOnAPentium) {
  uint32_t code_end = 0;
  for (const Section& s : sections()) {
    if (s.name == ".text") code_end = s.vma + s.size;
  }
  ASSERT_NE(code_end, 0u) << "corvane.gau has no .text section";
  const uint32_t lists_start = code_end - kEmptyConstructorListsSize;
  const std::string tail =
      objdump({"-s", "-j", ".text", "--start-address=" + hex_address(lists_start)});
  const uint32_t stop =
      tail.find(kEmptyConstructorLists) != std::string::npos ? lists_start : code_end;

  const std::string listing =
      objdump({"-d", "--no-show-raw-insn", "-j", ".text", "--stop-address=" + hex_address(stop)});
  static const TextPattern instruction_line(R"(^\s*([0-9a-f]+):\s+(\S.*)$)");
  std::istringstream lines(listing);
  std::string line, offences;
  int instructions = 0;
  while (std::getline(lines, line)) {
    const std::optional<MatchGroups> m = instruction_line.match(line);
    if (!m) continue;
    ++instructions;
    const std::string needs = later_than_pentium((*m)[2]);
    if (!needs.empty()) offences += "  0x" + (*m)[1] + ": " + (*m)[2] + ": " + needs + "\n";
  }
  EXPECT_GT(instructions, 1000) << "too little code disassembled:\n" << listing.substr(0, 2000);
  EXPECT_TRUE(offences.empty()) << "instructions a Pentium does not have:\n" << offences;
}

}  // namespace
