/*
 * Starts programs with posix_spawnp and collects their exit status by polling. ChildProcess and
 * run_command both start through spawn, which builds the arguments and environment, and both wait
 * through reap, so an exit status reads the same from either. ChildProcess leaves the program
 * running and ends it at the latest in its destructor. run_command stays until the program ends or
 * the limit passes, emptying both output pipes between polls.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// How often a wait looks whether the program has ended.
constexpr std::chrono::milliseconds kPollInterval{20};

// `command` must not be empty: its first entry is the program, looked up on PATH. The argv and
// envp pointers reach into the caller's strings, which therefore have to outlive the call.
pid_t spawn(const std::vector<std::string>& command, posix_spawn_file_actions_t* actions,
            const std::vector<std::string>& environment = {}) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // An entry without "=" is a name as a whole, because substr with npos takes everything: "A=1"
  // and "A" both give "A".
  const auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<char*> envp;
  for (char** entry = environ; *entry; ++entry) {
    bool replaced = false;
    for (const std::string& added : environment) replaced |= name_of(added) == name_of(*entry);
    if (!replaced) envp.push_back(*entry);
  }
  // A bare name has done its work above, by keeping the inherited variable out, and is not passed
  // on.
  for (const std::string& added : environment) {
    if (added.find('=') != std::string::npos) envp.push_back(const_cast<char*>(added.c_str()));
  }
  envp.push_back(nullptr);
  pid_t pid = -1;
  // The error number is the return value here; errno is not used.
  const int error = posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data());
  if (error != 0) throw std::runtime_error("cannot start " + command[0]);
  return pid;
}

// Looks at least once, so a limit of 0 is a check that does not block. Once a status is returned
// the pid has been collected and must not be waited for or signalled again.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // Exit code 3 gives 3; death by SIGKILL (signal 9) gives 128 + 9 = 137.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // With no such child to wait for, polling on would only run into the deadline.
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment,
                           const std::string& errors_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errors_file.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  try {
    pid_ = spawn(command, &actions, environment);
  } catch (...) {
    // The actions are freed on both paths, as posix_spawn_file_actions_t has no destructor of its
    // own.
    posix_spawn_file_actions_destroy(&actions);
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  // The system may have given a collected pid to another process, which the kill would hit.
  if (ended_) return;
  kill(pid_, SIGKILL);
  // Collects the killed program, which would otherwise stay a zombie while the test runs.
  waitpid(pid_, nullptr, 0);
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds limit) {
  const std::optional<int> status = reap(pid_, limit);
  // After a timeout this stays false, so the destructor still kills the program.
  if (status) ended_ = true;
  return status;
}

CommandResult run_command(const std::vector<std::string>& command, std::chrono::milliseconds limit,
                          const std::vector<std::string>& environment) {
  int out[2];
  int err[2];
  if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe for " + command[0]);
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    throw std::runtime_error("cannot make a pipe for " + command[0]);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in the order added: the pipe ends must be duplicated onto stdout
  // and stderr before the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  for (const int end : {out[0], out[1], err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, end);
  }
  const auto close_all = [&] {
    for (const int end : {out[0], out[1], err[0], err[1]}) close(end);
  };
  pid_t pid;
  try {
    pid = spawn(command, &actions, environment);
  } catch (...) {
    posix_spawn_file_actions_destroy(&actions);
    close_all();
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  // A blocking read on a quiet pipe would hold up the loop below, and the deadline would not be
  // looked at.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);

  CommandResult result{-1, {}, {}};
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Takes what is there now; read gives 0 at the end of the pipe and -1 when it is empty for the
  // moment. Repeating this keeps a program with much output from stalling on a full pipe.
  const auto drain = [&] {
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, size_t(n));
    while ((n = read(err[0], buffer, sizeof buffer)) > 0) result.errors.append(buffer, size_t(n));
  };
  for (;;) {
    drain();
    const std::optional<int> status = reap(pid, std::chrono::milliseconds(0));
    if (status) {
      // Picks up what was written between the last drain and the exit.
      drain();
      result.status = *status;
      break;
    }
    // On a timeout the status stays -1 and the output gathered so far is kept.
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  close(out[0]);
  close(err[0]);
  return result;
}
