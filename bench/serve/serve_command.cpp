/*
 * Runs the serve command from options to exit status: settles the access key, blocks the stop
 * signals, starts the PanelService, prints the URL to open, then waits until a signal arrives or
 * the driver reports a failure.
 */
#include "serve_command.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>
#include <iostream>

#include "access_key.h"
#include "panel_service.h"
#include "serve_options.h"

namespace serve {

namespace {

constexpr long kFailureCheckNanoseconds = 200'000'000;

std::string url_host(const ListenAddress& listen) {
  if (listen.address.is_unspecified()) return "THIS-MACHINE";
  const std::string address = listen.address.to_string();
  return listen.address.is_v6() ? "[" + address + "]" : address;
}

}  // namespace

int serve_command(const std::vector<std::string>& arguments) {
  ServeOptions options;
  const std::unique_ptr<cli::Command> command = serve_command_line(options);
  return cli::run(*command, arguments, [&] { return serve(options); });
}

int serve(const ServeOptions& options) {
  AccessRules rules;
  // A key file wins on any address. Without one, a key is made only when listening beyond the
  // loopback, and on the loopback rules.key stays unset.
  if (options.key_file) rules.key = read_key_file(*options.key_file);
  else if (!options.listen.address.is_loopback()) rules.key = make_access_key();

  // Ctrl-C and SIGTERM are taken by this thread alone, with sigwait; every thread made from
  // here on inherits the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  PanelService service(options.live, {options.listen.address, options.listen.port}, rules,
                       std::cerr);

  // The port comes from the running service, not the options, because --listen accepts port 0, for
  // which the system picks a free one.
  std::string url =
      "http://" + url_host(options.listen) + ":" + std::to_string(service.port()) + "/";
  if (rules.key) url += "?key=" + *rules.key;
  std::cout << "corvane-bench serve: open " << url << std::endl;
  if (options.listen.address.is_unspecified()) {
    std::cout << "  (THIS-MACHINE: this machine's address on your network)" << std::endl;
  }

  const timespec check{0, kFailureCheckNanoseconds};
  int status = 0;
  while (true) {
    // On a timeout this returns -1, which matches neither signal, so the loop falls through to
    // look for a driver failure about every 0.2 seconds.
    const int signal = sigtimedwait(&stop_signals, nullptr, &check);
    if (signal == SIGINT || signal == SIGTERM) break;
    if (!service.driver().failure().empty()) {
      status = 1;
      break;
    }
  }
  service.stop();
  std::cout << "corvane-bench serve: stopped after " << service.driver().frames() << " frames"
            << std::endl;
  return status;
}

}  // namespace serve
