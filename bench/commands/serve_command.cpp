#include "serve_command.h"

#include <pthread.h>
#include <signal.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "bench/serve/access_key.h"
#include "bench/serve/panel_service.h"
#include "serve_options.h"

namespace serve {

namespace {

std::string url_host(const ListenAddress& listen) {
  if (listen.address.is_unspecified()) return "THIS-MACHINE";
  const std::string address = listen.address.to_string();
  return listen.address.is_v6() ? "[" + address + "]" : address;
}

// The service on the options' address; a port that another program holds already is an
// error saying what to do.
std::unique_ptr<PanelService> start_service(const ServeOptions& options, AccessRules rules) {
  try {
    return std::make_unique<PanelService>(
        options.live, boost::asio::ip::tcp::endpoint{options.listen.address, options.listen.port},
        std::move(rules), std::cerr);
  } catch (const ListenFailure& failure) {
    if (!failure.address_taken()) throw;
    throw std::runtime_error(std::string(failure.what()) +
                             ": is another serve running? pick another port with --listen");
  }
}

}  // namespace

int serve_command(const std::vector<std::string>& arguments) {
  ServeOptions options;
  const std::unique_ptr<cli::Command> command = serve_command_line(options);
  return cli::run(*command, arguments, [&] { return serve(options); });
}

int serve(const ServeOptions& options) {
  AccessRules rules;
  if (options.key_file) rules.key = read_key_file(*options.key_file);
  else if (!options.listen.address.is_loopback()) rules.key = make_access_key();

  // Ctrl-C and SIGTERM are taken by this thread alone: they are blocked in every thread made
  // while they are, and come here once the service runs.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  boost::asio::io_context waiting;
  boost::asio::signal_set signals(waiting, SIGINT, SIGTERM);
  int status = 0;
  signals.async_wait([](const boost::system::error_code&, int) {});

  const std::unique_ptr<PanelService> started = start_service(options, rules);
  PanelService& service = *started;
  // The wait ends on a signal, or when the panel stops, which ends the signals' wait.
  service.driver().on_failure([&] {
    boost::asio::post(waiting, [&] {
      status = 1;
      signals.cancel();
    });
  });

  std::string url =
      "http://" + url_host(options.listen) + ":" + std::to_string(service.port()) + "/";
  if (rules.key) url += "?key=" + *rules.key;
  std::cout << "corvane-bench serve: open " << url << std::endl;
  if (options.listen.address.is_unspecified()) {
    std::cout << "  (THIS-MACHINE: this machine's address on your network)" << std::endl;
  }

  pthread_sigmask(SIG_UNBLOCK, &stop_signals, nullptr);
  waiting.run();
  service.stop();
  std::cout << "corvane-bench serve: stopped after " << service.driver().frames() << " frames"
            << std::endl;
  return status;
}

}  // namespace serve
