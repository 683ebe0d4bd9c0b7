// The command line of every corvane-bench command, and of the programs beside it (the
// benchmarks), one way: options declared on a command (CLI11 reads the words and lays out the
// help), the values taken by the command's own readers, and one wording for what is wrong. A
// command's help goes to standard output with exit status 0; a usage error is
// "corvane-bench <command>: <what is wrong>" (a program's own name for a program) on standard
// error, the usage line after it, exit status 2.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// CLI11 stays inside command_line.cpp: its header costs every file that includes it several
// seconds of compilation, most of it code for the validators it defines in each.
namespace CLI {
class App;
}

namespace cli {

constexpr int kUsageErrorStatus = 2;

// What the words of a command line cannot mean, in the bench's words.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// --help: the command's help text.
struct HelpAsked {
  std::string text;
};

enum class Repeat { kOnce, kRepeatable };

// A program of its own rather than a command of corvane-bench: "corvane-draw-benchmark".
struct Program {
  std::string name;
};

class Command {
 public:
  // `name`: the command as typed ("render"); `summary`: one line on what it does; `usage`: the
  // words after the name on the usage line ("[scenario.json] [options]").
  Command(const std::string& name, const std::string& summary, const std::string& usage);
  // The command line of a program of its own, named alone in its usage and its errors.
  Command(const Program& program, const std::string& summary, const std::string& usage);
  ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // An option with a value: `take` reads each value and throws UsageError for one it cannot
  // use. Given twice, an option of kOnce is a usage error.
  void option(const std::string& name, const std::string& value_name, const std::string& help,
              std::function<void(const std::string&)> take, Repeat repeat = Repeat::kOnce,
              const std::string& group = "Options");
  // An option without a value.
  void flag(const std::string& name, const std::string& help, std::function<void()> take,
            const std::string& group = "Options");
  // The words that are no options, in order, each given to `take`. `names` lists them on the
  // help's left ("panel.cfg, module").
  void words(const std::string& names, const std::string& help,
             std::function<void(const std::string&)> take);
  // Text after the options in the help (the viewer's keys).
  void footer(const std::string& text);
  // A rule over the whole line, checked once every value is taken; throws UsageError.
  void check(std::function<void()> rule);

  // Reads `arguments` (those after the command's name), giving every value to its reader in
  // the order of the command line. Throws UsageError, or HelpAsked for --help anywhere.
  void parse(const std::vector<std::string>& arguments);

  // How the command is called: "corvane-bench render", "corvane-draw-benchmark".
  const std::string& invocation() const { return invocation_; }
  std::string help() const;
  std::string usage_line() const;  // "usage: corvane-bench render [scenario.json] [options]"

 private:
  struct Slot;

  std::string invocation_;
  std::string usage_;
  std::unique_ptr<CLI::App> app_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::string> words_;
  std::function<void(const std::string&)> take_word_;
  std::vector<std::function<void()>> rules_;
};

// Parses with `command` and runs `body` on success: prints the help for --help (0), a usage
// error as above (2); returns what `body` returns. Other errors pass through.
int run(Command& command, const std::vector<std::string>& arguments,
        const std::function<int()>& body);

// The readers of the values every command shares; each throws UsageError naming the option
// and the text. Without `most`, any whole number from `least` up.
int whole_number(const std::string& option, const std::string& text, int least,
                 std::optional<int> most = std::nullopt);
// More than 0, at most `longest`.
double seconds(const std::string& option, const std::string& text, double longest);

}  // namespace cli
