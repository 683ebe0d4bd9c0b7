// Programs the tests start: each is its argument vector, handed to the program as it is and
// never through a shell, so a path with a space or a quote in it needs no quoting.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A program running beside the test; killed on destruction if it is still running.
class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started. `environment` entries
  // ("NAME=value") are added to the test's own, replacing those of the same name; an entry
  // "NAME" alone removes that variable. With `output`, what it writes on stdout and stderr
  // goes to that file, made anew.
  explicit ChildProcess(const std::vector<std::string>& command,
                        const std::vector<std::string>& environment = {},
                        const std::filesystem::path& output = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Its exit status, or nullopt when it has not ended within `limit` (it keeps running).
  std::optional<int> wait_for_exit(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// Far longer than any program of the tests runs, under the sanitizers too: one still running
// then is taken for hung.
constexpr std::chrono::minutes kHungProgram{10};

struct CommandOptions {
  std::chrono::milliseconds limit = kHungProgram;  // then it is killed
  std::vector<std::string> environment = {};       // as for ChildProcess
  std::filesystem::path folder = {};               // where it runs; empty: the test's own
};

struct CommandResult {
  int status;          // exit status, 128 + the signal that ended it; -1 when it was killed
  std::string output;  // what it wrote on stdout
  std::string errors;  // what it wrote on stderr
};

// Runs a program to its end. Throws std::runtime_error when it cannot be started.
CommandResult run_command(const std::vector<std::string>& command,
                          const CommandOptions& options = {});
