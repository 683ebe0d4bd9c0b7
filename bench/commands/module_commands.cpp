/*
 * Opens a module and reports on it without playing it, either as a description or as a list of
 * problems. Both commands declare the module argument the same way, parse, and do their work in a
 * body that runs only after the parse has succeeded. The body falls back on the project's shipped
 * module when none was named. The returned number becomes the exit status.
 */
#include "module_commands.h"

#include <iostream>
#include <optional>
#include <string>

#include "bench/cli/command_line.h"
#include "bench/cli/file_words.h"
#include "bench/project_paths.h"
#include "bench/inspect/check.h"
#include "bench/inspect/inspect.h"
#include "bench/inspect/module_description.h"
#include "bench/inspect/module_view.h"

namespace inspect {

namespace {

using cli::UsageError;

// Distinct from the 2 of a usage error, so a script can tell a faulty module from a mistyped
// command.
constexpr int kProblemsFound = 1;
constexpr int kJsonIndent = 2;

constexpr const char* kModuleHelp = "corvane.gau or the ELF build (.so); default build/corvane.gau";

// The one module a reading command takes, as its word or with --module as the panel
// commands do. A file of any name is read as a DLL, but a panel.cfg or a scenario is not.
void declare_module(cli::Command& command, std::optional<std::string>& module) {
  // One reader serves both the word and the option, and both fill the same variable. `module` must
  // outlive the parse.
  const auto take = [&module](const std::string& file) {
    cli::expect_file(file, {files::FileKind::kModule, files::FileKind::kOther},
                     {{files::FileKind::kPanel, "corvane-bench panel"}});
    // Catches what the once-only rule of --module cannot: two words, or a word and the option
    // together. "a.gau --module b.gau" fails with "one module at a time: b.gau".
    if (module) throw UsageError("one module at a time: " + file);
    module = file;
  };
  command.words("module", kModuleHelp, take);
  command.option("--module", "FILE", "the same as the word, as the panel commands take it", take);
}

}  // namespace

int inspect_command(const std::vector<std::string>& arguments) {
  bool as_json = false;
  std::optional<std::string> module;
  cli::Command command("inspect",
                       "Prints the gauges, element trees and tables the host sees of a module.",
                       "[--json] [module]");
  declare_module(command, module);
  command.flag("--json", "the description as JSON", [&as_json] { as_json = true; });
  return cli::run(command, arguments, [&] {
    const auto view = open_module_view(module.value_or(project::shipped_module().string()));
    // Table and JSON are both made from this one description, so they cannot disagree about the
    // module.
    const nlohmann::json description = describe_module(*view);
    if (as_json) {
      std::cout << description.dump(kJsonIndent) << "\n";
    } else {
      print_description(description, std::cout);
    }
    return 0;
  });
}

// Problems and their count go to standard error, so standard output stays empty unless the module
// has none.
int check_command(const std::vector<std::string>& arguments) {
  std::optional<std::string> module;
  cli::Command command("check",
                       "Reports every problem a host would meet in a module's records and "
                       "pictures, one line\neach on standard error; exit status 1 when there "
                       "is any.",
                       "[module]");
  declare_module(command, module);
  return cli::run(command, arguments, [&] {
    const std::string path = module.value_or(project::shipped_module().string());
    const auto view = open_module_view(path);
    const std::vector<std::string> problems = check_module(*view);
    // Each line starts with the path, so the output of several runs can be joined and still be
    // told apart.
    for (const std::string& problem : problems) std::cerr << path << ": " << problem << "\n";
    if (!problems.empty()) {
      std::cerr << path << ": " << problems.size() << " problems\n";
      return kProblemsFound;
    }
    std::cout << path << ": no problems\n";
    return 0;
  });
}

}  // namespace inspect
