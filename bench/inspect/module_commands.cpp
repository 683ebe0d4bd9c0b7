/*
 * Runs the `inspect` and `check` commands: each reads its arguments, falls back on the shipped
 * module when no path is given, opens a view and works from that alone. Arguments are rejected
 * before any module is opened. A module that cannot be opened leaves as an exception, since
 * neither command catches it.
 */
#include "module_commands.h"

#include <iostream>
#include <string>

#include "bench/project_paths.h"
#include "check.h"
#include "inspect.h"
#include "module_description.h"
#include "module_view.h"

namespace inspect {

namespace {

constexpr int kProblemsFound = 1;
constexpr int kBadArguments = 2;
constexpr int kJsonIndent = 2;

}  // namespace

int inspect_command(int argc, char** argv) {
  bool as_json = false;
  std::string path = project::shipped_module().string();
  int paths = 0;
  // argv holds only the command's own arguments, so counting starts at 0.
  for (int i = 0; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--json") {
      as_json = true;
    } else if (!word.empty() && word[0] == '-') {
      std::cerr << "corvane-bench inspect: unknown option " << word << "\n";
      return kBadArguments;
    } else if (++paths > 1) {
      std::cerr << "corvane-bench inspect: one module at a time\n";
      return kBadArguments;
    } else {
      path = word;
    }
  }
  const auto view = open_module_view(path);
  const nlohmann::json description = describe_module(*view);
  if (as_json) {
    std::cout << description.dump(kJsonIndent) << "\n";
  } else {
    print_description(description, std::cout);
  }
  // Problems listed in the description do not change the status; only `check` turns them into a
  // failure.
  return 0;
}

int check_command(int argc, char** argv) {
  // The argc test comes first because argv[0] may be read only when an argument exists.
  if (argc > 1 || (argc == 1 && argv[0][0] == '-')) {
    std::cerr << "usage: corvane-bench check [module]\n";
    return kBadArguments;
  }
  const std::string path = argc == 1 ? argv[0] : project::shipped_module().string();
  const auto view = open_module_view(path);
  const std::vector<std::string> problems = check_module(*view);
  for (const std::string& problem : problems) std::cerr << path << ": " << problem << "\n";
  if (!problems.empty()) {
    std::cerr << path << ": " << problems.size() << " problems\n";
    return kProblemsFound;
  }
  std::cout << path << ": no problems\n";
  return 0;
}

}  // namespace inspect
