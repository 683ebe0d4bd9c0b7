/*
 * Runs the configured objdump on the configured module and parses its section listing; each call
 * starts a new process, as nothing is cached.
 */
#include "objdump.h"

#include <sstream>

#include "child_process.h"
#include "text_pattern.h"

std::string objdump(const std::vector<std::string>& flags) {
  std::vector<std::string> command = {CORVANE_OBJDUMP};
  command.insert(command.end(), flags.begin(), flags.end());
  command.push_back(CORVANE_GAU_PATH);
  const CommandResult run = run_command(command);
  return run.output + run.errors;
}

std::vector<Section> sections() {
  std::vector<Section> out;
  std::istringstream lines(objdump({"-h"}));
  std::string line;
  const TextPattern row(R"(^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+[0-9a-f]+)");
  while (std::getline(lines, line)) {
    const std::optional<MatchGroups> m = row.search(line);
    if (!m) continue;
    std::string flags;
    // A section's flags stand on the line after its row, so that line is consumed here.
    std::getline(lines, flags);
    // objdump prints size before VMA, so group 3 fills vma and group 2 size.
    out.push_back({(*m)[1], static_cast<uint32_t>(std::stoul((*m)[3], nullptr, 16)),
                   static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16)), flags});
  }
  return out;
}
