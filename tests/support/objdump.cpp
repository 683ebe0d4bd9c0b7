/*
 * Runs objdump through a shell pipe and returns its text, which sections() parses row by row.
 */
#include "objdump.h"

#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>

namespace {

std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // A pipe that cannot be opened yields empty text, and so an empty section list.
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

}  // namespace

std::string objdump(const std::string& flags) {
  return run(std::string(CORVANE_OBJDUMP) + " " + flags + " " + CORVANE_GAU_PATH + " 2>&1");
}

std::vector<Section> sections() {
  std::vector<Section> out;
  std::istringstream lines(objdump("-h"));
  std::string line;
  // Objdump prints size before VMA, so group 2 is the size and group 3 the address.
  const std::regex row(R"(^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+[0-9a-f]+)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    // The flags stand on the line after each row.
    std::string flags;
    std::getline(lines, flags);
    out.push_back({m[1], static_cast<uint32_t>(std::stoul(m[3], nullptr, 16)),
                   static_cast<uint32_t>(std::stoul(m[2], nullptr, 16)), flags});
  }
  return out;
}
