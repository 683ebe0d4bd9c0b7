// Programs a test starts beside it: the viewer with xdotool to act on its window, a browser.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program running beside the test; killed on destruction if it is still running.
class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started. `environment` entries
  // ("NAME=value") are added to the test's own, replacing those of the same name; an entry
  // "NAME" alone removes that variable. With `errors_file`, what it writes on stderr goes
  // there, for the test to read as it runs.
  explicit ChildProcess(const std::vector<std::string>& command,
                        const std::vector<std::string>& environment = {},
                        const std::string& errors_file = "");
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

struct CommandResult {
  int status;          // exit status; -1 when it did not end by itself
  std::string output;  // what it wrote on stdout
  std::string errors;  // what it wrote on stderr
};
// Runs a program to its end, for at most `limit`, in the environment as for ChildProcess.
CommandResult run_command(const std::vector<std::string>& command, std::chrono::milliseconds limit,
                          const std::vector<std::string>& environment = {});
